// The nearest colour of a palette as the eye sees it: the smallest distance in CIE L*a*b*
// (lab_colour.h), and on equal distances the lowest palette index.
//
// LabNearest answers through candidate lists per cell of a grid over the Lab colours of sRGB
// (each list made when first asked): the colours that can be nearest to some point of the
// cell, tried from the nearest to the cell outward. Given a colour to leave out or a hint (the
// few searches of a palette that changed a little), it searches the colours sorted by
// lightness outward from the colour asked, and stops where the lightness
// alone lies farther than the best found. NearestPlain tries every colour. All give the same
// index. LabNearestIndices gives every pixel of a picture its nearest
// colour, each distinct colour searched once; LabNearestIndicesPlain searches every pixel.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/lab_colour.h"
#include "platform/imaging/rgb_image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LabNearest {
  public:
    // count is held to 0..256; with no colour, every answer is 0.
    LabNearest(const LabColour* colours, int count);

    // The nearest colour's index; its squared distance in distance when given. except, when 0
    // or more, names a colour left out of the search (with no other colour the answer is 0).
    // hint, when 0 or more, names a colour likely to be near (the answer of an earlier search
    // of a palette a little different): the answer is the same, found without making a cell's
    // list.
    int Nearest(const LabColour& colour, float* distance = nullptr, int except = -1,
                int hint = -1);

    static int NearestPlain(const LabColour* colours, int count, const LabColour& colour,
                            float* distance = nullptr, int except = -1);

  private:
    // A colour that may be the nearest to some point of a cell, and a little less than its
    // squared distance to the cell's nearest point (the margin covers the rounding of floats).
    struct Candidate {
        float near;
        int index;
    };
    struct Cell {
        uint32_t start = 0;  // of the cell's list in candidates_
        uint32_t count = 0;  // 0 until the list is made
    };

    int SortedNearest(const LabColour& colour, float* distance, int except, int hint) const;
    int CellOf(const LabColour& colour) const;  // -1 outside the grid
    void BuildCell(int cell);

    std::vector<Cell> cells_;
    std::vector<Candidate> candidates_;
    std::vector<LabColour> colours_;  // by index
    std::vector<LabColour> sorted_;   // by lightness, then index
    std::vector<int> index_;         // the palette index of each sorted colour
};

// For each pixel, top row first, the index of its nearest palette colour.
std::vector<uint8_t> LabNearestIndices(const RgbImageView& image, const RgbColour* palette,
                                       int count);
std::vector<uint8_t> LabNearestIndicesPlain(const RgbImageView& image, const RgbColour* palette,
                                            int count);
