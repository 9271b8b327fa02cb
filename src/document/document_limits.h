// The largest design the document makes, by side and by tile count, so that its rasters (16
// bytes a tile, several of them) stay within reach of the memory of a desktop machine.
#pragma once

#include "model/text/text_table.h"

#include <QString>

#include <cstdint>

constexpr int kMaxDesignSide = 16'384;
constexpr int64_t kMaxDesignTiles = 8'388'608;

inline bool DesignSizeAllowed(int64_t columns, int64_t rows) {
    return columns >= 1 && rows >= 1 && columns <= kMaxDesignSide && rows <= kMaxDesignSide &&
           columns * rows <= kMaxDesignTiles;
}

// What a refused size is told: the limits, in the UI language.
inline QString DesignSizeLimitsText() {
    constexpr int kTextSizeLimits = 2271;
    return LoadText(kTextSizeLimits).arg(kMaxDesignSide).arg(kMaxDesignTiles);
}

// The largest zoom (tile size in screen pixels) that zooming in and the resize give: beyond it
// the symbol and texture images of a tile would exhaust memory.
constexpr int kMaxZoom = 256;

// The zoom a step in and a step out go to: in, to the next even size (0 past kMaxZoom, where
// the step does nothing); out, two pixels less down to 2.
inline int ZoomInStep(int zoom) {
    const int next = zoom % 2 == 0 ? zoom + 2 : zoom + 1;
    return next <= kMaxZoom ? next : 0;
}
inline int ZoomOutStep(int zoom) {
    return zoom > 2 ? zoom - 2 : zoom;
}
