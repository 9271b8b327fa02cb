// The table of pattern descriptions: each stands at its pattern's place, and values outside the
// enumeration have none.
#include "model/patterns/pattern_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PatternGeometry, EveryPatternHasItsOwnDescription) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        ASSERT_NE(FindPatternGeometry(p), nullptr) << p;
        EXPECT_EQ(int(FindPatternGeometry(p)->pattern), p);
        EXPECT_EQ(&GeometryOf(PavingPattern(p)), FindPatternGeometry(p));
        // Only the squares lie in straight rows; only the triangles need two mask sets.
        EXPECT_EQ(GeometryOf(PavingPattern(p)).offsetRows, PavingPattern(p) != PavingPattern::Squares);
        EXPECT_EQ(GeometryOf(PavingPattern(p)).twoMaskSets,
                  PavingPattern(p) == PavingPattern::Triangles);
    }
    EXPECT_EQ(FindPatternGeometry(-1), nullptr);
    EXPECT_EQ(FindPatternGeometry(kPavingPatternCount), nullptr);
}

}  // namespace
