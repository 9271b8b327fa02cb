// The folders the tests read their files from and write their pictures to. Their absolute paths
// are known only when the build folder is configured, so they live in one generated source of
// their own (test_folders_paths.cpp in the build folder): every other object of the tests is
// the same in every clone, and a clone in another folder finds them all in the compiler cache.
#pragma once

#include <QString>

// build/bin: the program, its data files (language files, Palettes/, Help/) and the tests.
// Pictures and files to look at go one level up, into build/ (TestBinFolder() + "/../").
QString TestBinFolder();
// The project's root: the sources of the data files (resources/), the tests' own files.
QString TestSourceFolder();
// tests/support: the helpers' scripts (the FTP test server).
QString TestSupportFolder();

#ifdef PAVELOR_SUITE
// tests/<folder> of this test executable (test_<folder>): its golden pictures and files.
inline QString TestSuiteFolder() {
    return TestSourceFolder() + QStringLiteral("/tests/" PAVELOR_SUITE);
}
#endif
