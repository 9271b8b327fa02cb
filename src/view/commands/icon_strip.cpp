// The strip of command images and the icons cut from it.
#include "view/commands/icon_strip.h"

#include "view/commands/command_table.h"

#include <QPainter>
#include <QPixmap>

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

std::vector<QImage> CutIconStrip(const QImage& strip, int size) {
    std::vector<QImage> images;
    if (size <= 0) return images;
    for (int x = 0; x + size <= strip.width(); x += size)
        images.push_back(strip.copy(x, 0, size, size));
    return images;
}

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
