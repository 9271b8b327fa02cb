// How the screen raster (RGB triples, red first) reaches what the view paints on. The plain
// way draws an image over the raster's bytes, which Qt converts line by line to the surface's
// 32-bit pixels. When the painter paints on a 32-bit image reached by a whole-pixel
// translation (the window's surface, an image a test renders into), the triples are widened
// straight into it instead, inside the painter's clip: the same pixels without the conversion.
#pragma once

#include <QtGlobal>

#include <vector>

class CTileRaster;
class QImage;
class QPainter;

enum class ScreenCopy { Plain, Straight };

// The straight way onto a painter's surface for a raster of a given size at the painter's
// (0, 0), found before the raster is drawn, so that each band of rows can be widened as soon
// as it is drawn. The painter must paint nothing else while the copy is used.
class StraightScreenCopy {
  public:
    StraightScreenCopy(QPainter& painter, int width, int height);
    // Whether the painter's surface takes the straight way.
    bool Ready() const { return target_ != nullptr; }
    // Widens rows first .. end - 1 of the raster, which has the size given, into the surface
    // inside the clip. Bands of rows apart may be copied on several threads at once.
    void CopyRows(const CTileRaster& screen, int first, int end) const;
    // The same from rows first .. end - 1 of a raster of the size given that stand at bytes,
    // one after the other.
    void CopyRows(const uint8_t* bytes, int first, int end) const;

  private:
    // A run of one surface row to fill: surface row y, columns x0 .. x1 - 1.
    struct Span {
        int y, x0, x1;
    };
    QImage* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int dx_ = 0;  // the translation from the painter's coordinates to the surface's pixels
    int dy_ = 0;
    std::vector<Span> spans_;  // by row
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
};

// Copies the raster to the painter's (0, 0), in bands on the processor's cores when straight;
// returns the way it took. Straight is taken only where it is allowed and possible.
ScreenCopy DrawScreenRaster(QPainter& painter, const CTileRaster& screen,
                            bool allowStraight = true);
