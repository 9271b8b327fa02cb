// Shared by the imaging layer's own files.
#pragma once

#include <cstdint>

// Starts the image library with its limits when that has not been done; gives the pixel limit.
int64_t EnsureImagingStarted();
