// The blend set-up and its tables: how the percentages of the chosen colours are made from
// their modes, how the blend table and the blend options grid are filled from the set-up, and
// how what the user typed is read back. None of it needs a window.
#pragma once

#include "document/document_records.h"
#include "platform/colour.h"

#include <QString>

#include <vector>

class C2Palette;
class CGridCtrl;

// The background of a blend-table step whose percentages add up to too much, and of a sound one.
constexpr COLORREF kBlendCellOverfull = 0xC0C0C0;
constexpr COLORREF kBlendCellSound = 0xFFFFFF;
// The highest sum of one step's percentages the blend table accepts (rounding may add one).
constexpr int kBlendStepSumLimit = 101;

// A percentage typed into a grid: its integer value limited to 0 .. 100; a text that is not a
// number counts as 0.
int BlendPercentage(const QString& text);

// The number of steps limited to what the percentage table holds (1 .. 50).
int BlendSteps(int steps);

// The selected tile colours below colourCount, in tile-palette order.
std::vector<int> SelectedBlendColours(const BlendSettings& blend, int colourCount);

// Rebuilds the percentage table of every selected colour and step from its mode, start and
// step; then every selected constant colour of a step gets an equal share of what the others
// leave of 100 (none when they take more than 100).
void RebuildBlendPercentages(BlendSettings& blend, int colourCount);

// The blend table: a heading row with each selected colour's reference on the colour itself,
// a heading column with the step numbers from 0, and the percentage of each colour and step.
void FillBlendTableGrid(CGridCtrl& grid, const BlendSettings& blend, const C2Palette& tiles,
                        int colourCount);

// Reads the blend table back into the percentage table (values limited to 0 .. 100), marks the
// cells of every step whose percentages add up to more than kBlendStepSumLimit grey and the
// others white. True when no step was marked.
bool ReadBlendTableGrid(CGridCtrl& grid, BlendSettings& blend, int colourCount);

// The blend options grid: one row per selected colour with its reference, its mode (a combo
// cell offering the three mode texts), its start and its step percentage.
void FillBlendOptionsGrid(CGridCtrl& grid, const BlendSettings& blend, const C2Palette& tiles,
                          int colourCount);

// Takes the mode, start and step of every selected colour from the options grid: a mode text
// that names none of the three modes keeps the mode; percentages are limited to 0 .. 100.
void ReadBlendOptionsGrid(const CGridCtrl& grid, BlendSettings& blend, int colourCount);
