// Designs from compact text pictures, for tests: one character per tile, the first string is
// tile row 0. '0'-'9' and 'a'-'z' are colours 0-35 (whole present tiles); '.' is an absent tile.
#pragma once

#include "model/raster/tile_raster.h"

#include <string>
#include <vector>

CTileRaster DesignFromPicture(const std::vector<std::string>& rows);
// The picture of a design's whole tiles in the same notation ('?' for a divided tile).
std::vector<std::string> PictureOfDesign(const CTileRaster& design);
