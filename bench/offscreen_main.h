// The main of a benchmark program that needs a Qt application (fonts, printing, widgets):
// the application runs offscreen, so no display is needed, and takes the runtime folder as the
// program does.
#pragma once

#include "platform/runtime_folder.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

template <typename Application>
int RunBenchmarksOffscreen(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UsePrivateRuntimeFolder();
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
