// The row preparation's step for the symbol of a common tile, inline in its loop over the row.
#pragma once

#include "model/render/walk.h"

namespace RenderDetail {

// The symbol of common tile j of the prepared row, of colour k, where it has one.
inline void RenderWalk::AddCommonSymbol(int j, int k) {
    SymbolInfo& info = symbolInfo_[rowImageSet_ + size_t(k)];  // division 0
    if (info.walk != walk_) RefreshSymbolInfo(0, k, info);
    if (info.state != SymbolInfo::kInked) return;
    commonSymbols_.push_back({info, uint32_t(size_t(j) * size_t(s_) * 3), info.changes});
}

}  // namespace RenderDetail
