// Builds indexed-colour BMP files in memory, with every header field under the test's control.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

struct BmpLayout {
    int width = 4;
    int height = 2;
    int bits = 8;
    // Colour table entries as 0xRRGGBB; its size is what the file holds.
    std::vector<uint32_t> colours = {0x000000, 0xFFFFFF};
    // Cell values, row by row as stored (first row = bottom row of the picture).
    std::vector<uint8_t> cells;
    // Header fields; -1 means "what a correct file has".
    int64_t clrUsed = -1;
    int64_t compression = 0;
    int64_t fileSize = -1;     // bfSize
    int64_t offBits = -1;      // bfOffBits
    int64_t heightField = -1;  // biHeight as written (for top-down or damaged headers)
    int64_t infoSize = 40;
    // Bytes cut from the end of the file.
    int truncate = 0;
};

// The stride of a stored row: the bytes of its cells padded to a multiple of 4.
int BmpStride(int width, int bits);
QByteArray BuildIndexedBmp(const BmpLayout& layout);
