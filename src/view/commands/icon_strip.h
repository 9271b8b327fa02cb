// The images of the tool-bar buttons and the menu items: one strip of square images, drawn by
// the program itself, in the order of IconStripCommands (command_table.h).
#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

class QPainter;

// The size of a tool-bar image; icons also hold the strip drawn at twice it for high-density
// screens.
inline constexpr int kIconSize = 16;

// Draws one command's image into the square (0, 0, size, size); false (and nothing drawn) for
// a command without an image.
bool PaintCommandIcon(QPainter& painter, int command, int size);

// The strip: the image of IconStripCommands()[i] in the square whose left edge is i * size,
// on a transparent ground.
QImage DrawIconStrip(int size);

// A strip cut into its square images, left to right; a last partial square is dropped.
std::vector<QImage> CutIconStrip(const QImage& strip, int size);

// The icon of a command, cut from the strip drawn at kIconSize and twice it; a null icon for
// a command without an image. Needs a running QGuiApplication.
QIcon CommandIcon(int command);
// The icon of a command whose menu item shows both its image and its check: the styles draw
// such an item's image in the place of the check mark, so the checked state (QIcon::On) is
// the image set in a frame on a tinted ground, smaller so that the frame stays clear of it.
QIcon CheckableCommandIcon(int command);
// The checked picture of a command's image at a size: the frame, the ground and the image.
QImage CheckedCommandImage(int command, int size);
