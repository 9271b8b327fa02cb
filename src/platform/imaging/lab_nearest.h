// The nearest colour of a palette as the eye sees it: the smallest distance in CIE L*a*b*
// (lab_colour.h), and on equal distances the lowest palette index.
//
// LabNearest answers through candidate lists per cell of a grid over the Lab colours of sRGB
// (each list made when first asked): the colours that can be nearest to some point of the
// cell, tried from the nearest to the cell outward. Given a hint (a colour likely near: the
// answer for the pixel or point before), it tries the hint and the colours nearest the hint:
// every other colour lies at least as far from the hint as the nearest of them left out, so
// at least that less the hint's own distance from the colour asked, and when the best tried is
// nearer than that it is the answer (the neighbours of each colour are listed once the hinted
// searches are many enough to pay for it). Given a colour to leave out, or a hint that does
// not settle it, it searches the colours sorted by lightness outward from the colour asked,
// and stops where the lightness alone lies farther than the best found. NearestPlain tries
// every colour. All give the same index.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/lab_colour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class LabNearest {
  public:
    // count is held to 0..256; with no colour, every answer is 0.
    LabNearest(const LabColour* colours, int count);

    // The nearest colour's index; its squared distance in distance when given. except, when 0
    // or more, names a colour left out of the search (with no other colour the answer is 0).
    // hint, when 0 or more, names a colour likely to be near: the answer is the same.
    int Nearest(const LabColour& colour, float* distance = nullptr, int except = -1,
                int hint = -1);
    // The nearest colour as Nearest gives it, and in others a distance (not squared) that
    // every other colour lies at least as far as (infinite with no other colour): the margin
    // by which the answer wins.
    int NearestTwo(const LabColour& colour, float* distance, float* others, int hint = -1);

    // second, when given, takes the squared distance of the nearest of the other colours.
    static int NearestPlain(const LabColour* colours, int count, const LabColour& colour,
                            float* distance = nullptr, int except = -1,
                            float* second = nullptr);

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
    // The colours nearest a colour, from the nearest out, each with a little less than its
    // distance (not squared) from it, and a distance that every colour not listed lies at
    // least as far from it as.
    static constexpr int kNeighbours = 24;
    struct Neighbours {
        std::array<uint8_t, kNeighbours> index{};
        std::array<float, kNeighbours> near{};
        int count = 0;
        float reach = 0;
    };

    int SortedNearest(const LabColour& colour, float* distance, int except, int hint,
                      float* second = nullptr) const;
    int CellOf(const LabColour& colour) const;  // -1 outside the grid
    void BuildCell(int cell);
    // Whether the hint and its neighbours settle the answer; false also before the
    // neighbours are listed.
    bool Around(const LabColour& colour, int hint, int& answer, float* distance, float* others);
    void ListNeighbours();

    std::vector<Cell> cells_;
    std::vector<Candidate> candidates_;
    std::vector<LabColour> colours_;  // by index
    std::vector<LabColour> sorted_;   // by lightness, then index
    std::vector<int> index_;         // the palette index of each sorted colour
    std::vector<Neighbours> neighbours_;  // by index, empty until listed
    int hinted_ = 0;                      // searches given a hint so far
};
