// The records the document keeps by role: undo bookkeeping, editing tools, blend set-up,
// colour statistics and the customer's details.
#pragma once

#include "model/regions/blend.h"

#include <QString>

#include <array>
#include <cstdint>

// One level of undo: what the last change touched besides the working design.
struct UndoState {
    int32_t imageChanged = 0;
    int32_t sizeChanged = 0;
    int32_t paletteChanged = 0;
    int32_t editChanged = 0;
    int32_t paletteButtonChanged = 0;
    int32_t blendPending = 0;
    int32_t savedColumns = 0;
    int32_t savedRows = 0;
    double resizeFactor = 2.0;
    int32_t resizeDirection = 0;  // 1: the resize shrank the design; 2: it grew
    int32_t savedDesignColourCount = 0;
    int32_t savedPaletteKind = 0;
    int32_t savedSwatchIndex = 0;
    // The zoom and joints before a change of the grid's size, and as it left them (a zoom of
    // 0: none noted). Undo gives the first back while the view is still as the change left it.
    int32_t savedZoom = 0;
    int32_t savedJointsShown = 1;
    int32_t savedJointsHiddenByZoom = 0;
    int32_t resizedZoom = 0;
    int32_t resizedJointsShown = 1;
};

// The editing tools: at most one is on, the armed text stamp aside.
enum class EditTool : int {
    Selection,
    MeasureWidth,
    MeasureHeight,
    Fill,
    Eraser,
    Recolour,
    Blend,
    RemoveRestore,
    CutWhole,
    CutHalves,
    CutDiagonal,
    CutQuarters,
    CutTriangles,
    Texture,
    TextStamp,
};
constexpr int kEditToolCount = int(EditTool::TextStamp) + 1;

// How a colour's share runs over the steps of a blend (BlendOrientation, how the region is cut
// into steps, is the model's).
enum class BlendMode : int { Constant = 0, Increasing = 1, Decreasing = 2 };

// The blend set-up, per tile-palette colour.
struct BlendSettings {
    static constexpr int kColours = 256;
    static constexpr int kMaxSteps = kBlendMaxSteps;

    std::array<int32_t, kColours> selected{};
    std::array<int32_t, kColours> start{};
    std::array<int32_t, kColours> step{};
    std::array<int32_t, kColours> mode{};  // BlendMode
    int32_t steps = 4;
    int32_t orientation = 0;  // BlendOrientation
    int32_t selectedCount = 0;
    // percentages[s][c]: the share of colour c in step s.
    std::array<std::array<int32_t, kColours>, kMaxSteps> percentages{};

    friend bool operator==(const BlendSettings&, const BlendSettings&) = default;
};

// The piece counts and costs per design colour.
struct ColourStatistics {
    std::array<int32_t, 256> whole{};
    std::array<int32_t, 256> straightHalves{};
    std::array<int32_t, 256> diagonalHalves{};
    std::array<int32_t, 256> quarters{};
    std::array<int32_t, 256> quarterTriangles{};
    int32_t presentTiles = 0;
    std::array<double, 5> classTotals{};
    double totalCost = 0;
    std::array<double, 256> cost{};
    double tilesWithAbsentPieces = 0;
};

// The customer's details of an order, in the order the document file stores them.
struct CustomerInfo {
    QString name;
    QString firstName;
    QString address;
    QString postCode;
    QString city;
    QString country;
    QString telephone;
    QString email;

    friend bool operator==(const CustomerInfo&, const CustomerInfo&) = default;
};
