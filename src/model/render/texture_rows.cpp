// Textured tiles: their tile images looked up once per drawing, the pixel rows of their stamps
// prepared per tile row (the common tiles' the short way), and whole tiles side by side that
// share a template drawn by one loop (texture_chunks.h).
#include "model/render/walk.h"

#include "model/render/texture_chunks.h"

#include <algorithm>

namespace RenderDetail {

// The tile image of colour k for a texture value, with what the drawing reads of it, the first
// time the drawing asks for it.
RenderWalk::TextureSource RenderWalk::LookUpTextureSource(int colour, int value) {
    colour &= 255;
    int32_t& block = textureBlock_[colour];
    if (block < 0) {
        block = int32_t(textureSources_.size());
        textureSources_.resize(textureSources_.size() + 4 * size_t(textureVariants_));
        // The colour's tile images follow its first one, turns within variant: look the colour
        // up once, not once per image (index 0 stands for no match too, which turns 1 tells).
        const PaletteEntry& e = palette_[colour];
        const RgbColour rgb{e.red, e.green, e.blue};
        const bool matched = TextureTileIndex(in_.paletteKind, rgb, 1, 0, *in_.tileColours) != 0;
        textureFirstTile_[colour] =
            matched ? TextureTileIndex(in_.paletteKind, rgb, 0, 0, *in_.tileColours) : -1;
    }
    const int slot = textureSlot_[value & 255];
    TextureSource& source = textureSources_[size_t(block) + size_t(slot)];
    if (source.index != kUnknownTexture) return source;
    source.index = kNoTexture;
    // Turns and variant of the slot (turns * variants + variant).
    const int turns = slot / textureVariants_;
    const int variant = slot % textureVariants_;
    const int first = textureFirstTile_[colour];
    const int index = first >= 0 ? first + variant * 4 + turns : 0;
    if (index < 0 || index >= textureLimit_) return source;
    const CTileRaster* tile = &in_.textureTiles[index];
    if (tile->allocated != 1 || !tile->Holds(1)) return source;
    source.index = index;
    source.data = tile->data;
    source.stride = uint32_t(tile->width) * 3 & 0x7FFFFFFFu;
    source.wholeTile = HoldsCell(tile, 1, s_ - 1, s_ - 1);
    return source;
}

// The pixel rows of textured tile j's stamp. A texture that lacks some pixel of the tile is
// drawn by runs instead, which give the missing pixels the piece's colour.
void RenderWalk::PrepareTextureStamp(SpanTile& t, int j) {
    TextureSource sources[4];
    for (int p = 0; p < 4; ++p) {
        if (!t.tile.textures[p]) continue;
        sources[p] = TextureSourceOf(t.tile.record.colour[p], t.tile.record.texture[p]);
        if (!sources[p].wholeTile) return;
    }
    const int pieces = AbsentPieces::PieceCount(t.tile.division);
    if (textureSpans_.size() < rowTiles_.size()) textureSpans_.resize(rowTiles_.size());
    TextureSpan& span = textureSpans_[size_t(j)];
    for (int p = 0; p < 4; ++p) {
        const TextureSource* source = sources[p].index >= 0 ? &sources[p] : nullptr;
        // A piece beyond the division's is in no stamp: any row of 3s bytes serves.
        span.base[p] = source       ? source->data
                       : p < pieces ? ColourRow(t.tile.record.colour[p])
                                    : span.base[0];
        span.stride[p] = source ? source->stride : p < pieces ? 0 : span.stride[0];
    }
    t.textureStamped = true;
}

// Where the common tiles of textured tile row r lie in the prepared row; none where stamps are
// off or symbols are drawn, and none with seam joints, under which a tile's template turns on
// its left neighbour.
RenderWalk::TexturedCommons RenderWalk::TexturedCommonsOf(int r, bool shifted, int count) {
    TexturedCommons commons;
    if (!texturesOn_ || symbols_ != SymbolDisplay::Colours || !in_.shortcuts || !stampsOn_ ||
        seamNeighbour_ || !Inside(firstColumn_, r, shifted))
        return commons;
    const int limit = !geometry_.offsetRows || shifted ? columns_ : columns_ - 1;
    // The first column and a first tile cut by the output's edge take the long way, as do the
    // last column and a tile cut by the output's right edge.
    commons.first = firstColumn_ == 0 || rowFirstX_ > 0 ? 1 : 0;
    commons.end = std::min(
        {count, limit - firstColumn_, columns_ - 1 - firstColumn_, (out_.width + rowFirstX_) / s_});
    commons.records = design_->data + size_t(4 * r) * design_->width;
    commons.r = r;
    commons.shifted = shifted;
    if (commons.end > commons.first && textureSpans_.size() < rowTiles_.size())
        textureSpans_.resize(rowTiles_.size());
    return commons;
}

// The common tiles from `first` on, up to the first tile that is none or whose texture lacks
// some pixel of the tile; returns that tile's j. Their TextureSpans are written first, then
// their SpanTiles, whose flags would have the loop read everything again after each.
int RenderWalk::PrepareTexturedCommons(int first, TexturedCommons& commons) {
    const uint8_t* record = commons.records + size_t(4 * (firstColumn_ + first));
    if ((record[0] | record[1]) != 0) return first;
    if (commons.number < 0) {
        Tile tile;
        ReadTile(firstColumn_ + first, commons.r, commons.shifted, tile);
        commons.number = int64_t(Template(tile, commons.r));
        if (!TextureStampsUsable(size_t(commons.number))) {
            commons.end = 0;
            return first;
        }
    }
    const size_t textureCell = size_t(design_->width) + 2;  // piece A's texture value
    const bool* named = in_.textureNamed;
    TextureSpan* spans = textureSpans_.data();
    const int end = commons.end;
    int j = first;
    for (; j < end && (record[0] | record[1]) == 0; ++j, record += 4) {
        const int k = record[2];
        const TextureSource source =
            named[k] ? TextureSourceOf(k, record[textureCell]) : TextureSource{};
        if (source.index >= 0 && !source.wholeTile) break;
        // A tile without a texture is drawn from its colour's row like a textured one, so
        // that it joins the runs of its neighbours.
        const uint8_t* base = source.index >= 0 ? source.data : ColourRow(k);
        const uint32_t stride = source.index >= 0 ? source.stride : 0;
        spans[j] = TextureSpan{{base, base, base, base}, {stride, stride, stride, stride}};
    }
    const size_t number = size_t(commons.number);
    for (SpanTile* t = rowTiles_.data() + first; t != rowTiles_.data() + j; ++t) {
        t->inside = true;
        t->runs = true;
        t->stamped = false;
        t->textured = true;
        t->textureStamped = true;
        t->templateNumber = number;
    }
    return j;
}

// Every stamp of the template draws its rows without reading the output to decide a pixel.
bool RenderWalk::TextureStampsUsable(size_t number) {
    for (int y = 0; y < s_; ++y)
        for (const int fresh : {0, 1}) {
            Stamp& stamp = stamps_[(number * size_t(s_) + size_t(y)) * 2 + size_t(fresh)];
            if (!stamp.built) BuildStamp(number, y, fresh != 0, stamp);
            if (!stamp.usable || stamp.test != kNoTest) return false;
        }
    return true;
}

const uint8_t* RenderWalk::ColourRow(int k) {
    if (colourRows_.empty()) {
        colourRowBytes_ = size_t(s_) * 3 + 8;
        colourRows_.assign(256 * colourRowBytes_, 0);
        colourRowMade_.assign(256, 0);
    }
    uint8_t* row = colourRows_.data() + size_t(k) * colourRowBytes_;
    if (!colourRowMade_[size_t(k)]) {
        colourRowMade_[size_t(k)] = 1;
        FillRgbRun(row, PieceColourOf(k), s_);
    }
    return row;
}

// The runs of the prepared row's textured stamped tiles: whole tiles within the output row,
// side by side, of one template.
void RenderWalk::ListTextureRuns(int count) {
    textureRuns_.clear();
    // The tiles within the output row: from the first whose left edge is on it, up to the last
    // whose right edge is.
    const int end = std::min(count, (out_.width + rowFirstX_) / s_);
    TextureRun* last = nullptr;
    for (int j = rowFirstX_ == 0 ? 0 : 1; j < end; ++j) {
        const SpanTile& t = rowTiles_[size_t(j)];
        if (!t.textureStamped) continue;
        if (last && last->j + last->count == j && last->templateNumber == t.templateNumber) {
            ++last->count;
            continue;
        }
        last = &textureRuns_.emplace_back(TextureRun{j, 1, j * s_ - rowFirstX_, t.templateNumber});
    }
}

namespace {

// n tiles side by side from p on, row `row` of each one's textures through the stamp's words.
// The same row of each texture two rows on is asked for now, for the output row after next.
template <int kPieces, bool kKeeps, uint32_t kCount>
[[gnu::flatten]] void TextureStampRun(const StampWord* words, uint32_t count,
                                      const TextureSpan* span, int n, size_t row, size_t ahead,
                                      size_t tileBytes, uint8_t* p) {
    for (int i = 0; i < n; ++i, ++span, p += tileBytes) {
        const uint8_t* rows[4] = {nullptr, nullptr, nullptr, nullptr};
        for (int k = 0; k < kPieces; ++k) {
            rows[k] = span->base[k] + size_t(span->stride[k]) * row;
            // Every cache line the row touches, not only its first.
            const uint8_t* next = span->base[k] + size_t(span->stride[k]) * ahead;
            for (size_t b = 0; b < tileBytes; b += 64) __builtin_prefetch(next + b);
            __builtin_prefetch(next + tileBytes - 1);
        }
        StampWords<kPieces, kKeeps, kCount>(words, count, PixelRowSource{rows}, p);
    }
}

using TextureStampRunFunction = void (*)(const StampWord*, uint32_t, const TextureSpan*, int,
                                         size_t, size_t, size_t, uint8_t*);

// The loop for stamps of `count` words: the counts of tile sizes 10, 20 and 32 and a few
// others known, so that their loops unroll.
template <int kPieces, bool kKeeps>
TextureStampRunFunction RunFor(uint32_t count) {
    switch (count) {
        case 2:
            return TextureStampRun<kPieces, kKeeps, 2>;
        case 3:
            return TextureStampRun<kPieces, kKeeps, 3>;
        case 4:
            return TextureStampRun<kPieces, kKeeps, 4>;
        case 6:
            return TextureStampRun<kPieces, kKeeps, 6>;
        case 8:
            return TextureStampRun<kPieces, kKeeps, 8>;
        case 12:
            return TextureStampRun<kPieces, kKeeps, 12>;
        default:
            return TextureStampRun<kPieces, kKeeps, 0>;
    }
}

}  // namespace

// Runs of this many tiles and more are drawn in chunks: spreading the stamp costs about a tile.
constexpr int kChunkRunTiles = 3;

// n textured tiles side by side from p on, at tile row y, by a stamp that reads no output byte.
void RenderWalk::DrawTextureStamps(const Stamp& stamp, const TextureSpan* spans, int n, int y,
                                   uint8_t* p) const {
    const size_t row = size_t(s_ - 1 - y);
    const size_t ahead = std::min(row + 2, size_t(s_ - 1));
    const size_t tileBytes = size_t(s_) * 3;
    const StampWord* words = stampWords_.data() + stamp.first;
    if (n >= kChunkRunTiles && tileBytes >= kChunkBytes) {
        const TextureChunkRunFunction run = ForStampKind(
            stamp.pieces, stamp.keeps,
            [&]<int kPieces, bool kKeeps>() { return ChunkRunFor<kPieces, kKeeps>(tileBytes); });
        run(words, stamp.count, spans, n, row, ahead, tileBytes, p);
        return;
    }
    const TextureStampRunFunction run = ForStampKind(
        stamp.pieces, stamp.keeps,
        [&]<int kPieces, bool kKeeps>() { return RunFor<kPieces, kKeeps>(stamp.count); });
    run(words, stamp.count, spans, n, row, ahead, tileBytes, p);
}

}  // namespace RenderDetail
