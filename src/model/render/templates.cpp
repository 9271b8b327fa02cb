// Building the templates of the tile kinds, and from them the stamps and line patterns that
// draw their rows.
#include "model/render/walk.h"

#include "model/render/checked_merge.h"
#include "model/render/line_patterns.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace RenderDetail {

using namespace RenderRules;

// The piece-colour step up to its colour: pieceStep takes the piece once the step is taken.
inline int RenderWalk::PieceCode(int piece, uint8_t m, bool scalesHold, int& pieceStep) const {
    if (!scalesHold) return int(PixelCode::Unchanged);
    pieceStep = piece;
    return m == 2 && joints_ ? int(PixelCode::Joint) : int(PixelCode::Computed);
}

// The code of a pixel. Computed stands for the colour of piece pieceStep, which the caller
// reads (and covers with the colour's symbol); scalesHold is the Scales1 condition over the
// pixel as drawn so far.
int RenderWalk::Decide(const Tile& tile, int row, int x, int y, uint8_t m, bool scalesHold,
                       int& pieceStep) const {
    const TileRecord& record = tile.record;
    const TilePlace& place = tile.place;
    const int d = tile.division;
    // An absent piece shows the background inside the tile's shape only, and, like a present
    // one, leaves the scale of the row above on top in Scales1.
    const int absentCode = scalesHold ? int(PixelCode::Background) : int(PixelCode::Unchanged);
    int code;
    if (record.absent == AbsentPieces::WholeTile) {
        code = m == 0 ? int(PixelCode::Unchanged) : absentCode;
    } else if (d == 0) {
        if (m == 0) {
            code = int(PixelCode::Unchanged);
        } else if (record.absent != 0) {
            code = absentCode;
        } else {
            code = PieceCode(0, m, scalesHold, pieceStep);
            const int border = WholeBorderRule(pattern_, place, row, h_, x);
            if (border != kKeep) code = border;
        }
    } else {
        if (m == 0) {
            code = int(PixelCode::Unchanged);
        } else {
            const int piece = PieceAt(d, s_, h_, x, y);
            const uint8_t present = AbsentPieces::PresentMask(d, record.absent);
            code = present & (1u << piece) ? PieceCode(piece, m, scalesHold, pieceStep)
                                           : absentCode;
        }
        if (d <= 4) {
            if (m != 0) {
                const int joint = TwoPieceJointRule(pattern_, d, record.absent, tile.leftAbsent,
                                                    place, joints_, scalesHold, s_, h_, x, y);
                if (joint != kKeep) code = joint;
            }
            const int border = TwoPieceBorderRule(pattern_, d, record.absent, place, h_, x, y);
            if (border != kKeep) code = border;
        } else {
            if (m != 0 && joints_ && scalesHold &&
                (d == 5 ? QuartersJoint(pattern_, record.absent, place, h_, x, y)
                        : TrianglesJoint(pattern_, record.absent, s_, x, y)))
                code = int(PixelCode::Joint);
            if (d == 5) {
                const int border = QuartersBorderRule(pattern_, record.absent, place, h_, x, y);
                if (border != kKeep) code = border;
            }
        }
    }
    if (BeyondShiftedRowEnd(pattern_, place, h_, x)) code = int(PixelCode::Outside);
    return code;
}

// The number of the template of a tile of this kind, built the first time the kind is met: the
// slots of every pixel at templates_[number * area...], its rows at templateRows_[number * s...].
// The decisions depend on the tile's division, absent code, place, seam neighbour and row
// alone, never on its colours.
size_t RenderWalk::Template(const Tile& tile, int row) {
    int32_t& block = kindBlocks_[size_t(tile.division) * 256 + tile.record.absent];
    if (block < 0) {
        block = int32_t(templateIndex_.size());
        templateIndex_.resize(templateIndex_.size() + kTemplateKinds, -1);
    }
    const size_t key =
        size_t(block) + size_t(TemplateKind(tile.place, tile.leftAbsent != 0, row == 1));
    const bool scales = pattern_ == PavingPattern::Scales1;
    const size_t area = size_t(s_) * s_;
    if (templateIndex_[key] < 0) {
        templateIndex_[key] = int32_t(templates_.size() / (area * (scales ? 2 : 1)));
        const size_t base = templates_.size();
        templates_.resize(base + area * (scales ? 2 : 1));
        for (int y = 0; y < s_; ++y) {
            int maskWidth = 0;
            const uint8_t* maskRow = MaskRow(tile.place.shifted, y, maskWidth);
            for (int x = 0; x < s_; ++x) {
                const uint8_t m = x < maskWidth ? maskRow[x] : 0;
                for (int hold = 0; hold < (scales ? 2 : 1); ++hold) {
                    int piece = -1;
                    const int code = Decide(tile, row, x, y, m, hold == 0, piece);
                    templates_[base + hold * area + size_t(y) * s_ + x] = SlotOfCode(code, piece);
                }
            }
        }
        DescribeTemplateRows(templates_.data() + base,
                             templates_.data() + base + (scales ? area : 0));
        const size_t templates = drawnRowsOf_.size();
        stamps_.resize(templates * size_t(s_) * 2);
        linePatterns_.resize(templates * size_t(s_) * 2);
        const TemplateRow* rows = templateRows_.data() + (templates - 1) * size_t(s_);
        templateKeeps_.push_back(std::any_of(
            rows, rows + s_, [](const TemplateRow& r) { return r.keeps || !r.straight; }));
    }
    return size_t(templateIndex_[key]);
}

// The runs and repeats of the s rows of the slots at cells. failingCells holds the slots where
// the Scales1 condition fails (cells itself for the other patterns); where the two differ, the
// pixels form runs of kCheckedRun.
void RenderWalk::DescribeTemplateRows(const uint8_t* cells, const uint8_t* failingCells) {
    const size_t s = size_t(s_);
    std::vector<uint8_t> runSlots(s * s);
    for (size_t i = 0; i < s * s; ++i)
        runSlots[i] = cells[i] == failingCells[i] ? cells[i] : kCheckedRun;
    // Pixels whose output depends on what is there already.
    auto readsBack = [&](size_t y) {
        const auto row = runSlots.begin() + std::ptrdiff_t(y * s);
        return std::any_of(row, row + std::ptrdiff_t(s),
                           [](uint8_t k) { return k == kUnchangedSlot || k == kCheckedRun; });
    };
    for (size_t y = 0; y < s; ++y) {
        const uint8_t* row = runSlots.data() + y * s;
        TemplateRow described;
        described.firstRun = uint32_t(runs_.size());
        for (size_t x = 0; x < s;) {
            size_t end = x + 1;
            while (end < s && row[end] == row[x]) ++end;
            runs_.push_back({int32_t(x), int32_t(end - x), row[x]});
            x = end;
        }
        described.runCount = uint32_t(runs_.size() - described.firstRun);
        described.repeatsRowAbove =
            y + 1 < s && std::equal(row, row + s, row + s) && !readsBack(y) && !readsBack(y + 1);
        described.straight = std::find(row, row + s, kCheckedRun) == row + s;
        described.keeps = std::find(row, row + s, kUnchangedSlot) != row + s;
        templateRows_.push_back(described);
    }
    drawnRowsOf_.push_back({uint32_t(drawnRows_.size()), 0});
    for (size_t y = 0; y < s; ++y)
        if (!templateRows_[templateRows_.size() - s + y].repeatsRowAbove)
            drawnRows_.push_back(int32_t(y));
    drawnRowsOf_.back().second = uint32_t(drawnRows_.size()) - drawnRowsOf_.back().first;
}

// The slots of row y of a template as drawn on an output row: on a fresh one the Scales1
// condition is the pre-fill's; elsewhere a row that reads the pixels back for that condition
// has none (false).
bool RenderWalk::ResolveRow(size_t number, int y, bool fresh, uint8_t* resolved) const {
    const size_t s = size_t(s_);
    const size_t area = s * s;
    const bool scales = pattern_ == PavingPattern::Scales1;
    const uint8_t* cells = templates_.data() + number * area * (scales ? 2 : 1) + size_t(y) * s;
    const uint8_t* failingCells = scales ? cells + area : cells;
    const RgbColour prefill = PrefillColourAt(0);
    const bool freshHolds = ScalesConditionHolds(
        pattern_, std::array<uint8_t, 3>{prefill.red, prefill.green, prefill.blue}.data(), colours_,
        y, h_);
    for (size_t i = 0; i < s; ++i) {
        uint8_t k = cells[i];
        if (failingCells[i] != k) {
            if (!fresh) return false;
            if (!freshHolds) k = failingCells[i];
        }
        resolved[i] = k;
    }
    return true;
}

// What channel `channel` of a pixel of slot k becomes: a piece's colour (piece >= 0), kept
// (keep), or the fixed value returned. On a fresh output row the kept pixels keep the
// pre-fill, which is known; in the symbols display they are light ink there.
inline uint8_t RenderWalk::ByteOf(uint8_t k, int channel, bool fresh, int& piece, bool& keep) const {
    piece = -1;
    keep = false;
    if (k < kBackgroundSlot) {
        piece = k;
        return 0;
    }
    if (k == kUnchangedSlot && (symbols_ != SymbolDisplay::Symbols || !fresh)) {
        if (!fresh) {
            keep = true;
            return 0;
        }
        return Channel(PrefillColourAt(0), channel);
    }
    return Channel(fixedColours_[k], channel);
}

// The words of row y of a template for a fresh output row or another.
void RenderWalk::BuildStamp(size_t number, int y, bool fresh, Stamp& stamp) {
    stamp.built = true;
    const size_t s = size_t(s_);
    // A Scales1 row over the row above has the words where the condition holds, then those
    // where it fails, chosen pixel by pixel by the test.
    const std::vector<uint8_t> key = PatternKey(number, y, fresh);
    stamp.test = key[2 * s + 1];
    const std::vector<uint8_t> holding(key.begin(), key.begin() + std::ptrdiff_t(s));
    const std::vector<uint8_t> failing =
        stamp.test == kNoTest ? std::vector<uint8_t>()
                              : std::vector<uint8_t>(key.begin() + std::ptrdiff_t(s),
                                                     key.begin() + std::ptrdiff_t(2 * s));
    const size_t bytes = 3 * s;
    stamp.first = uint32_t(stampWords_.size());
    for (const std::vector<uint8_t>* row : {&holding, &failing}) {
        if (row->empty()) continue;
        for (const uint32_t offset : wordOffsets_) {
            StampWord word;
            word.offset = offset;
            word.phase = offset % 3;
            for (int b = 0; b < 8; ++b) {
                int piece = -1;
                bool keep = false;
                const uint8_t value =
                    ByteOf((*row)[(offset + b) / 3], int((offset + b) % 3), fresh, piece, keep);
                const uint64_t byteMask = uint64_t(0xFF) << (8 * b);
                if (piece >= 0) {
                    word.piece[piece] |= byteMask;
                    stamp.pieces = std::max(stamp.pieces, uint8_t(piece + 1));
                } else if (keep) {
                    word.keep |= byteMask;
                    stamp.keeps = true;
                } else {
                    word.fixed |= uint64_t(value) << (8 * b);
                }
            }
            stampWords_.push_back(word);
        }
    }
    stamp.count = uint32_t(wordOffsets_.size());
    stamp.keeps = stamp.keeps || stamp.test != kNoTest;
    if (stamp.test != kNoTest) {
        stamp.failKeeps = symbols_ != SymbolDisplay::Symbols;
        for (size_t i = 0; i < s; ++i)
            if (holding[i] != failing[i] && failing[i] != kUnchangedSlot) stamp.failKeeps = false;
    }
    stamp.usable = bytes >= 8;
}

// The line pattern of row y of a whole tiles' template, built the first time it is drawn.
// The key of row y of a template as a line pattern draws it: the slots where the Scales1
// condition holds and where it fails, the flag of a fresh row and the test of the condition.
// Rows alike share their bytes (and so their cached output rows).
std::vector<uint8_t> RenderWalk::PatternKey(size_t number, int y, bool fresh) const {
    const size_t s = size_t(s_);
    std::vector<uint8_t> key(2 * s + 2);
    uint8_t* holding = key.data();
    uint8_t* failing = holding + s;
    uint8_t test = kNoTest;
    if (ResolveRow(number, y, fresh, holding)) {
        std::copy(holding, holding + s, failing);
    } else {
        // A Scales1 row that turns on the pixels drawn by the row above.
        const uint8_t* cells = templates_.data() + number * s * s * 2 + size_t(y) * s;
        std::copy(cells, cells + s, holding);
        std::copy(cells + s * s, cells + s * s + s, failing);
        test = y < h_ ? kInkTest : kGroundTest;
        const RgbColour g = colours_.scaleGround;
        const uint8_t ground[3] = {g.red, g.green, g.blue};
        if (test == kGroundTest && !ScalesConditionHolds(pattern_, ground, colours_, y, h_)) {
            std::copy(failing, failing + s, holding);  // the ground itself fails the test
            test = kNoTest;
        }
    }
    key[2 * s] = fresh ? 1 : 0;
    key[2 * s + 1] = test;
    return key;
}

const RenderWalk::LinePattern& RenderWalk::LinePatternOf(size_t number, int y, bool fresh) {
    const size_t s = size_t(s_);
    const size_t variant = fresh ? 1 : 0;
    LinePattern& pattern = linePatterns_[(number * s + size_t(y)) * 2 + variant];
    if (pattern.built) return pattern;
    if (!pattern.counted) {
        // Which rows of the template come again in it, and so are worth a cached output row.
        std::vector<std::vector<uint8_t>> keys;
        for (int row = 0; row < s_; ++row) keys.push_back(PatternKey(number, row, fresh));
        for (int row = 0; row < s_; ++row) {
            LinePattern& counted = linePatterns_[(number * s + size_t(row)) * 2 + variant];
            counted.counted = true;
            counted.shared = std::count(keys.begin(), keys.end(), keys[size_t(row)]) > 1;
        }
    }
    pattern.built = true;
    const bool shared = pattern.shared;
    std::vector<uint8_t> key = PatternKey(number, y, fresh);
    const uint8_t* holding = key.data();
    const uint8_t* failing = holding + s;
    const uint8_t test = key[2 * s + 1];
    for (size_t i = 0; i < patternKeys_.size(); ++i) {
        if (patternKeys_[i] != key) continue;
        pattern = builtPatterns_[i];
        pattern.shared = shared;
        return pattern;
    }
    const size_t length = linePatternLength_;
    const int sets = test == kNoTest ? 1 : 2;
    pattern.first = uint32_t(patternBytes_.size());
    patternBytes_.resize(patternBytes_.size() + 3 * length * size_t(sets));
    for (int set = 0; set < sets; ++set) {
        const uint8_t* row = set == 0 ? holding : failing;
        uint8_t* fixed = patternBytes_.data() + pattern.first + 3 * length * size_t(set);
        uint8_t* mask = fixed + length;
        uint8_t* keepMask = mask + length;
        // One tile's bytes, then repeated.
        for (size_t i = 0; i < 3 * s; ++i) {
            int piece = -1;
            bool keep = false;
            fixed[i] = ByteOf(row[i / 3], int(i % 3), fresh, piece, keep);
            if (piece > 0) return pattern;  // not a whole tile's row
            mask[i] = piece == 0 ? 0xFF : 0;
            keepMask[i] = keep ? 0xFF : 0;
            pattern.keeps = pattern.keeps || keep;
        }
        for (uint8_t* bytes : {fixed, mask, keepMask})
            for (size_t i = 3 * s; i < length; i += 3 * s) std::memcpy(bytes + i, bytes, 3 * s);
    }
    pattern.test = test;
    pattern.keeps = pattern.keeps || test != kNoTest;
    pattern.failKeeps =
        test != kNoTest &&
        std::all_of(failing, failing + s, [](uint8_t k) { return k == kUnchangedSlot; }) &&
        symbols_ != SymbolDisplay::Symbols;
    pattern.usable = true;
    patternKeys_.push_back(std::move(key));
    builtPatterns_.push_back(pattern);
    return pattern;
}

}  // namespace RenderDetail
