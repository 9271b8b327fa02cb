// Limits shared by the model and the document: sizes past which drawing or memory would run away.
#pragma once

// The largest tile size, in output pixels, that the renderer, the pattern masks and the symbol
// images accept. The document holds its zoom to it (a damaged file or a long zoom never reaches
// the renderer with more).
constexpr int kMaxTilePixels = 512;
