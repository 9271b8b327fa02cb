/*
 * Builds the report text pieces from a document's settings, palettes and last statistics, only
 * reading the document, so callers can combine them in any order. Arrays indexed by colour are
 * read at the colour given, so callers pass indices below 256, as ColoursInUse yields. Lengths are
 * stored as one integer unit and scaled to a small and a large unit by the unit system.
 */
#include "document/report/information_texts.h"

#include "document/pavelor_doc.h"
#include "model/text/text_table.h"

namespace {

bool Imperial(const CPavelorDoc& doc) {
    return doc.settings.unites == int(UnitSystem::Imperial);
}

}  // namespace

// Scans all 256 design colours, so the result has at most 256 entries and is empty when none is in
// use.
std::vector<int> ColoursInUse(const CPavelorDoc& doc) {
    std::vector<int> colours;
    for (int colour = 0; colour < 256; ++colour)
        if (doc.ColourInUse(colour)) colours.push_back(colour);
    return colours;
}

QString ColourLabel(const CPavelorDoc& doc, int colour) {
    // A mode value outside the four named cases also falls through to the plain index below.
    switch (PrintLabelMode(doc.settings.impression)) {
        case PrintLabelMode::TileNumber: {
            const int tile =
                doc.designPalette.FindColourIn(doc.tilePalette, colour, doc.tileColourCount);
            return tile >= 0 ? QString::number(tile) : QStringLiteral("?");
        }
        case PrintLabelMode::Symbol: {
            const QString& symbol = doc.designPalette.symbols[size_t(colour)];
            return symbol.isEmpty() ? QStringLiteral("?") : symbol;
        }
        case PrintLabelMode::ColourIndex:
        case PrintLabelMode::ColourFill:
            break;
    }
    return QString::number(colour);
}

QString ColourNameText(const CPavelorDoc& doc, int colour) {
    const QString& reference = doc.designPalette.references[size_t(colour)];
    if (!reference.isEmpty()) return QStringLiteral(" : ") + reference;
    const PaletteEntry& c = doc.designPalette.colours[size_t(colour)];
    return QStringLiteral(" : %1 = %2, %3 = %4, %5 = %6")
        .arg(LoadText(567), QString::number(c.red), LoadText(568), QString::number(c.green),
             LoadText(569), QString::number(c.blue));
}

QString JoinedCounts(const std::vector<std::pair<int, int>>& parts) {
    QString text;
    for (const auto& [count, textId] : parts) {
        // Zero counts are dropped: {(3, 343), (0, 852), (2, 845)} gives two parts joined by " + ",
        // and all zeros give an empty text.
        if (count == 0) continue;
        if (!text.isEmpty()) text += QStringLiteral(" + ");
        text += QStringLiteral("%1 %2").arg(QString::number(count), LoadText(textId));
    }
    return text;
}

QString WholeAndHalvesText(const ColourStatistics& s, int colour) {
    const size_t j = size_t(colour);
    return JoinedCounts({{s.whole[j], 343}, {s.straightHalves[j], 852}, {s.diagonalHalves[j], 845}});
}

QString QuartersText(const ColourStatistics& s, int colour) {
    const size_t j = size_t(colour);
    return JoinedCounts({{s.quarters[j], 846}, {s.quarterTriangles[j], 847}});
}

QString CostText(const CPavelorDoc& doc, double cost) {
    // Always two decimals: 7.5 prints as "7.50" before the currency.
    return QStringLiteral("%1 %2").arg(QString::number(cost, 'f', 2), doc.settings.money);
}

QString ColourCostText(const CPavelorDoc& doc, int colour) {
    return QStringLiteral("%1 = %2")
        .arg(LoadText(3434), CostText(doc, doc.statistics.cost[size_t(colour)]));
}

QString TotalCostText(const CPavelorDoc& doc) {
    return QStringLiteral("%1 = %2").arg(LoadText(3435), CostText(doc, doc.statistics.totalCost));
}

int LabelModeText(int printLabelMode) {
    switch (PrintLabelMode(printLabelMode)) {
        case PrintLabelMode::TileNumber:
            return 842;
        case PrintLabelMode::Symbol:
            return 843;
        case PrintLabelMode::ColourFill:
            return 840;
        case PrintLabelMode::ColourIndex:
            break;
    }
    // ColourIndex and any unnamed mode value share this text.
    return 841;
}

int LayingMethodText(int filet) {
    // Only 1 picks 537; every other value gives 538.
    return filet == 1 ? 537 : 538;
}

GridRealSize GridRealSizeOf(const CPavelorDoc& doc) {
    // The pitch is tile size plus joint. The small unit is 100 stored units metrically and 1000
    // imperially. The large unit is 1000 small units metrically and 12 imperially.
    const float p = float(doc.settings.taillecar + doc.settings.intercar);
    const double present = doc.statistics.presentTiles;
    GridRealSize size;
    if (Imperial(doc)) {
        size.width = doc.columns * (p / 1000.0) / 12.0;
        size.height = doc.rows * (p / 1000.0) / 12.0;
        size.area = present * p * p / 1e6 / 144.0;
    } else {
        // Example: 100 columns at a pitch of 2000 give 100 × 2000 / 100000 = 2 large units.
        size.width = doc.columns * double(p) / 100000.0;
        size.height = doc.rows * double(p) / 100000.0;
        // Only present tiles count, each with its joint share: 50 tiles at pitch 2000 give 50 ×
        // 4e6 / 1e10 = 0.02.
        size.area = present * p * p / 1e10;
    }
    return size;
}

double SmallUnitLength(const CPavelorDoc& doc, int length) {
    return Imperial(doc) ? length / 1000.0 : length / 100.0;
}
