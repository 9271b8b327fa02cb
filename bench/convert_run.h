// ImageMagick's own tool run as the baseline of a benchmark, each run timed, so that its time
// per run is reported beside ours.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

inline const char* const kConvertTool = "/usr/bin/convert";

class ConvertRun {
  public:
    explicit ConvertRun(std::string arguments)
        : command_(std::string(kConvertTool) + " " + std::move(arguments)) {}

    // Runs the command once; false when it fails.
    bool operator()() {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = std::system(command_.c_str()) == 0;
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs_;
        return ran;
    }

    // The counter convert_ms: the mean time of a run, in milliseconds.
    void Report(benchmark::State& state) const {
        state.counters["convert_ms"] = runs_ > 0 ? 1000 * seconds_ / runs_ : 0;
    }

  private:
    std::string command_;
    double seconds_ = 0;
    int runs_ = 0;
};

// A path quoted for the shell.
inline std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}
