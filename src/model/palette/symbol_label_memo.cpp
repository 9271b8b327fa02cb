/*
 * Wraps another SymbolTextRasteriser with a recently used list of labels keyed by font and text;
 * each entry fills in its extent and its drawing lazily from the wrapped rasteriser.
 */
#include "model/palette/symbol_label_memo.h"

#include "model/palette/recent_entries.h"
#include "model/raster/tile_raster.h"

#include <algorithm>
#include <cstring>

SymbolLabelMemo::SymbolLabelMemo(SymbolTextRasteriser& drawn, size_t capacity)
    : drawn_(drawn), capacity_(std::max<size_t>(capacity, 1)) {
    // Reserving the full capacity means emplace_back never reallocates, so a Label reference from
    // Find stays valid.
    labels_.reserve(capacity_);
}

SymbolLabelMemo::Label& SymbolLabelMemo::Find(const LogFontRecord& font, const QString& text) {
    bool fresh = false;
    Label& label = RecentEntry(
        labels_, capacity_, uses_,
        [&](const Label& l) { return l.text == text && l.font == font; }, fresh);
    if (fresh) {
        label.font = font;
        label.text = text;
    }
    return label;
}

QSize SymbolLabelMemo::Measure(const LogFontRecord& font, const QString& text) {
    Label& label = Find(font, text);
    if (!label.extent) label.extent = drawn_.Measure(font, text);
    return *label.extent;
}

void SymbolLabelMemo::Draw(const LogFontRecord& font, const QString& text, CTileRaster& cells) {
    // Rasters failing these checks go straight to the wrapped rasteriser and are not remembered.
    if (!cells.Holds(0) || cells.width <= 0 || cells.height <= 0) {
        drawn_.Draw(font, text, cells);
        return;
    }
    Label& label = Find(font, text);
    const QSize size(cells.width, cells.height);
    const size_t bytes = size_t(cells.width) * size_t(cells.height);
    // A drawing is reused only for the same cell size; another size redraws and replaces it.
    if (!label.drawing || label.drawing->size != size) {
        drawn_.Draw(font, text, cells);
        label.drawing = Drawing{size, std::vector<uint8_t>(cells.data, cells.data + bytes)};
        return;
    }
    std::memcpy(cells.data, label.drawing->cells.data(), bytes);
}
