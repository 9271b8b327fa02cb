// Golden pictures of the renderer: for every paving pattern, small designs with their pattern
// edges, divided tiles, absent tiles and pieces, drawn with the pattern's own masks at several
// tile sizes, joints on and off, scrolled, with symbols and with textures. Each pixel is one
// character (render_support.h). The pictures live in golden/render_<pattern>.txt; run with
// PAVELOR_REGENERATE_GOLDENS=1 to write them anew after a reviewed change. A failing pattern
// writes what it drew into the build folder, beside the other pictures of the tests, as
// render_<pattern>.actual.txt: the source tree is written only when asked to.
#include "model/patterns/pattern_edges.h"
#include "model/render/render.h"

#include "model/render/render_support.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace RenderTest;

const char* const kPatternNames[] = {"squares",  "squares45", "circles", "triangles",
                                     "hexagons", "scales1",   "scales2", "crossed_joints"};

TileRecord Tile(int absent, int division, int a, int b = -1, int c = -1, int d = -1) {
    const int b2 = b < 0 ? a : b;
    const int c2 = c < 0 ? a : c;
    const int d2 = d < 0 ? a : d;
    return TileRecord{uint8_t(absent),
                      uint8_t(division),
                      {uint8_t(a), uint8_t(b2), uint8_t(c2), uint8_t(d2)},
                      {0, 0, 0, 0}};
}

// 3 x 2: two tiles of a textured colour (the second one's texture not loaded), a half tile
// with one piece left out and a tile left out.
void SmallDesign(Scene& scene) {
    TileRecord textured = Tile(0, 0, 1);
    scene.SetTile(0, 0, textured);
    for (uint8_t& t : textured.texture) t = 1;  // a quarter turn: a tile that is not loaded
    scene.SetTile(1, 0, textured);
    scene.SetTile(2, 0, Tile(0, 0, 2));
    scene.SetTile(0, 1, Tile(0, 0, 3));
    scene.SetTile(1, 1, Tile(1, 1, 4, 5));
    scene.SetTile(2, 1, Tile(16, 0, 6));
}

// 4 x 3: every division, with pieces left out.
void LargeDesign(Scene& scene) {
    scene.SetTile(0, 0, Tile(0, 0, 0));
    scene.SetTile(1, 0, Tile(0, 0, 1));
    scene.SetTile(2, 0, Tile(0, 1, 2, 3));
    scene.SetTile(3, 0, Tile(0, 0, 4));
    scene.SetTile(0, 1, Tile(5, 5, 5, 6, 7, 8));
    scene.SetTile(1, 1, Tile(0, 6, 9, 10, 11, 12));
    scene.SetTile(2, 1, Tile(16, 0, 13));
    scene.SetTile(3, 1, Tile(3, 2, 14, 15));
    scene.SetTile(0, 2, Tile(0, 3, 16, 17));
    scene.SetTile(1, 2, Tile(2, 4, 18, 19));
    scene.SetTile(2, 2, Tile(6, 6, 20, 21, 22, 23));
    scene.SetTile(3, 2, Tile(0, 5, 24, 25, 26, 27));
}

struct GoldenCase {
    const char* name;
    bool large;
    int s;
    bool joints;
    int scroll;
    SymbolDisplay symbols;
    bool textures;
};

const GoldenCase kCases[] = {
    {"3x2 s10 joints", false, 10, true, 0, SymbolDisplay::Colours, false},
    {"3x2 s10 no joints", false, 10, false, 0, SymbolDisplay::Colours, false},
    {"3x2 s12 textures (second tile unloaded)", false, 12, true, 0, SymbolDisplay::Colours, true},
    {"3x2 s12 colours and symbols", false, 12, true, 0, SymbolDisplay::ColoursAndSymbols, false},
    {"3x2 s12 symbols", false, 12, true, 0, SymbolDisplay::Symbols, false},
    {"4x3 s12 joints", true, 12, true, 0, SymbolDisplay::Colours, false},
    {"4x3 s13 joints scrolled 1", true, 13, true, 1, SymbolDisplay::Colours, false},
    {"4x3 s10 no joints scrolled 1", true, 10, false, 1, SymbolDisplay::Colours, false},
    {"4x3 s20 joints", true, 20, true, 0, SymbolDisplay::Colours, false},
};

std::string DrawCase(int pattern, const GoldenCase& c) {
    const int columns = c.large ? 4 : 3;
    const int rows = c.large ? 3 : 2;
    Scene scene(columns, rows, c.s, PavingPattern(pattern));
    if (c.large)
        LargeDesign(scene);
    else
        SmallDesign(scene);
    // Rows of overlapping patterns take less than s each: a band of outside stays below.
    scene.Output((columns + 1) * c.s, rows * c.s + 2);
    ApplyPatternEdges(scene.design, pattern, columns, rows, -1, -1);
    scene.in.jointsShown = c.joints;
    scene.in.firstColumn = c.scroll;
    scene.in.firstRow = c.scroll;
    scene.in.symbolDisplay = c.symbols;
    if (c.symbols != SymbolDisplay::Colours) {
        // A small square label in the middle of every image; odd colours in light ink.
        for (int d = 0; d < 7; ++d)
            for (int k = 0; k < 8; ++k) scene.SymbolSquare(d, k, c.s / 2 - 1, c.s / 2 + 1);
        for (int k = 1; k < 256; k += 2) scene.inks[k] = int32_t(PixelCode::LightInk);
    }
    if (c.textures) {
        // Textured1: colour 1's tiles are 4 .. 7 (one per quarter turn); only 4 is loaded.
        scene.in.texturesShown = true;
        scene.in.paletteKind = PaletteKind::Textured1;
        scene.named[1] = true;
        scene.Textures(1024, {4});
    }
    std::string text = "== " + std::string(c.name) + "\n";
    text += Join(scene.Draw());
    return text + "\n";
}

std::filesystem::path GoldenPath(int pattern) {
    return std::filesystem::path(TestSuiteFolder().toStdString()) / "render" / "golden" /
           (std::string("render_") + kPatternNames[pattern] + ".txt");
}

class RenderGolden : public ::testing::TestWithParam<int> {};

TEST_P(RenderGolden, MatchesTheReviewedPictures) {
    const int pattern = GetParam();
    std::string drawn;
    for (const GoldenCase& c : kCases) drawn += DrawCase(pattern, c);

    const std::filesystem::path path = GoldenPath(pattern);
    const char* regenerate = std::getenv("PAVELOR_REGENERATE_GOLDENS");
    if (regenerate && std::string(regenerate) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << drawn;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << path << " (PAVELOR_REGENERATE_GOLDENS=1 writes it)";
    std::stringstream stored;
    stored << file.rdbuf();
    if (stored.str() == drawn) return;

    // The drawn pictures go into the build folder (render_<pattern>.actual.txt) to compare.
    const std::filesystem::path actual =
        std::filesystem::path(TestBinFolder().toStdString()).parent_path() /
        path.filename().replace_extension(".actual.txt");
    std::ofstream(actual, std::ios::binary) << drawn;
    // Report the first case and row that differ.
    std::istringstream a(stored.str()), b(drawn);
    std::string la, lb, current;
    for (int line = 1; std::getline(b, lb); ++line) {
        if (!std::getline(a, la)) la = "<end of file>";
        if (lb.rfind("== ", 0) == 0) current = lb;
        if (la != lb) {
            FAIL() << path << " line " << line << " in " << current << "\nstored: " << la
                   << "\ndrawn:  " << lb << "\nall it drew: " << actual;
        }
    }
    FAIL() << path << " has lines beyond the drawn pictures (all it drew: " << actual << ")";
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, RenderGolden, ::testing::Range(0, kPavingPatternCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kPatternNames[info.param]);
                         });

}  // namespace
