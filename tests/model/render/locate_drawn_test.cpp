// The hit test against the picture: a probe reports a drawn piece exactly where the picture
// shows a piece's colour (or, with joints shown, the joint along a piece), and the piece it
// reports is the one whose colour is drawn there. Every pixel of small designs with their
// pattern edges, divided tiles and pieces left out is probed, in every pattern and at tile
// sizes 2 to 13, scrolled and not.
#include "model/patterns/pattern_edges.h"
#include "model/render/render.h"

#include "model/render/render_support.h"
#include "support/table_sample.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace RenderTest;

// Tile k's piece p takes colour (4k + p) mod 36, so that neighbours differ.
void Mixed(Scene& scene, unsigned seed) {
    std::mt19937 random(seed);
    const int columns = scene.in.columns, rows = scene.in.rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int k = r * columns + c;
            TileRecord tile;
            tile.division = uint8_t(random() % 3 == 0 ? 0 : random() % 7);
            tile.absent = uint8_t(random() % 4 == 0 ? random() % 17 : 0);
            for (int p = 0; p < 4; ++p) tile.colour[p] = uint8_t((4 * k + p) % 36);
            scene.SetTile(c, r, tile);
        }
    ApplyPatternEdges(scene.design, int(scene.in.pattern), columns, rows, -1, -1);
}

// The palette index a pixel shows, -1 for any other colour.
int PaletteIndexAt(const CTileRaster& out, int x, int y) {
    const uint8_t* p = out.data + (size_t(y) * out.width + x) * 3;
    const int k = p[0] - 140;
    return k >= 0 && k < 36 && p[1] == 180 + k / 2 && p[2] == 100 + k ? k : -1;
}

bool ShowsJoint(const CTileRaster& out, const RenderColours& colours, int x, int y) {
    const uint8_t* p = out.data + (size_t(y) * out.width + x) * 3;
    return RgbColour{p[0], p[1], p[2]} == colours.joint;
}

// Probes every pixel of the scene's picture; the count of probes whose answer the picture
// contradicts, and the first of them told in `first`. A piece colour shows its piece; the
// joint may show one (its own joint ring or cut) or none; anything else shows none.
int WrongProbes(Scene& scene, bool joints, std::string& first) {
    CTileRaster& out = scene.out;
    RenderInputs probe = scene.in;
    probe.locate = true;
    int wrong = 0;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int shown = PaletteIndexAt(out, x, y);
            const bool joint = joints && ShowsJoint(out, scene.colours, x, y);
            const uint8_t* pixel = out.data + (size_t(y) * out.width + x) * 3;
            const RgbColour kept{pixel[0], pixel[1], pixel[2]};
            LocateResult result;
            probe.probeX = x;
            probe.probeY = y;
            probe.located = &result;
            out.SetPixelRgb(x, y, scene.colours.locateProbe);
            out.Render(probe);
            out.SetPixelRgb(x, y, kept);
            TileRecord tile;
            scene.design.GetTile(result.column, result.row, tile);
            const int reported = result.present ? tile.colour[result.piece & 3] : -1;
            const bool right = shown >= 0 ? result.present && reported == shown
                               : joint    ? !result.present || reported >= 0
                                          : !result.present;
            if (right || wrong++ > 0) continue;
            first = "at (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") the picture shows colour " + std::to_string(shown) +
                    ", the probe reports tile (" + std::to_string(result.column) + ", " +
                    std::to_string(result.row) + ") piece " + std::to_string(result.piece) +
                    (result.present ? " drawn" : " not drawn");
        }
    return wrong;
}

struct DesignCase {
    int columns;
    int rows;
    unsigned seed;  // 0: whole tiles
};

TEST(RenderLocateDrawn, AProbeReportsAPieceExactlyWhereThePictureShowsOne) {
    // The smallest designs, whose border rules cut every tile, and a mixed one.
    const DesignCase designs[] = {{2, 1, 0}, {1, 2, 0}, {5, 4, 7}};
    // Under the sanitizers one picture in five.
    TableSample sample(5);
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern)
        for (int s = 2; s <= 13; ++s)
            for (const DesignCase& d : designs)
                for (const bool joints : {false, true})
                    for (const int scroll : {0, 1}) {
                        if (!sample.Takes()) continue;
                        if (scroll >= std::min(d.columns, d.rows)) continue;
                        SCOPED_TRACE(testing::Message()
                                     << "pattern " << pattern << " s " << s << " design "
                                     << d.columns << "x" << d.rows << " joints " << joints
                                     << " scroll " << scroll);
                        Scene scene(d.columns, d.rows, s, PavingPattern(pattern));
                        if (d.seed == 0) {
                            for (int r = 0; r < d.rows; ++r)
                                for (int c = 0; c < d.columns; ++c)
                                    scene.SetTile(c, r, TileRecord::WholeTile(uint8_t(c + 2 * r)));
                            ApplyPatternEdges(scene.design, pattern, d.columns, d.rows, -1, -1);
                        } else {
                            Mixed(scene, d.seed + unsigned(s));
                        }
                        scene.in.jointsShown = joints;
                        scene.in.firstColumn = scene.in.firstRow = scroll;
                        scene.Output((d.columns + 1) * s, (d.rows + 1) * s);
                        scene.Draw();
                        std::string first;
                        EXPECT_EQ(WrongProbes(scene, joints, first), 0) << first;
                    }
    EXPECT_GT(sample.Taken(), 0);
}

}  // namespace
