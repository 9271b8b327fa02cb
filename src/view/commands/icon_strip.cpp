// The strip of command images and the icons cut from it.
#include "view/commands/icon_strip.h"

#include "view/commands/command_table.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The checked ground and its frame: the colours desktop menus mark a chosen item with.
const QColor kCheckedGround(48, 116, 200, 72);
// The ground has alpha 72, so the menu's background shows through the tint.
const QColor kCheckedFrame(36, 92, 170);

}  // namespace

// The strip is commands.size() * size wide. Each image is painted after a translation to i * size,
// clipped to its own square, so art reaching past its square (Triangles starts at x = -2) does not
// bleed into its neighbours. restore() undoes the translation before the next image. A command
// without art leaves its square transparent.
QImage DrawIconStrip(int size) {
    const std::span<const int> commands = IconStripCommands();
    QImage strip(int(commands.size()) * size, size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (size_t i = 0; i < commands.size(); ++i) {
        painter.save();
        painter.translate(int(i) * size, 0);
        painter.setClipRect(0, 0, size, size);
        PaintCommandIcon(painter, commands[i], size);
        painter.restore();
    }
    return strip;
}

// A size of zero or less returns nothing, since the loop would otherwise never advance. A strip 50
// wide cut at 16 gives 3 images, and the last 2 columns are dropped.
std::vector<QImage> CutIconStrip(const QImage& strip, int size) {
    std::vector<QImage> images;
    if (size <= 0) return images;
    for (int x = 0; x + size <= strip.width(); x += size)
        images.push_back(strip.copy(x, 0, size, size));
    return images;
}

// Both strips are drawn once, at the first call, when the static is built. They come from the same
// command list, so `doubled` has as many images as `normal`, and checking the index against
// `normal` covers both.
QIcon CommandIcon(int command) {
    struct Cut {
        std::vector<QImage> normal = CutIconStrip(DrawIconStrip(kIconSize), kIconSize);
        std::vector<QImage> doubled = CutIconStrip(DrawIconStrip(2 * kIconSize), 2 * kIconSize);
    };
    static const Cut cut;
    const int index = IconIndex(command);
    if (index < 0 || size_t(index) >= cut.normal.size()) return QIcon();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(cut.normal[size_t(index)]));
    icon.addPixmap(QPixmap::fromImage(cut.doubled[size_t(index)]));
    return icon;
}

// line is one grid unit, size / 16. The frame is inset by half a line so the pen stays inside the
// image. At size 16 the inset is 2, and the image is redrawn at 12 inside the frame.
QImage CheckedCommandImage(int command, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = size / 16.0;
    const QRectF frame(line / 2, line / 2, size - line, size - line);
    painter.setPen(QPen(kCheckedFrame, line));
    painter.setBrush(kCheckedGround);
    painter.drawRoundedRect(frame, 2 * line, 2 * line);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The image inside the frame, drawn afresh at its smaller size rather than scaled.
    const int inset = 2 * size / 16;
    painter.translate(inset, inset);
    painter.setClipRect(0, 0, size - 2 * inset, size - 2 * inset);
    PaintCommandIcon(painter, command, size - 2 * inset);
    return image;
}

// A command without an image gets its null icon back unchanged. Otherwise a checked picture is
// added as the On state at both sizes, next to the normal pixmaps.
QIcon CheckableCommandIcon(int command) {
    QIcon icon = CommandIcon(command);
    if (icon.isNull()) return icon;
    for (const int size : {kIconSize, 2 * kIconSize})
        icon.addPixmap(QPixmap::fromImage(CheckedCommandImage(command, size)), QIcon::Normal,
                       QIcon::On);
    return icon;
}
