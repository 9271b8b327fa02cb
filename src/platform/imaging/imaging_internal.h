// Shared by the imaging layer's own files.
#pragma once

#include <cstdint>

// The limits of a read in force: the program's pixel limit, and the longest side that both the
// program and the image library's own policy allow.
struct ImagingLimits {
    int64_t pixels = 0;
    int side = 0;
};

// Starts the image library with its limits when that has not been done; gives the limits.
ImagingLimits EnsureImagingStarted();
