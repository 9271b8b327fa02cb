// The UI texts of the unit labels: the small unit (mm or in) of tile sizes, the large one
// (m or ft) of design sizes.
#pragma once

constexpr int kUnitImperial = 1;

// Imperial gives "in", anything else "mm".
constexpr int SmallUnitText(int unitSystem) {
    return unitSystem == kUnitImperial ? 904 : 903;
}
// Metric (0) gives "m", anything else "ft".
constexpr int LargeUnitText(int unitSystem) {
    return unitSystem == 0 ? 905 : 906;
}
