/*
 * Turns the generated absolute folder paths into QStrings; TestSupportFolder adds tests/support to
 * the source root.
 */
#include "support/test_folders.h"

// Defined in the generated test_folders_paths.cpp.
extern const char kTestBinFolder[];
extern const char kTestSourceFolder[];

QString TestBinFolder() { return QString::fromUtf8(kTestBinFolder); }

QString TestSourceFolder() { return QString::fromUtf8(kTestSourceFolder); }

QString TestSupportFolder() { return TestSourceFolder() + QStringLiteral("/tests/support"); }
