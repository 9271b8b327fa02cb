// Tile templates: what each pixel of a tile of one kind (division, absent code, place) takes
// before the tile's colours are known, as slots; the runs of equal slots in each template row,
// and the key that tells the kinds apart.
#pragma once

#include "model/render/render.h"
#include "model/render/render_rules.h"
#include "model/render/paint.h"

#include <cstdint>

namespace RenderDetail {

using RenderRules::TilePlace;

// What a pixel of a tile takes before the tile's colours are known: slots 0 to 3 stand for the
// colour of piece A to D, the others for a code of their own.
enum Slot : uint8_t {
    kBackgroundSlot = 4,
    kJointSlot = 5,
    kOutsideSlot = 6,
    kUnchangedSlot = 7,
    kSlotCount = 8,
};
// The slot of a run of Scales1 pixels whose slot turns on the pixel as drawn so far.
constexpr uint8_t kCheckedRun = kSlotCount;

// DrawSlots for slots among which the Unchanged slot keeps its pixels.
inline void DrawSlotsKeeping(const RgbColour* colour, const uint8_t* cells, int n, uint8_t* p) {
    for (; n > 0; --n, ++cells, p += 3)
        if (*cells != kUnchangedSlot) PutRgb(p, colour[*cells]);
}

inline uint8_t SlotOfCode(int code, int piece) {
    switch (PixelCode(code)) {
        case PixelCode::Computed:
            return uint8_t(piece);
        case PixelCode::Joint:
            return kJointSlot;
        case PixelCode::Outside:
            return kOutsideSlot;
        case PixelCode::Unchanged:
            return kUnchangedSlot;
        default:
            return kBackgroundSlot;
    }
}

// Consecutive pixels of a template row that take one slot.
struct SlotRun {
    int32_t x = 0;
    int32_t n = 0;
    uint8_t slot = 0;
};

// A row of a template: its runs of slots, and whether it repeats the row drawn just before it
// (row y + 1) with no Unchanged pixel in either, so that its output is that row's output.
struct TemplateRow {
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
    bool repeatsRowAbove = false;
    bool straight = false;  // every pixel is written in its slot's colour or kept
    bool keeps = false;     // of these, the Unchanged slot's pixels are kept
};

// Tiles up to this size draw their straight rows pixel by pixel from the slots, and copy no
// rows (a copy costs as much as drawing them).
constexpr int kStraightLimit = 8;

// What a tile's template depends on beside its division and absent code.
inline int TemplateKind(const TilePlace& place, bool leftAbsent, bool row1) {
    const int placeBits = (place.firstRow ? 1 : 0) | (place.lastRow ? 2 : 0) |
                          (place.lastColumn ? 4 : 0) | (place.shifted ? 8 : 0) |
                          (place.firstColumn ? 16 : 0);
    return (placeBits * 2 + (leftAbsent ? 1 : 0)) * 2 + (row1 ? 1 : 0);
}
constexpr int kTemplateKinds = 32 * 2 * 2;

}  // namespace RenderDetail
