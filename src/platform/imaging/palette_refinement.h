// Refinement of a palette chosen by the variance split, so that the colours keep what a viewer
// sees: a few rounds of nearest-colour reassignment in CIE L*a*b* (k-means over the picture's
// colour points, colour_points.h), each colour moved to the mean of the points nearest it; then
// trades, each of which takes the colour whose points lose least by going to their next nearest
// colour and gives it to the point left farthest from every colour, so that small, rare colours
// (a lamp, a flower, a star) get a colour of their own where they would otherwise take a far
// one. The work is bounded: a fixed number of rounds and trades over at most 2^18 points.
// Deterministic: the same points and palette give the same result.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/colour_points.h"

#include <array>
#include <vector>

// Refines palette[0..count) in place; count is not changed (a colour that no point takes
// stays, for the caller to drop).
void RefinePalette(const std::vector<ColourPoint>& points, std::array<RgbColour, 256>& palette,
                   int count);
