// The selection band in every paving pattern, at the small and the large zooms, scrolled or not:
// what Copy reads, Paste writes and the mirrors turn are the tiles inside the band as drawn,
// after a new band, a move with the mouse, the arrow keys, a scroll and a handle. Each tile has
// a colour of its own among its neighbours; the band's outline is read from the grabbed view
// (where it differs from the tiles drawn under it), the tiles from the picture under the band,
// and what a command changed from the picture again. A tile is inside the band when nothing it
// shows lies beyond the outline and at least half of it strictly inside (the outline's dots run
// over the rest).
#include "view_picture_regions.h"
#include "view_tools_support.h"

#include "support/pattern_names.h"
#include "support/table_sample.h"
#include "support/test_folders.h"

#include <QScrollBar>

#include <map>
#include <set>

namespace {

namespace C = CommandId;

constexpr int kDesignColours = 96;
constexpr QRgb kHandleFill = 0x0D0000;
// Neighbours differ for 8 columns and 12 rows around each tile.
int ColourOf(int column, int row) {
    return column % 8 + 8 * (row % 12);
}
// No channel 0 or 255 (the scale patterns' ink tests), none of the drawing's own colours.
PaletteEntry DesignColour(int i) {
    return {uint8_t(30 + 2 * i), uint8_t(40 + (i * 71) % 140), uint8_t(35 + (i * 53) % 140), 0};
}

// A tile as the picture shows it.
struct Region {
    std::vector<CPoint> pixels;
    QRgb colour = 0;
    int64_t sumX = 0;
    int64_t sumY = 0;
    bool SameRowAs(const Region& o) const {
        return sumY * int64_t(o.pixels.size()) == o.sumY * int64_t(pixels.size());
    }
    bool LeftOf(const Region& o) const {
        return sumX * int64_t(o.pixels.size()) < o.sumX * int64_t(pixels.size());
    }
    bool Above(const Region& o) const {
        return sumY * int64_t(o.pixels.size()) < o.sumY * int64_t(pixels.size());
    }
    CPoint Centre() const {
        const PixelSet set = Set();
        return ClickPoints(set).front();
    }
    PixelSet Set() const {
        int w = 0, h = 0;
        for (const CPoint& p : pixels) w = std::max(w, p.x + 1), h = std::max(h, p.y + 1);
        PixelSet set(w, h);
        for (const CPoint& p : pixels) set.Add(p.x, p.y);
        return set;
    }
};

// The band's outline in the grab: the box of the pixels where the grab differs from the tiles
// drawn under it, both ends included.
struct Outline {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    bool StrictlyInside(CPoint p) const {
        return p.x > left && p.x < right && p.y > top && p.y < bottom;
    }
    bool Outside(CPoint p) const { return p.x < left || p.x > right || p.y < top || p.y > bottom; }
};

// The tiles inside the band, row by row from the top, each row from the left.
using Grid = std::vector<std::vector<const Region*>>;

// Where the user drags a new band: from the tile near a point of the view (in fractions of
// it) to the tile so many tile lengths across and down from there.
struct BandCase {
    double fx, fy;
    int across, down;
};
const BandCase kBands[] = {
    {0.45, 0.45, 2, 1},
    {0.55, 0.55, -3, -2},
    {0.5, 0.4, 0, 0},
};

enum class Then {
    MirrorAcross,
    MirrorDown,
    MovePaste,
    KeysPaste,
    ScrollMirror,
    ZoomMirror,
    HandleMirror
};
struct SequenceCase {
    const char* name;
    Then then;
};
const SequenceCase kSequences[] = {
    {"mirror left to right", Then::MirrorAcross}, {"mirror top to bottom", Then::MirrorDown},
    {"move and paste", Then::MovePaste},          {"arrow keys and paste", Then::KeysPaste},
    {"scroll and mirror", Then::ScrollMirror},    {"zoom in and mirror", Then::ZoomMirror},
    {"handle and mirror", Then::HandleMirror},
};

class BandTableTest : public ViewToolsTest, public ::testing::WithParamInterface<PavingPattern> {
  protected:
    void OpenDesign(PavingPattern pattern, int zoom, bool scrolled) {
        zoom_ = zoom;
        scrolled_ = scrolled;
        session = std::make_unique<PavelorSession>();
        CPavelorDoc& d = Doc();
        std::vector<PaletteEntry> colours;
        colourIndex_.clear();
        for (int i = 0; i < kDesignColours; ++i) {
            colours.push_back(DesignColour(i));
            colourIndex_[RgbOf(DesignColour(i))] = i;
        }
        ASSERT_EQ(int(colourIndex_.size()), kDesignColours);
        BuildWholeTiles(pattern, 900 / zoom + 10, 1400 / zoom + 12, ColourOf, colours);
        saved_.Create(0, d.designRaster.width, d.designRaster.height);
        d.designRaster.CopyCellsTo(saved_);
        ShowWindowOn(pattern, zoom);
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
        origin_ = scrolled ? CPoint{2, 3} : CPoint{0, 0};
        ASSERT_NO_FATAL_FAILURE(ScrollTo(origin_));
        Tool(C::ToolSelection);
    }
    // Scrolled as the user does, with the bars' arrows.
    void ScrollTo(CPoint origin) {
        QScrollBar* h = View().horizontalScrollBar();
        QScrollBar* v = View().verticalScrollBar();
        while (View().firstColumn < origin.x)
            h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        while (View().firstColumn > origin.x)
            h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        while (View().firstRow < origin.y) v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        while (View().firstRow > origin.y) v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        ASSERT_EQ(View().firstColumn, origin.x);
        ASSERT_EQ(View().firstRow, origin.y);
    }
    // The design as opened, the view where it was, the selection tool chosen afresh.
    void Restore() {
        if (Doc().zoom != zoom_) return OpenDesign(Doc().pavingPattern, zoom_, scrolled_);
        saved_.CopyCellsTo(Doc().designRaster);
        saved_.CopyCellsTo(Doc().undoRaster);
        ASSERT_TRUE(Frame().RunCommand(C::ToolNone));
        ASSERT_NO_FATAL_FAILURE(ScrollTo(origin_));
        Tool(C::ToolSelection);
    }

    static QRgb RgbOf(const PaletteEntry& e) { return qRgb(e.red, e.green, e.blue) & 0xFFFFFF; }
    bool IsTile(QRgb rgb) const { return colourIndex_.count(rgb) != 0; }

    // The view as grabbed, and the tiles drawn under the band at the same time.
    void Look() {
        shot_ = View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The tiles as drawn without the band (the repaint draws past the screen raster).
        EXPECT_TRUE(
            View().RenderVisibleTiles(View().viewport()->width(), View().viewport()->height()));
        const CTileRaster& raster = Doc().screenRaster;
        tiles_ = QImage(raster.data, raster.width, raster.height, raster.width * 3,
                        QImage::Format_RGB888)
                     .convertToFormat(QImage::Format_RGB32);
        outline_ = {};
        outline_.left = shot_.width(), outline_.top = shot_.height();
        for (int y = 0; y < std::min(shot_.height(), tiles_.height()); ++y)
            for (int x = 0; x < std::min(shot_.width(), tiles_.width()); ++x)
                if (PixelAt(shot_, {x, y}) != PixelAt(tiles_, {x, y})) {
                    outline_.left = std::min(outline_.left, x);
                    outline_.right = std::max(outline_.right, x);
                    outline_.top = std::min(outline_.top, y);
                    outline_.bottom = std::max(outline_.bottom, y);
                }
        if (outline_.right < 0) outline_ = {};
        LabelRegions();
    }

    // Every tile drawn around the band (or around the middle of the view without one): the
    // pixels of its colour connected to each other.
    void LabelRegions() {
        regions_.clear();
        const int w = tiles_.width(), h = tiles_.height();
        const int z = Doc().zoom;
        QRect window(w / 4, h / 4, w / 2, h / 2);
        if (!outline_.Empty())
            window = QRect(outline_.left, outline_.top, outline_.right - outline_.left + 1,
                           outline_.bottom - outline_.top + 1)
                         .adjusted(-3 * z, -3 * z, 3 * z, 3 * z);
        window &= tiles_.rect();
        labels_.assign(size_t(w) * h, -1);
        const auto rgb = [&](int x, int y) { return PixelAt(tiles_, {x, y}); };
        std::vector<CPoint> open;
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x) {
                if (labels_[size_t(y) * w + x] >= 0 || !IsTile(rgb(x, y))) continue;
                const int k = int(regions_.size());
                Region r;
                r.colour = rgb(x, y);
                open.assign(1, CPoint{x, y});
                labels_[size_t(y) * w + x] = k;
                while (!open.empty()) {
                    const CPoint p = open.back();
                    open.pop_back();
                    r.pixels.push_back(p);
                    r.sumX += p.x, r.sumY += p.y;
                    const CPoint next[] = {
                        {p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
                    for (const CPoint& q : next) {
                        if (q.x < 0 || q.y < 0 || q.x >= w || q.y >= h) continue;
                        int& label = labels_[size_t(q.y) * w + q.x];
                        if (label >= 0 || rgb(q.x, q.y) != r.colour) continue;
                        label = k;
                        open.push_back(q);
                    }
                }
                regions_.push_back(std::move(r));
            }
    }
    bool Inside(const Region& r) const {
        size_t strict = 0;
        for (const CPoint& p : r.pixels) {
            if (outline_.Outside(p)) return false;
            strict += outline_.StrictlyInside(p);
        }
        return 2 * strict >= r.pixels.size();
    }
    // The region drawn at p or nearest to it.
    const Region* RegionNear(CPoint p) {
        for (int d = 0; d < 3 * Doc().zoom; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; ++dx) {
                    const int x = p.x + dx, y = p.y + dy;
                    if (x < 0 || y < 0 || x >= tiles_.width() || y >= tiles_.height()) continue;
                    const int k = labels_[size_t(y) * tiles_.width() + x];
                    if (k >= 0 && regions_[size_t(k)].pixels.size() > 1)
                        return &regions_[size_t(k)];
                }
        return nullptr;
    }

    // The tiles inside the band as rows of equal length; a failure when they are no block.
    ::testing::AssertionResult InsideGrid(Grid& grid) const {
        grid.clear();
        if (outline_.Empty()) return ::testing::AssertionFailure() << "no band on screen";
        std::vector<const Region*> inside;
        for (const Region& r : regions_)
            if (Inside(r)) inside.push_back(&r);
        std::sort(inside.begin(), inside.end(), [](const Region* a, const Region* b) {
            return a->SameRowAs(*b) ? a->LeftOf(*b) : a->Above(*b);
        });
        for (const Region* r : inside) {
            if (grid.empty() || !grid.back().front()->SameRowAs(*r)) grid.emplace_back();
            grid.back().push_back(r);
        }
        if (grid.empty()) return ::testing::AssertionFailure() << "no tile inside the band";
        for (const auto& row : grid)
            if (row.size() != grid.front().size())
                return ::testing::AssertionFailure()
                       << "the tiles inside the band are no block: rows of " << grid.front().size()
                       << " and " << row.size() << " tiles";
        return ::testing::AssertionSuccess();
    }
    static std::vector<std::vector<QRgb>> ColoursOf(const Grid& grid) {
        std::vector<std::vector<QRgb>> colours;
        for (const auto& row : grid) {
            colours.emplace_back();
            for (const Region* r : row) colours.back().push_back(r->colour);
        }
        return colours;
    }

    // The picture after a command shows `expected` on the tiles inside the band and nothing
    // else changed.
    ::testing::AssertionResult Shows(const Grid& grid,
                                     const std::vector<std::vector<QRgb>>& expected) {
        const std::vector<Region> before = regions_;
        const QImage beforeTiles = tiles_;
        const Outline outline = outline_;
        Grid kept = grid;
        for (auto& row : kept)
            for (const Region*& r : row) r = &before[size_t(r - regions_.data())];
        Look();
        auto fail = [&](const char* what) {
            Keep(beforeTiles, tiles_);
            return ::testing::AssertionFailure()
                   << what << "; band at (" << outline.left << ", " << outline.top << ") - ("
                   << outline.right << ", " << outline.bottom << ")";
        };
        if (outline_.left != outline.left || outline_.top != outline.top ||
            outline_.right != outline.right || outline_.bottom != outline.bottom)
            return fail("the band moved");
        std::vector<uint8_t> allowed(size_t(tiles_.width()) * tiles_.height(), 0);
        for (size_t j = 0; j < kept.size(); ++j)
            for (size_t i = 0; i < kept[j].size(); ++i)
                for (const CPoint& p : kept[j][i]->pixels) {
                    allowed[size_t(p.y) * tiles_.width() + p.x] = 1;
                    if (PixelAt(tiles_, p) != expected[j][i])
                        return fail("a tile inside the band does not show what it should");
                }
        const PixelSet changed = Difference(beforeTiles, tiles_);
        for (int y = 0; y < changed.height; ++y)
            for (int x = 0; x < changed.width; ++x)
                if (changed.Has(x, y) && !allowed[size_t(y) * changed.width + x])
                    return fail("a tile outside the band changed");
        return ::testing::AssertionSuccess();
    }

    void Drag(CPoint from, CPoint to) {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }
    void Run(int command) { ASSERT_TRUE(Frame().RunCommand(command)) << command; }

    // The first failing pictures of a test, beside the build's binaries.
    void Keep(const QImage& before, const QImage& after) {
        if (kept_) return;
        kept_ = true;
        const QString name = QStringLiteral("/../band_table_%1_").arg(int(Doc().pavingPattern));
        before.save(TestBinFolder() + name + "expected.png");
        after.save(TestBinFolder() + name + "actual.png");
        shot_.save(TestBinFolder() + name + "band.png");
    }

    void RunCase(int zoom, const BandCase& band, Then then);

    CTileRaster saved_;
    std::map<QRgb, int> colourIndex_;
    int zoom_ = 0;
    bool scrolled_ = false;
    CPoint origin_;
    QImage shot_;
    QImage tiles_;
    Outline outline_;
    std::vector<Region> regions_;
    std::vector<int> labels_;
    bool kept_ = false;
};

template <typename T>
std::vector<std::vector<T>> Reversed(std::vector<std::vector<T>> rows, bool across) {
    if (across)
        for (auto& row : rows) std::reverse(row.begin(), row.end());
    else
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// One case of the table: a new band, then what the sequence does with it.
void BandTableTest::RunCase(int zoom, const BandCase& band, Then then) {
    ASSERT_NO_FATAL_FAILURE(Restore());
    Look();
    const int w = tiles_.width(), h = tiles_.height();
    const CPoint seed{int(w * band.fx), int(h * band.fy)};
    const Region* first = RegionNear(seed);
    ASSERT_NE(first, nullptr);
    const CPoint from = first->Centre();
    const Region* last = RegionNear({from.x + band.across * zoom, from.y + band.down * zoom});
    ASSERT_NE(last, nullptr);
    const CPoint to = last->Centre();
    Drag(from, to);
    std::vector<CPoint> held{from, to};
    if (then == Then::HandleMirror) {
        // Handle 2, the lower right corner, as drawn: the handles' fill pixel
        // furthest down and right; let go one tile further out.
        Look();
        CPoint grip{-1, -1};
        for (int y = 0; y < shot_.height(); ++y)
            for (int x = 0; x < shot_.width(); ++x)
                if (PixelAt(shot_, {x, y}) == kHandleFill && x + y > grip.x + grip.y) grip = {x, y};
        ASSERT_GE(grip.x, 0) << "no handle drawn";
        const Region* target = RegionNear({grip.x + zoom, grip.y + zoom});
        ASSERT_NE(target, nullptr);
        held = {from, target->Centre()};
        Drag(grip, held.back());
    }
    // Copied, the band shows its outline alone.
    Run(C::EditCopy);
    Look();
    // The band holds the tiles pressed and let go on.
    for (CPoint p : held) {
        const int k = labels_[size_t(p.y) * w + p.x];
        ASSERT_GE(k, 0);
        EXPECT_TRUE(Inside(regions_[size_t(k)]))
            << "the band does not hold the tile at (" << p.x << ", " << p.y << ")";
    }
    Grid grid;
    ASSERT_TRUE(InsideGrid(grid));
    const auto copied = ColoursOf(grid);
    switch (then) {
        case Then::MirrorAcross:
        case Then::HandleMirror:
            Run(C::MirrorHorizontal);
            EXPECT_TRUE(Shows(grid, Reversed(copied, true)));
            break;
        case Then::MirrorDown:
            Run(C::MirrorVertical);
            EXPECT_TRUE(Shows(grid, Reversed(copied, false)));
            break;
        case Then::MovePaste:
        case Then::KeysPaste: {
            if (then == Then::MovePaste) {
                // Dragged by its first tile three tiles across and two down.
                const CPoint grab = grid.front().front()->Centre();
                const Region* onto = RegionNear({grab.x + 3 * zoom, grab.y + 2 * zoom});
                ASSERT_NE(onto, nullptr);
                Drag(grab, onto->Centre());
            } else {
                for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) Key(key);
            }
            Look();
            Grid target;
            ASSERT_TRUE(InsideGrid(target));
            ASSERT_EQ(target.size(), grid.size());
            ASSERT_EQ(target.front().size(), grid.front().size());
            EXPECT_NE(ColoursOf(target), copied) << "the band did not move";
            Run(C::EditPaste);
            EXPECT_TRUE(Shows(target, copied));
            break;
        }
        case Then::ZoomMirror: {
            Run(C::ZoomIn);
            Look();
            Grid zoomed;
            ASSERT_TRUE(InsideGrid(zoomed));
            EXPECT_EQ(ColoursOf(zoomed), copied) << "the band did not stay on its tiles";
            Run(C::MirrorHorizontal);
            EXPECT_TRUE(Shows(zoomed, Reversed(copied, true)));
            break;
        }
        case Then::ScrollMirror: {
            View().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            View().verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            Look();
            Grid scrolledGrid;
            ASSERT_TRUE(InsideGrid(scrolledGrid));
            EXPECT_EQ(ColoursOf(scrolledGrid), copied) << "the band did not stay on its tiles";
            Run(C::MirrorVertical);
            EXPECT_TRUE(Shows(scrolledGrid, Reversed(ColoursOf(scrolledGrid), false)));
            break;
        }
    }
}

TEST_P(BandTableTest, CommandsActOnTheTilesInsideTheBand) {
    const PavingPattern pattern = GetParam();
    // Under the sanitizers one case in five, every sequence and zoom still among them.
    TableSample sample(5);
    std::set<std::string> sequencesRun;
    for (int zoom : {2, 3, 12, 30})
        for (bool scrolled : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(OpenDesign(pattern, zoom, scrolled));
            for (const BandCase& band : kBands)
                for (const SequenceCase& sequence : kSequences) {
                    // Zoomed in from 2, the band's tiles leave the view on the right.
                    if (sequence.then == Then::ZoomMirror && zoom == 2) continue;
                    if (!sample.Takes()) continue;
                    sequencesRun.insert(sequence.name);
                    SCOPED_TRACE(testing::Message()
                                 << "zoom " << zoom << (scrolled ? ", scrolled" : "") << ", band "
                                 << band.across << " x " << band.down << ", " << sequence.name);
                    RunCase(zoom, band, sequence.then);
                }
        }
    EXPECT_EQ(sequencesRun.size(), std::size(kSequences));
}

INSTANTIATE_TEST_SUITE_P(, BandTableTest, ::testing::ValuesIn(kEveryPattern), PatternTestName());

}  // namespace
