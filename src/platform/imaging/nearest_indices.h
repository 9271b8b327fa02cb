// Each pixel of a picture given its nearest palette colour in CIE L*a*b* (lab_nearest.h).
//
// LabNearestIndices takes the answers the refinement left for the picture's colour points
// (palette_refinement.h): a pixel lies near the point of its bin, so by the triangle
// inequality every other colour is at least that point's bound on them less the pixel's
// distance to the point; a pixel nearer than that to the point's colour takes it without a
// search, and the others are searched (hinted with that colour). Each distinct colour is
// settled once, its answer kept beside its bin. LabNearestIndicesPlain tries every colour for
// every pixel. Both give the same indices.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/colour_bins.h"
#include "platform/imaging/colour_points.h"
#include "platform/imaging/palette_refinement.h"
#include "platform/imaging/rgb_image.h"

#include <cstdint>
#include <vector>

// For each pixel, top row first, the index of its nearest palette colour. bins are the
// picture's occupied bins, points their colour points (ColourPointsOf(bins)) and nearest the
// points' answers for this palette, as RefinePalette gives them (with none, every pixel is
// searched).
std::vector<uint8_t> LabNearestIndices(const RgbImageView& image, const RgbColour* palette,
                                       int count, const ColourBins& bins,
                                       const std::vector<ColourPoint>& points,
                                       const std::vector<PointNearest>& nearest);
std::vector<uint8_t> LabNearestIndicesPlain(const RgbImageView& image, const RgbColour* palette,
                                            int count);
