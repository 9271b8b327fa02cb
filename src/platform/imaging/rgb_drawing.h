// Drawing RGB pictures through the drawing layer.
#pragma once

#include "platform/drawing.h"
#include "platform/geometry.h"
#include "platform/imaging/rgb_image.h"

#include <QImage>

// Draws the picture stretched into the target rectangle (pixel for pixel, no smoothing). The
// bytes are read in place.
void DrawRgbScaled(CDC& dc, const RgbImageView& image, const CRect& target);

// A QImage over the picture's own bytes (no copy): valid while the bytes live and stay put.
QImage RgbImageAsQImage(const RgbImageView& image);
