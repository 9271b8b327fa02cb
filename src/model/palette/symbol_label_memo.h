// A text rasteriser that remembers what another one measured and drew for the last few fonts
// and texts. The symbol images of a colour ask for its label at the same font height for
// several divisions and sets; the memo asks the rasteriser it wraps once for each.
#pragma once

#include "model/palette/symbol_images.h"

#include <cstdint>
#include <optional>
#include <vector>

class SymbolLabelMemo final : public SymbolTextRasteriser {
  public:
    // Keeps up to `capacity` labels (at least one), the least recently used one giving way.
    explicit SymbolLabelMemo(SymbolTextRasteriser& drawn, size_t capacity = 8);

    QSize Measure(const LogFontRecord& font, const QString& text) override;
    void Draw(const LogFontRecord& font, const QString& text, CTileRaster& cells) override;

  private:
    // A drawing into cells of a size, row by row.
    struct Drawing {
        QSize size;
        std::vector<uint8_t> cells;
    };
    struct Label {
        LogFontRecord font;
        QString text;
        std::optional<QSize> extent;
        std::optional<Drawing> drawing;
        uint64_t lastUse = 0;
    };
    Label& Find(const LogFontRecord& font, const QString& text);

    SymbolTextRasteriser& drawn_;
    size_t capacity_;
    uint64_t uses_ = 0;
    std::vector<Label> labels_;
};
