// Each pixel of a picture given its nearest palette colour in CIE L*a*b* (lab_nearest.h).
//
// LabNearestIndices takes the answers the refinement left for the picture's colour points
// (palette_refinement.h): a pixel lies near the point of its bin, so by the triangle
// inequality every other colour is at least that point's bound on them less the pixel's
// distance to the point; a pixel nearer than that to the point's colour takes it without a
// search, and the others are searched (hinted with that colour). Its hashed form searches each
// distinct colour once, its answer kept: the cheaper form for large pictures, where most
// pixels repeat a colour met before; LabNearestIndices takes it for pictures of more than
// kHashedPixels pixels. LabNearestIndicesPlain tries every colour for every pixel. All give
// the same indices.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/colour_points.h"
#include "platform/imaging/palette_refinement.h"
#include "platform/imaging/rgb_image.h"

#include <cstdint>
#include <vector>

// For each pixel, top row first, the index of its nearest palette colour. points are the
// picture's colour points and nearest their answers for this palette, as RefinePalette gives
// them (with none, every pixel is searched).
std::vector<uint8_t> LabNearestIndices(const RgbImageView& image, const RgbColour* palette,
                                       int count, const std::vector<ColourPoint>& points,
                                       const std::vector<PointNearest>& nearest);
enum class IndexForm { Direct, Hashed };
constexpr int64_t kHashedPixels = int64_t(1) << 21;
std::vector<uint8_t> LabNearestIndicesWith(IndexForm form, const RgbImageView& image,
                                           const RgbColour* palette, int count,
                                           const std::vector<ColourPoint>& points,
                                           const std::vector<PointNearest>& nearest);
std::vector<uint8_t> LabNearestIndicesPlain(const RgbImageView& image, const RgbColour* palette,
                                            int count);
