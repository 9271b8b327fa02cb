// CTileRaster::Render and the hit test: checks the inputs, then runs the walk of
// model/render/walk.h over the output rows, in bands on the pool's threads for a large output.
// A pixel depends only on the tile rows drawn over it and on what it held before (the Scales1
// condition reads the pixel itself), so the bands draw the bytes one walk would.
#include "model/render/render.h"

#include "model/raster/limits.h"
#include "model/parallel/parallel.h"
#include "model/render/walk.h"
#include "model/render/render_rules.h"
#include "model/raster/tile_raster.h"

#include <algorithm>

using RenderDetail::RenderWalk;
using RenderRules::PieceAt;

RgbColour ColourOfCode(int code, const RenderColours& colours, const PaletteTable* palette) {
    switch (PixelCode(code)) {
        case PixelCode::Background:
            return colours.background;
        case PixelCode::Joint:
            return colours.joint;
        case PixelCode::LocatedMark:
            return colours.locatedMark;
        case PixelCode::DefaultInk:
            return colours.defaultInk;
        case PixelCode::DarkInk:
            return colours.darkInk;
        case PixelCode::LightInk:
            return colours.lightInk;
        case PixelCode::ScaleGround:
            return colours.scaleGround;
        case PixelCode::Outside:
            return colours.outside;
        default:
            break;
    }
    if (palette && code > 0 && code < 256) {
        const PaletteEntry& e = (*palette)[code];
        return {e.red, e.green, e.blue};
    }
    return colours.background;
}

bool CTileRaster::Render(const RenderInputs& inputs) {
    if (!Holds(1) || width <= 0 || height <= 0) return false;
    if (inputs.tileSize <= 0 || inputs.tileSize > kMaxTilePixels) return false;
    if (inputs.design && !inputs.design->Holds(0)) return false;
    // A band of rows is worth a thread of its own from this many rows on.
    constexpr int kBandRows = 64;
    const int bands =
        inputs.locate
            ? 1
            : std::clamp(
                  inputs.bands > 0 ? inputs.bands : std::min(ParallelThreads(), height / kBandRows),
                  1, height);
    // Nothing thrown leaves the drawing (its working memory is the only thing that can fail).
    try {
        RunInParallel(bands, [&](int band) {
            const int64_t h = height;
            const int first = int(h * band / bands), end = int(h * (band + 1) / bands);
            RenderWalk(*this, inputs, first, end).Run();
        });
    } catch (...) {
        return false;
    }
    return true;
}

int CTileRaster::LocateQuarter(int quarterKind, int s, int x, int y) {
    const int h = RoundToInt(s * 0.5);
    switch (quarterKind) {
        case 1:
        case 5: {
            const bool upper = y >= h;
            const bool right = x >= h;
            if (upper) return right ? 4 : 1;
            return right ? 2 : 3;
        }
        case 3:
        case 6: {
            switch (PieceAt(int(TileDivision::Triangles), s, h, x, y)) {
                case 0:
                    return 4;  // right
                case 1:
                    return 2;  // bottom
                case 2:
                    return 1;  // top
                default:
                    return 3;  // left
            }
        }
        default:
            return 1;
    }
}
