// The program's file dialog for tile palette files (QFileDialog): opening one anywhere, saving
// one into the Palettes folder.
#pragma once

#include "model/palette/palette.h"

#include <QStringList>

class QtPaletteFileDialog final : public PaletteFileDialog {
  public:
    QString Ask(const PaletteFileRequest& request) override;
};

// The name filters of a filter text in pairs of description and pattern, each ended by '|'
// ("Palette files (*.pal)|*.pal||"): the descriptions, which name their patterns.
QStringList PaletteNameFilters(const QString& filter);
