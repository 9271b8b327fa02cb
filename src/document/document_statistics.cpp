// The colour statistics: present pieces per design colour and piece class, tiles, costs.
#include "document/design_colours.h"
#include "document/pavelor_doc.h"

#include <algorithm>
#include <array>

void CPavelorDoc::ComputeStatistics() {
    // The pieces counted, by division and absent code: the same as those that keep a colour
    // in use when the design palette is compacted.
    static const PieceTable& counted = CountedPieces();
    ColourStatistics& s = statistics;
    s.whole.fill(0);
    s.straightHalves.fill(0);
    s.diagonalHalves.fill(0);
    s.quarters.fill(0);
    s.quarterTriangles.fill(0);
    s.presentTiles = 0;
    s.tilesWithAbsentPieces = 0;
    // The class each cut division counts in; other divisions count nothing, into a spare array.
    std::array<int32_t, 256> none{};
    std::array<std::array<int32_t, 256>*, 256> classOf;
    classOf.fill(&none);
    classOf[1] = classOf[2] = &s.diagonalHalves;
    classOf[3] = classOf[4] = &s.straightHalves;
    classOf[5] = &s.quarters;
    classOf[6] = &s.quarterTriangles;

    const int tileColumns = std::min(columns, designRaster.TileColumns());
    const int tileRows = std::min(rows, designRaster.TileRows());
    int present = 0;
    int withAbsent = 0;
    // Whole tiles, the most frequent by far, count into four lanes by column, so that runs of
    // one colour do not wait on one counter.
    std::array<std::array<int32_t, 256>, 4> wholeLanes{};
    if (designRaster.data) {
        const size_t width = size_t(designRaster.width);
        // The counts are sums: rows are read in memory order.
        for (int row = 0; row < tileRows; ++row) {
            const uint8_t* r0 = designRaster.data + size_t(4 * row) * width;
            const uint8_t* r1 = r0 + width;
            for (int column = 0; column < tileColumns; ++column, r0 += 4, r1 += 4) {
                const uint8_t absent = r0[0];
                const uint8_t division = r0[1];
                withAbsent += absent != AbsentPieces::None;
                present += absent != AbsentPieces::WholeTile;
                if (division == 0) {
                    wholeLanes[size_t(column & 3)][r0[2]] += absent != AbsentPieces::WholeTile;
                    continue;
                }
                const unsigned pieces = counted[division][absent];
                int32_t* counts = classOf[division]->data();
                counts[r0[2]] += pieces & 1;
                counts[r0[3]] += (pieces >> 1) & 1;
                counts[r1[0]] += (pieces >> 2) & 1;
                counts[r1[1]] += (pieces >> 3) & 1;
            }
        }
    }
    for (const auto& lane : wholeLanes)
        for (size_t c = 0; c < 256; ++c) s.whole[c] += lane[c];
    s.presentTiles = present;
    s.tilesWithAbsentPieces = withAbsent;

    const std::array<int32_t, 256>* const classes[5] = {
        &s.whole, &s.straightHalves, &s.diagonalHalves, &s.quarters, &s.quarterTriangles};
    for (int k = 0; k < 5; ++k) {
        double total = 0;
        for (int32_t n : *classes[k]) total += n;
        s.classTotals[size_t(k)] = total;
    }
    s.totalCost = 0;
    const int32_t perPack = designPalette.unitsPerPack;
    for (size_t c = 0; c < 256; ++c) {
        const double pieces = double(s.whole[c]) + s.straightHalves[c] + s.diagonalHalves[c] +
                              s.quarters[c] + s.quarterTriangles[c];
        s.cost[c] = perPack != 0 ? pieces * designPalette.prices[c] / perPack : 0;
        s.totalCost += s.cost[c];
    }
    statisticsStale = 0;
}

bool CPavelorDoc::ColourInUse(int colour) const {
    if (colour < 0 || colour > 255) return false;
    const ColourStatistics& s = statistics;
    const size_t c = size_t(colour);
    return s.whole[c] || s.straightHalves[c] || s.diagonalHalves[c] || s.quarters[c] ||
           s.quarterTriangles[c];
}
