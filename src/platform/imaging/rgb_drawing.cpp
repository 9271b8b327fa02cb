// Drawing RGB pictures through the drawing layer.
#include "platform/imaging/rgb_drawing.h"

void DrawRgbScaled(CDC& dc, const RgbImageView& image, const CRect& target) {
    if (image.IsEmpty()) return;
    dc.StretchDrawRgb(RgbRasterView{image.pixels, image.width, image.height, false}, target);
}

QImage RgbImageAsQImage(const RgbImageView& image) {
    if (image.IsEmpty()) return {};
    return QImage(image.pixels, image.width, image.height, qsizetype(image.width) * 3,
                  QImage::Format_RGB888);
}
