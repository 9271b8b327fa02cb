// How the screen raster (RGB triples, red first) reaches what the view paints on. The plain
// way draws an image over the raster's bytes, which Qt converts line by line to the surface's
// 32-bit pixels. When the painter paints on a 32-bit image reached by a whole-pixel
// translation (the window's surface, an image a test renders into), the triples are widened
// straight into it instead, in bands on the processor's cores, inside the painter's clip:
// the same pixels without the conversion.
#pragma once

class CTileRaster;
class QPainter;

enum class ScreenCopy { Plain, Straight };

// Copies the raster to the painter's (0, 0); returns the way it took. Straight is taken only
// where it is allowed and possible.
ScreenCopy DrawScreenRaster(QPainter& painter, const CTileRaster& screen,
                            bool allowStraight = true);
