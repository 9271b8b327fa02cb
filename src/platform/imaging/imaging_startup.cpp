// Start-up, shut-down and resource limits of the image library.
#include "platform/imaging/imaging.h"
#include "platform/imaging/imaging_internal.h"

#include <Magick++.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex gMutex;
bool gStarted = false;
int64_t gPixelLimit = kMaxPicturePixels;
int gSideLimit = kMaxPictureSide;  // as the library allows it

constexpr MagickCore::MagickSizeType kMemoryLimit = MagickCore::MagickSizeType(1)
                                                    << 30;  // pixel cache in memory
constexpr MagickCore::MagickSizeType kMapLimit = MagickCore::MagickSizeType(2)
                                                 << 30;  // and in mapped files

// The library's own limits: pictures past them are refused when their size is known, before
// their pixels are decoded. The system's policy may hold any of them lower still.
void ApplyLimits() {
    Magick::ResourceLimits::memory(kMemoryLimit);
    Magick::ResourceLimits::map(kMapLimit);
    Magick::ResourceLimits::area(MagickCore::MagickSizeType(gPixelLimit));
    Magick::ResourceLimits::width(MagickCore::MagickSizeType(kMaxPictureSide));
    Magick::ResourceLimits::height(MagickCore::MagickSizeType(kMaxPictureSide));
    // The system's policy may forbid raising a limit past its own: what the library then holds
    // is the true limit of a read.
    const MagickCore::MagickSizeType side =
        std::min({MagickCore::MagickSizeType(kMaxPictureSide),
                  MagickCore::GetMagickResourceLimit(MagickCore::WidthResource),
                  MagickCore::GetMagickResourceLimit(MagickCore::HeightResource)});
    gSideLimit = int(side);
}

void StartLocked() {
    if (!gStarted) {
        Magick::InitializeMagick(nullptr);
        gStarted = true;
    }
    ApplyLimits();
}

}  // namespace

void ImagingStartup() {
    std::lock_guard lock(gMutex);
    StartLocked();
}

void ImagingShutdown() {
    std::lock_guard lock(gMutex);
    if (!gStarted) return;
    Magick::TerminateMagick();
    gStarted = false;
}

int64_t PicturePixelLimit() {
    std::lock_guard lock(gMutex);
    return gPixelLimit;
}

void SetPicturePixelLimit(int64_t pixels) {
    std::lock_guard lock(gMutex);
    gPixelLimit = pixels < 1 || pixels > kMaxPicturePixels ? kMaxPicturePixels : pixels;
    if (gStarted) ApplyLimits();
}

int PictureSideLimit() {
    return EnsureImagingStarted().side;
}

ImagingLimits EnsureImagingStarted() {
    std::lock_guard lock(gMutex);
    if (!gStarted) StartLocked();
    return {gPixelLimit, gSideLimit};
}
