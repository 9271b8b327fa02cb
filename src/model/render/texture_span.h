// A textured tile of a prepared row as its stamp reads it: row y of piece k starts at
// base[k] + stride[k] * (s - 1 - y), its texture's row, or a row of its colour (stride 0) for a
// piece without a texture.
#pragma once

#include <cstdint>

namespace RenderDetail {

struct TextureSpan {
    const uint8_t* base[4] = {nullptr, nullptr, nullptr, nullptr};
    uint32_t stride[4] = {0, 0, 0, 0};
};

}  // namespace RenderDetail
