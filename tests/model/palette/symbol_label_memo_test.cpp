// The symbol images drawn through the memo of the last labels are the images the plain
// rasteriser draws, byte for byte, in every pattern and label mode, at small and large tiles.
#include "model/palette/palette.h"
#include "model/palette/symbol_label_memo.h"
#include "model/patterns/pattern_geometry.h"
#include "model/patterns/pattern_masks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The images and inks of one build.
struct Built {
    std::vector<std::vector<uint8_t>> images;
    std::array<int32_t, 256> inks{};
};

Built Build(PavingPattern pattern, int s, PrintLabelMode mode, SymbolTextRasteriser& rasteriser) {
    constexpr int kColours = 40;
    C2Palette design, tiles;
    std::array<int, 256> used{};
    for (int i = 0; i < kColours; ++i) {
        design.colours[size_t(i)] = {uint8_t(i * 6), uint8_t(250 - i * 5), uint8_t(i * 13), 0};
        tiles.colours[size_t(i)] = design.colours[size_t(i)];
        // Symbols of one to three characters; every third colour in a face of its own.
        const std::string symbol(size_t(1 + i % 3), char('A' + i % 26));
        design.symbols[size_t(i)] = QString::fromStdString(symbol);
        if (i % 3 == 0) design.symbolFonts[size_t(i)].SetFaceName(QStringLiteral("DejaVu Serif"));
        used[size_t(i)] = 1 + i;
    }
    const SymbolPieceCounts counts{used.data(), used.data(), used.data(), used.data(), used.data()};
    CTileRaster setA[kPatternMaskSlots], setB[kPatternMaskSlots];
    EXPECT_TRUE(PreparePatternMasks(setA, setB, int(pattern), s, 160, 2500));
    design.BuildSymbolImages(SymbolDisplay::ColoursAndSymbols, kColours, s, mode, tiles, kColours,
                             pattern, setA[size_t(pattern)], setB[size_t(pattern)], counts,
                             rasteriser);
    Built built;
    for (int n = 0; n < C2Palette::kSymbolSets; ++n)
        for (int d = 0; d < kTileDivisionCount; ++d)
            for (int i = 0; i < kColours; ++i) {
                const CTileRaster& image = design.SymbolImage(n, d, i);
                const uint8_t* begin = image.data;
                built.images.emplace_back(begin, begin ? begin + image.count : begin);
            }
    built.inks = design.symbolInks;
    return built;
}

TEST(SymbolLabelMemo, ImagesEqualThePlainRasterisersInEveryPattern) {
    const PrintLabelMode modes[] = {PrintLabelMode::ColourIndex, PrintLabelMode::TileNumber,
                                    PrintLabelMode::Symbol};
    for (int p = 0; p < kPavingPatternCount; ++p)
        for (int s : {7, 20, 22, 48})
            for (PrintLabelMode mode : modes) {
                SCOPED_TRACE(testing::Message() << "pattern " << p << ", tile " << s << ", mode "
                                                << int(mode));
                QtSymbolRasteriser plain;
                const Built expected = Build(PavingPattern(p), s, mode, plain);
                // A memo smaller than one colour's labels gives way often; the view's keeps them.
                for (size_t capacity : {size_t(1), size_t(2), size_t(8)}) {
                    QtSymbolRasteriser drawn;
                    SymbolLabelMemo memo(drawn, capacity);
                    const Built got = Build(PavingPattern(p), s, mode, memo);
                    EXPECT_TRUE(got.images == expected.images) << "memo of " << capacity;
                    EXPECT_EQ(got.inks, expected.inks) << "memo of " << capacity;
                }
            }
}

}  // namespace
