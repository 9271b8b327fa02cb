// The paving patterns by name, for the tests that a pattern parameterises: a test's name then
// says its pattern ("ToolTableTest.EveryToolChangesTheTileUnderThePointer/Squares45"). (No
// PrintTo here: a pattern would then print one way in the test files that include this header
// and another in the rest, two definitions of one printer.)
#pragma once

#include "model/raster/numeric.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

inline const char* PatternName(PavingPattern pattern) {
    static const char* const kNames[] = {"Squares",  "Squares45", "Circles", "Triangles",
                                         "Hexagons", "Scales1",   "Scales2", "CrossedJoints"};
    const int p = int(pattern);
    return p >= 0 && p < int(std::size(kNames)) ? kNames[p] : "Unknown";
}

// The name generator of INSTANTIATE_TEST_SUITE_P over patterns.
struct PatternTestName {
    std::string operator()(const ::testing::TestParamInfo<PavingPattern>& info) const {
        return PatternName(info.param);
    }
};
