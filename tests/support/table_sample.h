// The large tables of cases (every tool in every paving pattern at four zooms, every band
// position, every cut on every border tile) run whole in the plain build. Under the sanitizers
// the same code runs ten times slower or more, and there they run a fixed sample of their
// cases instead: every n-th case in the order the table visits them. The sample is the same in
// every run, so a failure found there comes back; the plain build still checks every case.
//
// A stride prime to the sizes of the table's inner loops moves the sample across them from one
// pass to the next, so that every tool, zoom and kind of point is still reached.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

class TableSample {
  public:
    // strideUnderSanitizer: one case in that many is run in the sanitizer build; every case
    // is run in the other builds.
    explicit TableSample(int strideUnderSanitizer)
        : stride_(kSanitizerBuild && strideUnderSanitizer > 1 ? strideUnderSanitizer : 1) {}

    // Whether the table's next case is run.
    bool Takes() {
        const bool takes = seen_ % stride_ == 0;
        ++seen_;
        taken_ += takes;
        return takes;
    }

    int Seen() const { return seen_; }
    int Taken() const { return taken_; }

  private:
    int stride_;
    int seen_ = 0;
    int taken_ = 0;
};
