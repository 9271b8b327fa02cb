// Refinement of a palette chosen by the variance split, so that the colours keep what a viewer
// sees: two rounds of nearest-colour reassignment in CIE L*a*b* (k-means over the picture's
// colour points, colour_points.h), each colour moved to the mean of the points nearest it; then
// trades, each of which takes the colour whose points lose least by going to their next nearest
// colour and gives it to the point left farthest from every colour, so that small, rare colours
// (a lamp, a flower, a star) get a colour of their own where they would otherwise take a far
// one; then a last round, which settles the colours around the trades. The work is bounded: a
// fixed number of rounds and trades over at most 2^18 points. Deterministic: the same points
// and palette give the same result.
//
// Each round searches only the points that may have changed colour: every point keeps a lower
// bound on its distance to every other colour, which falls by how far the colours moved (the
// few that moved far enough to matter to it are tried outright), and a point whose own colour
// stays nearer than that bound keeps it without a search. RefinePaletteWith(Plain) searches
// every point every round; both give the same palette and the same nearest colours.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/colour_points.h"

#include <array>
#include <vector>

// A point's nearest colour of the refined palette.
struct PointNearest {
    int colour = 0;       // its index; the lowest of equally near ones
    float distance = 0;   // squared, to it
    float others = 0;     // at most the distance (not squared) to any other colour
};

enum class RefinementForm { Bounded, Plain };

// Refines palette[0..count) in place; count is not changed (a colour that no point takes
// stays, for the caller to drop). Gives each point's nearest colour of the refined palette, in
// the points' order (nothing with no point or no colour).
std::vector<PointNearest> RefinePalette(const std::vector<ColourPoint>& points,
                                        std::array<RgbColour, 256>& palette, int count);
std::vector<PointNearest> RefinePaletteWith(RefinementForm form,
                                            const std::vector<ColourPoint>& points,
                                            std::array<RgbColour, 256>& palette, int count);
