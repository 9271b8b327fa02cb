// The grid shapes of the patterns drawn with straight outlines: squares (and crossed joints),
// squares at 45 degrees, triangles pointing down and up, hexagons.
#include "view/print/grid_shape_words.h"

namespace GridShapes {

using namespace Words;

// A Rect stroke takes two opposite corners, so Rect(TL, R) is the upper half and Rect(L, B) the
// lower left quarter. The halves and quarters are labelled in their own bounding boxes. The
// triangles of division 6 are labelled in bands by each piece's outer edge. The fractions
// truncate: with a pitch of 100, X3_8 comes to 37 and X5_8 to 62.
const TileShapes kSquares = {
    Shape(Label(X0, X0, X1, X1), Rect(TL, BR)),
    {
        // Halves rising: A lower right, B upper left.
        {Shape(Label(X1_2, X1_2, X1, X1), Poly(TR, BR, BL)),
         Shape(Label(X0, X0, X1_2, X1_2), Poly(TL, TR, BL))},
        // Halves falling: A upper right, B lower left.
        {Shape(Label(X1_2, X0, X1, X1_2), Poly(TL, TR, BR)),
         Shape(Label(X0, X1_2, X1_2, X1), Poly(TL, BL, BR))},
        // Halves horizontal: A upper, B lower.
        {Shape(Label(X0, X0, X1, X1_2), Rect(TL, R)), Shape(Label(X0, X1_2, X1, X1), Rect(L, BR))},
        // Halves vertical: A right, B left.
        {Shape(Label(X1_2, X0, X1, X1), Rect(T, BR)), Shape(Label(X0, X0, X1_2, X1), Rect(TL, B))},
        // Quarters: A lower left, B upper left, C lower right, D upper right.
        {Shape(Label(X0, X1_2, X1_2, X1), Rect(L, B)),
         Shape(Label(X0, X0, X1_2, X1_2), Rect(TL, C)),
         Shape(Label(X1_2, X1_2, X1, X1), Rect(C, BR)),
         Shape(Label(X1_2, X0, X1, X1_2), Rect(T, R))},
        // Triangles: A right, B bottom, C top, D left.
        {Shape(Label(X5_8, X3_8, X1, X5_8), Poly(C, TR, BR)),
         Shape(Label(X3_8, X3_4, X5_8, X1), Poly(BL, BR, C)),
         Shape(Label(X3_8, X0, X5_8, X3_8), Poly(TL, TR, C)),
         Shape(Label(X0, X3_8, X1_4, X5_8), Poly(TL, BL, C))},
    },
};

// The whole diamond joins the edge middles and is labelled in the inner square from p/4 to 3p/4.
// Pt(1, 4, 3, 4) and Pt(3, 4, 1, 4) are the middles of the lower-left and upper-right sides, so
// division 1 halves the diamond along their join through C, and division 2 halves it along the
// other pair of side middles. Division 3 cuts along L to R, division 4 along T to B, and division
// 5 along both. Division 6 cuts from C to all four side middles, each quarter holding one corner:
// R, B, T and L for A to D.
const TileShapes kSquares45 = {
    Shape(Label(X1_4, X1_4, X3_4, X3_4), Poly(T, R, B, L)),
    {
        {Shape(Label(X1_2, X1_2, X3_4, X3_4), Poly(Pt(1, 4, 3, 4), Pt(3, 4, 1, 4), R, B)),
         Shape(Label(X1_4, X1_4, X1_2, X1_2), Poly(L, T, Pt(3, 4, 1, 4), Pt(1, 4, 3, 4)))},
        {Shape(Label(X1_2, X1_4, X3_4, X1_2), Poly(Pt(1, 4, 1, 4), T, R, Pt(3, 4, 3, 4))),
         Shape(Label(X1_4, X1_2, X1_2, X3_4), Poly(L, Pt(1, 4, 1, 4), Pt(3, 4, 3, 4), B))},
        {Shape(Label(X1_4, X1_4, X3_4, X1_2), Poly(L, R, T)),
         Shape(Label(X1_4, X1_2, X3_4, X3_4), Poly(L, R, B))},
        {Shape(Label(X5_8, X1_4, X7_8, X3_4), Poly(T, B, R)),
         Shape(Label(X1_8, X1_4, X1_2, X3_4), Poly(T, B, L))},
        {Shape(Label(X1_4, X1_2, X1_2, X3_4), Poly(L, C, B)),
         Shape(Label(X1_4, X1_4, X1_2, X1_2), Poly(L, C, T)),
         Shape(Label(X1_2, X1_2, X3_4, X3_4), Poly(C, R, B)),
         Shape(Label(X1_2, X1_4, X3_4, X1_2), Poly(T, R, C))},
        {Shape(Label(X5_8, X3_8, X7_8, X5_8), Poly(C, Pt(3, 4, 1, 4), R, Pt(3, 4, 3, 4))),
         Shape(Label(X3_8, X5_8, X5_8, X7_8), Poly(C, Pt(3, 4, 3, 4), B, Pt(1, 4, 3, 4))),
         Shape(Label(X3_8, X1_8, X5_8, X3_8), Poly(Pt(1, 4, 1, 4), T, Pt(3, 4, 1, 4), C)),
         Shape(Label(X1_8, X3_8, X3_8, X5_8), Poly(L, Pt(1, 4, 1, 4), C, Pt(1, 4, 3, 4)))},
    },
};

namespace {
// The middles of a triangle's slanted sides, at half height.
constexpr PointSpec kLeftMiddle = Pt(1, 4, 1, 2);
// A triangle pointing down has its left side from TL (0, 0) to B (p/2, p), and one pointing up has
// it from BL (0, p) to T (p/2, 0). Both midpoints are (p/4, p/2), and likewise (3p/4, p/2) on the
// right, so both tables use these points. Division 6 meets at a quarter pitch from the middle of
// the flat side: Pt(1, 2, 1, 4) in rows pointing down, Pt(1, 2, 3, 4) in rows pointing up.
constexpr PointSpec kRightMiddle = Pt(3, 4, 1, 2);
}  // namespace

// A row pointing down: the triangle TL, TR, B.
const TileShapes kTrianglesDown = {
    Shape(Label(X1_4, X0, X3_4, X1_2), Poly(TL, TR, B)),
    {
        {Shape(Label(X3_8, X1_2, X5_8, X3_4), Poly(B, kLeftMiddle, TR)),
         Shape(Label(X1_4, X0, X1_2, X1_4), Poly(TL, TR, kLeftMiddle))},
        {Shape(Label(X1_2, X0, X3_4, X1_4), Poly(TL, TR, kRightMiddle)),
         Shape(Label(X3_8, X1_2, X5_8, X3_4), Poly(TL, kRightMiddle, B))},
        {Shape(Label(X1_4, X0, X3_4, X1_2), Poly(TL, TR, kRightMiddle, kLeftMiddle)),
         Shape(Label(X3_8, X1_2, X5_8, X3_4), Poly(kLeftMiddle, kRightMiddle, B))},
        {Shape(Label(X1_2, X0, X3_4, X1_2), Poly(T, TR, B)),
         Shape(Label(X1_4, X0, X1_2, X1_2), Poly(TL, T, B))},
        {Shape(Label(X1_4, X1_2, X1_2, X5_8), Poly(kLeftMiddle, C, B)),
         Shape(Label(X1_4, X0, X1_2, X1_4), Poly(TL, T, C, kLeftMiddle)),
         Shape(Label(X1_2, X1_2, X5_8, X5_8), Poly(C, kRightMiddle, B)),
         Shape(Label(X1_2, X0, X5_8, X1_4), Poly(T, TR, kRightMiddle, C))},
        {Shape(Label(X5_8, X1_4, X3_4, X3_8), Poly(Pt(1, 2, 1, 4), TR, kRightMiddle)),
         Shape(Label(X3_8, X1_2, X5_8, X3_4), Poly(kLeftMiddle, Pt(1, 2, 1, 4), kRightMiddle, B)),
         Shape(Label(X3_8, X0, X5_8, X1_4), Poly(TL, TR, Pt(1, 2, 1, 4))),
         Shape(Label(X1_4, X1_4, X3_8, X3_8), Poly(TL, Pt(1, 2, 1, 4), kLeftMiddle))},
    },
};

// A row pointing up: the triangle T, BR, BL.
const TileShapes kTrianglesUp = {
    Shape(Label(X1_4, X1_2, X3_4, X1), Poly(T, BR, BL)),
    {
        {Shape(Label(X1_2, X3_4, X3_4, X1), Poly(BL, kRightMiddle, BR)),
         Shape(Label(X3_8, X1_4, X5_8, X1_2), Poly(BL, T, kRightMiddle))},
        {Shape(Label(X3_8, X1_4, X5_8, X1_2), Poly(kLeftMiddle, T, BR)),
         Shape(Label(X1_4, X3_4, X1_2, X1), Poly(BL, kLeftMiddle, BR))},
        {Shape(Label(X3_8, X1_4, X5_8, X1_2), Poly(kLeftMiddle, T, kRightMiddle)),
         Shape(Label(X1_4, X1_2, X3_4, X1), Poly(BL, kLeftMiddle, kRightMiddle, BR))},
        {Shape(Label(X1_2, X1_2, X3_4, X1), Poly(T, BR, B)),
         Shape(Label(X1_4, X1_2, X1_2, X1), Poly(T, B, BL))},
        {Shape(Label(X3_8, X3_4, X1_2, X1), Poly(BL, kLeftMiddle, C, B)),
         Shape(Label(X1_4, X3_8, X1_2, X1_2), Poly(kLeftMiddle, T, C)),
         Shape(Label(X1_2, X3_4, X3_4, X1), Poly(C, kRightMiddle, BR, B)),
         Shape(Label(X1_2, X3_8, X5_8, X1_2), Poly(T, C, kRightMiddle))},
        {Shape(Label(X5_8, X5_8, X3_4, X3_4), Poly(Pt(1, 2, 3, 4), kRightMiddle, BR)),
         Shape(Label(X3_8, X3_4, X5_8, X1), Poly(BL, Pt(1, 2, 3, 4), BR)),
         Shape(Label(X3_8, X1_8, X5_8, X1_4), Poly(kLeftMiddle, T, kRightMiddle, Pt(1, 2, 3, 4))),
         Shape(Label(X1_4, X5_8, X3_8, X3_4), Poly(BL, kLeftMiddle, Pt(1, 2, 3, 4)))},
    },
};

namespace {
// The hexagon's corners on its right and left sides, and the points of its slanted sides
// halfway to the top and bottom corners.
constexpr PointSpec kUpperRight = Pt(1, 1, 1, 4);
// The right and left sides run straight down from p/4 to 3p/4, so the hexagon has its top and
// bottom corners at T and B.
constexpr PointSpec kLowerRight = Pt(1, 1, 3, 4);
constexpr PointSpec kUpperLeft = Pt(0, 1, 1, 4);
constexpr PointSpec kLowerLeft = Pt(0, 1, 3, 4);
// Each side point is the middle of its slanted side: T (p/2, 0) and kUpperRight (p, p/4) give
// (3p/4, p/8).
constexpr PointSpec kTopRightSide = Pt(3, 4, 1, 8);
constexpr PointSpec kTopLeftSide = Pt(1, 4, 1, 8);
constexpr PointSpec kBottomRightSide = Pt(3, 4, 7, 8);
constexpr PointSpec kBottomLeftSide = Pt(1, 4, 7, 8);
}  // namespace

// The whole hexagon is labelled in the band from p/4 to 3p/4 down, across the full width.
// kTopRightSide and kBottomLeftSide average to C, so division 1 halves the hexagon along their
// join, and division 2 halves it along kTopLeftSide to kBottomRightSide. Division 3 cuts along L
// to R, division 4 along T to B, and division 5 along both. Division 6 cuts from C to the four
// side points: A and D hold the right and left upright sides, B and C the bottom and top corners.
const TileShapes kHexagons = {
    Shape(Label(X0, X1_4, X1, X3_4), Poly(T, kUpperRight, kLowerRight, B, kLowerLeft, kUpperLeft)),
    {
        {Shape(Label(X1_2, X1_2, X7_8, X3_4),
               Poly(kTopRightSide, kUpperRight, kLowerRight, B, kBottomLeftSide)),
         Shape(Label(X1_4, X1_4, X1_2, X1_2),
               Poly(T, kTopRightSide, kBottomLeftSide, kLowerLeft, kUpperLeft))},
        {Shape(Label(X1_2, X1_4, X1, X1_2),
               Poly(kTopLeftSide, T, kUpperRight, kLowerRight, kBottomRightSide)),
         Shape(Label(X0, X1_2, X1_2, X3_4),
               Poly(kTopLeftSide, kBottomRightSide, B, kLowerLeft, kUpperLeft))},
        {Shape(Label(X0, X1_4, X1, X1_2), Poly(L, R, kUpperRight, T, kUpperLeft)),
         Shape(Label(X0, X1_2, X1, X3_4), Poly(L, R, kLowerRight, B, kLowerLeft))},
        {Shape(Label(X1_2, X1_4, X1, X3_4), Poly(T, kUpperRight, kLowerRight, B)),
         Shape(Label(X0, X1_4, X1_2, X3_4), Poly(T, B, kLowerLeft, kUpperLeft))},
        {Shape(Label(X1_4, X1_2, X1_2, X3_4), Poly(L, C, B, kLowerLeft)),
         Shape(Label(X1_4, X1_4, X1_2, X1_2), Poly(L, C, T, kUpperLeft)),
         Shape(Label(X1_2, X1_2, X3_4, X3_4), Poly(C, B, kLowerRight, R)),
         Shape(Label(X1_2, X1_4, X3_4, X1_2), Poly(T, kUpperRight, R, C))},
        {Shape(Label(X3_4, X3_8, X1, X5_8),
               Poly(C, kTopRightSide, kUpperRight, kLowerRight, kBottomRightSide)),
         Shape(Label(X3_8, X5_8, X5_8, X7_8), Poly(C, kBottomRightSide, B, kBottomLeftSide)),
         Shape(Label(X3_8, X1_8, X5_8, X3_8), Poly(kTopLeftSide, T, kTopRightSide, C)),
         Shape(Label(X0, X3_8, X1_4, X5_8),
               Poly(kUpperLeft, kTopLeftSide, C, kBottomLeftSide, kLowerLeft))},
    },
};

}  // namespace GridShapes
