// The imaging layer: pictures read from every kind the import dialog offers, quantised to a
// palette of at most 256 colours, resized, turned by quarter turns, written as 24-bit BMP or
// JPEG files and drawn scaled on a device context. ImageMagick (Magick++) does the decoding and
// the JPEG encoding; everything else is our own code.
//
// One header for the callers; the functions live in the headers below, by role.
#pragma once

#include "platform/imaging/picture_reader.h"
#include "platform/imaging/picture_writer.h"
#include "platform/imaging/quantise.h"
#include "platform/imaging/resample.h"
#include "platform/imaging/rgb_drawing.h"
#include "platform/imaging/rgb_image.h"

#include <cstdint>

// The largest picture read, in pixels: larger ones are refused before their pixels are decoded.
constexpr int64_t kMaxPicturePixels = 100'000'000;
// The longest side of a picture read, in pixels (the system's own policy may set a lower one).
constexpr int kMaxPictureSide = 65'535;

// Starts the image library and sets its resource limits (memory, map, area, width, height), so
// that a hostile picture is refused by the library before it is decoded. Safe to call more than
// once; the reading functions call it themselves when it has not been called.
void ImagingStartup();
// Stops the image library and releases what it holds. Safe to call more than once, and without
// a start-up; a later read starts the library again.
void ImagingShutdown();

// The pixel limit in force: kMaxPicturePixels unless lowered. Tools and tests that must stay
// small (the fuzz target) lower it; a value above kMaxPicturePixels or below 1 restores it.
int64_t PicturePixelLimit();
void SetPicturePixelLimit(int64_t pixels);
// The longest side a read accepts: kMaxPictureSide, or the lower limit that the image library's
// policy on this system holds (which the program cannot raise).
int PictureSideLimit();
