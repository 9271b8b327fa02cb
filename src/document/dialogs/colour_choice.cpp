#include "document/dialogs/colour_choice.h"

#include <QColorDialog>

namespace {

ColourChooser& Chooser() {
    static ColourChooser chooser;
    return chooser;
}

}  // namespace

void SetColourChooser(ColourChooser chooser) {
    Chooser() = std::move(chooser);
}

std::optional<COLORREF> ChooseColour(QWidget* parent, COLORREF initial) {
    if (Chooser()) return Chooser()(initial);
    const QColor start(GetRValue(initial), GetGValue(initial), GetBValue(initial));
    QColorDialog::setCustomColor(0, start);
    const QColor chosen = QColorDialog::getColor(start, parent);
    if (!chosen.isValid()) return std::nullopt;
    return MakeColorRef(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
}
