// The grid shapes of the patterns drawn with curves: circles (pies of the tile's circle) and
// the two scales patterns (open outlines of arc joints and straight cuts, which fill nothing).
#include "view/print/grid_shape_words.h"

namespace GridShapes {

using namespace Words;

// The whole tile is the tile's circle, labelled in the square of side 2r about C. With a pitch of
// 100, r = 50 / sqrt(2) ≈ 35.36, so that square runs from 15 to 85 once rounded. Divisions 1 to 4
// are two pies each, the second with the first's rays swapped, cut along the diagonal D3 to D1,
// the diagonal D4 to D2, the horizontal L to R and the vertical T to B. Division 5 gives the four
// quarters between L, B, R and T; division 6 gives the quarters between the F points, labelled in
// p/4 squares on the axes.
const TileShapes kCircles = {
    Shape(Label(HalfMinusR, HalfPlusR, HalfPlusR, HalfMinusR), Ellipse()),
    {
        {Shape(Label(X1_2, X1_2, HalfPlusR, HalfMinusR), Pie(D3, D1)),
         Shape(Label(HalfMinusR, HalfPlusR, X1_2, X1_2), Pie(D1, D3))},
        {Shape(Label(X1_2, HalfPlusR, HalfPlusR, X1_2), Pie(D4, D2)),
         Shape(Label(HalfMinusR, X1_2, X1_2, HalfMinusR), Pie(D2, D4))},
        {Shape(Label(HalfMinusR, HalfPlusR, HalfPlusR, X1_2), Pie(R, L)),
         Shape(Label(HalfMinusR, X1_2, HalfPlusR, HalfMinusR), Pie(L, R))},
        {Shape(Label(X1_2, HalfPlusR, HalfPlusR, HalfMinusR), Pie(B, T)),
         Shape(Label(HalfMinusR, HalfPlusR, X1_2, HalfMinusR), Pie(T, B))},
        {Shape(Label(HalfMinusR, X1_2, X1_2, HalfMinusR), Pie(L, B)),
         Shape(Label(HalfMinusR, HalfPlusR, X1_2, X1_2), Pie(T, L)),
         Shape(Label(X1_2, X1_2, HalfPlusR, HalfMinusR), Pie(B, R)),
         Shape(Label(X1_2, HalfPlusR, HalfPlusR, X1_2), Pie(R, T))},
        {Shape(Label(X5_8, X3_8, X7_8, X5_8), Pie(F4, F1)),
         Shape(Label(X3_8, X5_8, X5_8, X7_8), Pie(F3, F4)),
         Shape(Label(X3_8, X1_8, X5_8, X3_8), Pie(F1, F2)),
         Shape(Label(X1_8, X3_8, X3_8, X5_8), Pie(F2, F3))},
    },
};

// A scale pointing down: the upper half of the tile's circle over the two quarter circles of
// the lower corners.
const TileShapes kScales1 = {
    Shape(Label(HalfMinusR, X1_4, HalfPlusR, X1_2), Arc(CC, R, L), Arc(CBR, R, B), Arc(CBL, B, L)),
    {
        {Shape(Label(X5_8, X3_8, X7_8, X1_2), Arc(CC, R, D1), Arc(CBR, R, B), Arc(CBL, B, E3),
               Line(D1, E3)),
         Shape(Label(HalfMinusR, X1_4, X1_2, X1_2), Arc(CC, D1, L), Arc(CBL, E3, L), Line(D1, E3))},
        {Shape(Label(X1_2, X1_4, HalfPlusR, X1_2), Arc(CC, R, D2), Arc(CBR, R, E4), Line(D2, E4)),
         Shape(Label(X0, X1_4, X3_8, X1_2), Arc(CC, D2, L), Arc(CBR, E4, B), Arc(CBL, B, L),
               Line(D2, E4))},
        {Shape(Label(HalfMinusR, X1_4, HalfPlusR, X1_2), Arc(CC, R, L), Line(L, R)),
         Shape(Label(Real(3, 8), Real(1, 2), Real(5, 8), Real(3, 4)), Arc(CBR, R, B),
               Arc(CBL, B, L), Line(L, R))},
        {Shape(Label(X1_2, X1_4, HalfPlusR, X1_2), Arc(CC, R, T), Arc(CBR, R, B), Line(T, B)),
         Shape(Label(HalfMinusR, X1_4, X1_2, X1_2), Arc(CC, T, L), Arc(CBL, B, L), Line(T, B))},
        {Shape(Label(X1_4, X1_2, X1_2, X5_8), Arc(CBL, B, L), Line(C, L), Line(C, B)),
         Shape(Label(HalfMinusR, X1_4, X1_2, X1_2), Arc(CC, T, L), Line(C, T), Line(C, L)),
         Shape(Label(X1_2, X1_2, X5_8, X5_8), Arc(CBR, R, B), Line(C, R), Line(C, B)),
         Shape(Label(X1_2, X1_4, HalfPlusR, X1_2), Arc(CC, R, T), Line(C, R), Line(C, T))},
        {Shape(Label(X5_8, X1_4, X7_8, X1_2), Arc(CC, R, D1), Arc(CBR, R, E4), Line(C, D1),
               Line(C, E4)),
         Shape(Label(X3_8, X5_8, X5_8, X3_4), Arc(CBR, E4, B), Arc(CBL, B, E3), Line(C, E4),
               Line(C, E3)),
         Shape(Label(X3_8, X1_8, X5_8, X3_8), Arc(CC, D1, D2), Line(C, D2), Line(C, D1)),
         Shape(Label(X1_8, X1_4, X3_8, X1_2), Arc(CBL, E3, L), Arc(CC, D2, L), Line(C, D2),
               Line(C, E3))},
    },
};

// A scale pointing up: the lower half of the tile's circle under the two quarter circles of
// the upper corners.
const TileShapes kScales2 = {
    Shape(Label(HalfMinusR, X1_2, HalfPlusR, X3_4), Arc(CC, L, R), Arc(CTR, T, R), Arc(CTL, L, T)),
    {
        {Shape(Label(X1_2, X1_2, HalfPlusR, X3_4), Arc(CC, D3, R), Arc(CTR, E1, R), Line(E1, D3)),
         Shape(Label(X1_8, X3_8, X3_8, X3_4), Arc(CC, L, D3), Arc(CTR, T, E1), Arc(CTL, L, T),
               Line(E1, D3))},
        {Shape(Label(X5_8, X1_2, X7_8, X3_4), Arc(CC, D4, R), Arc(CTR, T, R), Arc(CTL, E2, T),
               Line(E2, D4)),
         Shape(Label(HalfMinusR, X1_2, X1_2, X3_4), Arc(CC, L, D4), Arc(CTL, L, E2), Line(E2, D4))},
        {Shape(Label(X3_8, X1_4, X5_8, X1_2), Arc(CTR, T, R), Arc(CTL, L, T), Line(L, R)),
         Shape(Label(HalfMinusR, Real(1, 2), HalfPlusR, Real(3, 4)), Arc(CC, L, R), Line(L, R))},
        {Shape(Label(X1_2, X1_2, HalfPlusR, X3_4), Arc(CC, B, R), Arc(CTR, T, R), Line(T, B)),
         Shape(Label(HalfMinusR, X1_2, X1_2, X3_4), Arc(CC, L, B), Arc(CTL, L, T), Line(T, B))},
        {Shape(Label(HalfMinusR, X1_2, X1_2, X3_4), Arc(CC, L, B), Line(C, L), Line(C, B)),
         Shape(Label(X1_4, X3_8, X1_2, X1_2), Arc(CTL, L, T), Line(C, T), Line(C, L)),
         Shape(Label(X1_2, X1_2, HalfPlusR, X3_4), Arc(CC, B, R), Line(C, R), Line(C, B)),
         Shape(Label(X1_2, X3_8, X5_8, X1_2), Arc(CTR, T, R), Line(C, R), Line(C, T))},
        {Shape(Label(X5_8, X1_2, X7_8, X3_4), Arc(CTR, E1, R), Arc(CC, D4, R), Line(C, E1),
               Line(C, D4)),
         Shape(Label(X3_8, X5_8, X5_8, X7_8), Arc(CC, D3, D4), Line(C, D4), Line(C, D3)),
         Shape(Label(X3_8, X1_4, X5_8, X1_2), Arc(CTL, E2, T), Arc(CTR, T, E1), Line(C, E2),
               Line(C, E1)),
         Shape(Label(X1_8, X1_2, X3_8, X3_4), Arc(CC, L, D3), Arc(CTL, L, E2), Line(C, E2),
               Line(C, D3))},
    },
};

}  // namespace GridShapes
