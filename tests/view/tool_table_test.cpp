// Every editing tool changes what the view draws under the pointer, in every paving pattern, at
// the small and the large zooms, scrolled or not. The design gives neighbouring tiles colours
// of their own; the tile under the pointer is read from the grabbed view, the clicks go to the
// main window's view as mouse events, and what changed is read from the view again.
#include "view_picture_regions.h"
#include "view_tools_support.h"

#include "document/dialogs/blend_dialogs.h"
#include "document/dialogs/colour_choice.h"
#include "platform/grid/grid_cell.h"
#include "platform/grid/grid_ctrl.h"
#include "support/pattern_names.h"
#include "support/table_sample.h"
#include "support/test_folders.h"

#include <QScrollBar>

#include <map>
#include <set>
#include <string>

namespace {

namespace C = CommandId;

constexpr int kDesignColours = 30;
// Neighbouring tiles differ: colour (column mod 5) + 5 (row mod 6).
int ColourOf(int column, int row) {
    return column % 5 + 5 * (row % 6);
}
// Designs with marked ends give their last row and their last column colours of their own.
constexpr int kLastRowColour = kDesignColours;
constexpr int kLastColumnColour = kDesignColours + 5;
constexpr int kMarkedDesignColours = kDesignColours + 10;
// No channel 0 or 255 (the scale patterns' ink tests), none of the drawing's greys.
PaletteEntry DesignColour(int i) {
    return {uint8_t(30 + 5 * i), uint8_t(40 + (i * 71) % 140), uint8_t(35 + (i * 53) % 140), 0};
}
constexpr QRgb kPaint = 0xB15B3D;  // tile colour 0: fill, cuts, eraser, stamp, recolour
constexpr QRgb kBlend = 0xB23D97;  // tile colour 1: the one colour of the blend
constexpr QRgb kBackground = 0xFFFFFF;
constexpr QRgb kOutside = 0xC4C4C4;
constexpr QRgb kScaleGround = 0xFEFEFE;

enum class Check {
    Region,       // the tile's area takes the colour
    Recolour,     // every area of the tile's colour takes the colour
    Remove,       // the tile's area shows the background; a second click brings it back
    CutWhole,     // the tile's area takes the colour (tiles inside the design only)
    Cut,          // part of the tile's area takes the colour, nothing else changes
    EraserPress,  // the tile and some of its neighbours take the colour
    EraserNudge,  // a move of one pixel on the tile paints nothing the press did not
    EraserDrag,   // a move onto a tile two columns on paints that tile
    Stamp,        // a one-tile stamp covers the tile's area
};

struct ToolCase {
    const char* name;
    int command;
    Check check;
};

const ToolCase kTools[] = {
    {"fill", C::ToolFill, Check::Region},
    {"blend", C::ToolBlend, Check::Region},
    {"remove/restore", C::ToolRemoveRestore, Check::Remove},
    {"cut whole", C::ToolCutWhole, Check::CutWhole},
    {"cut halves", C::ToolCutHalves, Check::Cut},
    {"cut diagonal", C::ToolCutDiagonal, Check::Cut},
    {"cut quarters", C::ToolCutQuarters, Check::Cut},
    {"cut triangles", C::ToolCutTriangles, Check::Cut},
    {"recolour", C::ToolRecolour, Check::Recolour},
    {"eraser press", C::ToolEraser, Check::EraserPress},
    {"eraser nudge", C::ToolEraser, Check::EraserNudge},
    {"eraser drag", C::ToolEraser, Check::EraserDrag},
    {"text stamp", 0, Check::Stamp},
};

// A tile as the picture shows it: its drawn area and the points clicked on it.
struct Target {
    PixelSet area;
    std::vector<CPoint> points;
    bool inner;  // away from the view's edges and from the design's border
};

class ToolTableTest : public ViewToolsTest, public ::testing::WithParamInterface<PavingPattern> {
  protected:
    // The design, 900 / zoom + 10 columns wide and 1400 / zoom + 12 rows high unless `rows`
    // says. With marked ends its last row takes colours 30 + column mod 5 and its last column
    // 35 + row mod 5.
    void OpenDesign(PavingPattern pattern, int zoom, int rows = 0, bool markedEnds = false) {
        session = std::make_unique<PavelorSession>();
        CPavelorDoc& d = Doc();
        const int columns = 900 / zoom + 10;
        if (rows <= 0) rows = 1400 / zoom + 12;
        colourIndex_.clear();
        designColours_ = markedEnds ? kMarkedDesignColours : kDesignColours;
        std::vector<PaletteEntry> colours;
        for (int i = 0; i < designColours_; ++i) {
            colours.push_back(DesignColour(i));
            colourIndex_[RgbOf(DesignColour(i))] = i;
        }
        ASSERT_EQ(int(colourIndex_.size()), designColours_);
        const auto colourOf = [&](int c, int r) {
            if (markedEnds && r == rows - 1) return kLastRowColour + c % 5;
            if (markedEnds && c == columns - 1) return kLastColumnColour + r % 5;
            return ColourOf(c, r);
        };
        BuildWholeTiles(pattern, columns, rows, colourOf, colours);
        saved_.Create(0, 4 * columns, 4 * rows);
        d.designRaster.CopyCellsTo(saved_);
        savedPalette_ = d.designPalette.colours;
        d.tileColourCount = 4;
        const QRgb tiles[] = {kPaint, kBlend, 0x3DB15B, 0x5B3DB1};
        for (int i = 0; i < d.tileColourCount; ++i) {
            d.tilePalette.colours[size_t(i)] = {uint8_t(qRed(tiles[i])), uint8_t(qGreen(tiles[i])),
                                                uint8_t(qBlue(tiles[i])), 0};
            d.tilePalette.references[size_t(i)] = QStringLiteral("T%1").arg(i);
        }
        ShowWindowOn(pattern, zoom);
        // The tile palette bar the tools take their colour from is up before the first picture.
        Frame().ShowTilePalette();
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
    }
    // Scrolled as the user does, with the bars' arrows: an odd number of rows.
    void Scroll(int columns, int rows) {
        for (int i = 0; i < columns; ++i)
            View().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        for (int i = 0; i < rows; ++i)
            View().verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(View().firstColumn, columns);
        ASSERT_EQ(View().firstRow, rows);
    }
    // The design and its colours as they were opened, the tools off.
    void Restore() {
        CPavelorDoc& d = Doc();
        saved_.CopyCellsTo(d.designRaster);
        saved_.CopyCellsTo(d.undoRaster);
        d.designPalette.colours = savedPalette_;
        d.designColourCount = designColours_;
        ASSERT_TRUE(Frame().RunCommand(C::ToolNone));
        Frame().RefreshViews();
    }
    QImage Shot() {
        return View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QRgb RgbOf(const PaletteEntry& e) { return qRgb(e.red, e.green, e.blue) & 0xFFFFFF; }
    bool IsTile(QRgb rgb) const { return colourIndex_.count(rgb) != 0; }

    // The tile drawn at the view's centre (or the nearest one), and the first two tiles met
    // down the view's left edge from its middle, which a shifted row may cut off.
    std::vector<Target> Targets(const QImage& picture) {
        std::vector<Target> targets;
        const auto add = [&](CPoint seed, bool allPoints) {
            for (const Target& t : targets)
                if (t.area.Has(seed.x, seed.y)) return false;
            Target t{Component(picture, seed), {}, false};
            t.inner = !Touches(picture, t.area, {kBackground, kOutside, kScaleGround});
            t.points = ClickPoints(t.area);
            if (!allPoints) t.points.resize(1);
            targets.push_back(std::move(t));
            return true;
        };
        const int w = picture.width(), h = picture.height();
        for (int d = 0; d < 40 && targets.empty(); ++d)
            if (IsTile(PixelAt(picture, {w / 2 + d, h / 2}))) add({w / 2 + d, h / 2}, true);
        int edge = 0;
        for (int y = h / 2; y < h && edge < 2; ++y)
            if (IsTile(PixelAt(picture, {0, y})) && add({0, y}, false)) ++edge;
        return targets;
    }

    // Arms the tool with its colour and works it at p as the user does.
    void Work(const ToolCase& tool, CPoint p, CPoint to) {
        if (tool.check == Check::Stamp) {
            Doc().textMask.Create(0, 1, 1);
            Doc().textMask.SetByte(0, 0, 1);
            Doc().Tool(EditTool::TextStamp) = 1;
        } else {
            Tool(tool.command);
        }
        ChooseTileColour(0);
        if (tool.check == Check::Stamp) Move(p, false);
        Press(p);
        if (tool.check == Check::EraserNudge || tool.check == Check::EraserDrag) Move(to);
        Release(to);
    }

    // The blend takes tile colour 1 alone; every other dialog is answered with OK.
    void ScriptBlendDialogs() {
        SetDialogScript([this](CDialog& dialog) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&dialog)) messages.push_back(box->message);
            if (auto* choice = dynamic_cast<CSelCouleurs*>(&dialog)) {
                choice->OnSelectNone();
                dynamic_cast<CGridCellCheck*>(choice->grid->GetCell(2, 1))->SetCheck(true);
            } else if (auto* table = dynamic_cast<CMelange*>(&dialog)) {
                for (int step = 1; step < table->grid->GetRowCount(); ++step)
                    table->grid->SetItemText(step, 1, QStringLiteral("100"));
                return table->Accept() ? IDOK : IDCANCEL;
            }
            return IDOK;
        });
    }

    // What the tool did at p, judged from the pictures before and after.
    ::testing::AssertionResult Judge(const ToolCase& tool, const QImage& before, const Target& t,
                                     CPoint p) {
        const int zoom = Doc().zoom;
        const QRgb colour = PixelAt(before, p);
        CPoint to = p;
        if (tool.check == Check::EraserNudge) {
            const CPoint near[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
            for (const CPoint& q : near)
                if (t.area.Has(q.x, q.y)) to = q;
            if (to.x == p.x && to.y == p.y) return ::testing::AssertionSuccess();
        }
        if (tool.check == Check::EraserDrag) {
            to = {p.x + 2 * zoom, p.y};
            if (to.x >= before.width() || !IsTile(PixelAt(before, to)))
                return ::testing::AssertionSuccess();
        }
        Work(tool, p, to);
        const QImage after = Shot();
        const PixelSet changed = Difference(before, after);
        const PixelSet& area = t.area;
        auto fail = [&](const char* what) {
            Keep(before, after);
            return ::testing::AssertionFailure()
                   << what << ": " << changed.count << " pixels changed, the tile has "
                   << area.count << "; at (" << p.x << ", " << p.y << ")";
        };
        switch (tool.check) {
        case Check::Region: {
            const QRgb paint = tool.command == C::ToolBlend ? kBlend : kPaint;
            if (!(changed == area) || !AllShow(after, changed, paint))
                return fail("not exactly the tile under the pointer took the colour");
            break;
        }
        case Check::Recolour: {
            const PixelSet all = PixelsOf(before, colour);
            if (!(changed == all) || !AllShow(after, changed, kPaint))
                return fail("not exactly the areas of the colour clicked were recoloured");
            break;
        }
        case Check::Remove: {
            if (!AllShow(after, changed, kBackground)) return fail("a change shows no background");
            if (t.inner && !area.Within(changed)) return fail("the tile was not taken out");
            // Beside it only parts of other tiles change (an absent scale lets no scale below
            // cover its place); no other tile is taken out whole.
            for (int y = 0; y < changed.height; ++y)
                for (int x = 0; x < changed.width; ++x)
                    if (changed.Has(x, y) && !area.Has(x, y) &&
                        Component(before, {x, y}).Within(changed))
                        return fail("another tile was taken out");
            Press(p);
            Release(p);
            if (!(Difference(before, Shot()).count == 0)) return fail("a second click did not restore");
            break;
        }
        case Check::CutWhole:
            if (t.inner && (!(changed == area) || !AllShow(after, changed, kPaint)))
                return fail("not exactly the tile under the pointer was cut");
            break;
        case Check::Cut:
            if (t.inner && (changed.count == 0 || !changed.Within(area) ||
                            !AllShow(after, changed, kPaint)))
                return fail("the cut changed another tile than the one under the pointer");
            break;
        case Check::EraserPress: {
            if (!t.inner) break;
            // The tiles around it in the rows above and below, up to half a tile further out
            // on the shifted rows.
            const int n = 2 * zoom + 1;
            const QRect near = area.Bounds().adjusted(-n, -n, n, n);
            if (!area.Within(changed) || !AllShow(after, changed, kPaint) ||
                !near.contains(changed.Bounds()))
                return fail("the eraser did not paint around the tile under the pointer");
            break;
        }
        case Check::EraserNudge: {
            if (!t.inner) break;
            Restore();
            Work({"eraser", C::ToolEraser, Check::EraserPress}, p, p);
            if (!(Difference(after, Shot()).count == 0))
                return fail("a one-pixel move painted what the press did not");
            break;
        }
        case Check::EraserDrag: {
            const PixelSet next = Component(before, to);
            if (t.inner && !Touches(before, next, {kBackground, kOutside, kScaleGround}) &&
                !AllShow(after, next, kPaint))
                return fail("the drag did not paint the tile it moved onto");
            break;
        }
        case Check::Stamp:
            if (t.inner && (!(changed == area) || !AllShow(after, changed, kPaint)))
                return fail("the stamp did not land on the tile under the pointer");
            break;
        }
        return ::testing::AssertionSuccess();
    }

    // The first failing pictures of a test, beside the build's binaries.
    void Keep(const QImage& before, const QImage& after) {
        if (kept_) return;
        kept_ = true;
        const QString name = QStringLiteral("/../tool_table_%1_").arg(int(Doc().pavingPattern));
        before.save(TestBinFolder() + name + "expected.png");
        after.save(TestBinFolder() + name + "actual.png");
    }

    CTileRaster saved_;
    PaletteTable savedPalette_{};
    int designColours_ = kDesignColours;
    std::map<QRgb, int> colourIndex_;
    bool kept_ = false;
};

TEST_P(ToolTableTest, EveryToolChangesTheTileUnderThePointer) {
    const PavingPattern pattern = GetParam();
    ScriptBlendDialogs();
    // Under the sanitizers one click in seven, every tool and zoom still among them.
    TableSample sample(7);
    std::set<std::string> toolsRun;
    for (int zoom : {2, 3, 12, 30})
        for (bool scrolled : {false, true}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (scrolled ? ", scrolled" : ""));
            OpenDesign(pattern, zoom);
            if (scrolled) {
                ASSERT_NO_FATAL_FAILURE(Scroll(2, 3));
            }
            const QImage before = Shot();
            const std::vector<Target> targets = Targets(before);
            ASSERT_FALSE(targets.empty());
            for (const ToolCase& tool : kTools)
                for (const Target& target : targets)
                    for (const CPoint& p : target.points) {
                        if (!sample.Takes()) continue;
                        toolsRun.insert(tool.name);
                        ASSERT_NO_FATAL_FAILURE(Restore());
                        ASSERT_EQ(Difference(before, Shot()).count, 0);
                        EXPECT_TRUE(Judge(tool, before, target, p)) << tool.name;
                    }
            EXPECT_TRUE(messages.empty());
        }
    EXPECT_EQ(toolsRun.size(), std::size(kTools));
}

// The first band of a scrolled view shows both rows of its pair of triangle rows: no
// background between the triangles of its middle.
TEST_P(ToolTableTest, AScrolledViewDrawsItsFirstRowsWhole) {
    for (int zoom : {12, 30})
        for (int rows : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", " << rows << " rows down");
            OpenDesign(GetParam(), zoom);
            ASSERT_NO_FATAL_FAILURE(Scroll(1, rows));
            const QImage shot = Shot();
            int background = 0;
            for (int y = 0; y < zoom / 2; ++y)
                for (int x = 2 * zoom; x < shot.width() - 2 * zoom; ++x)
                    background += PixelAt(shot, {x, y}) == kBackground;
            EXPECT_EQ(background, 0);
            if (background) Keep(shot, shot);
        }
}

// The bounds of the pixels of colours first .. first + 4 (a marked last row or column).
QRect BoundsOfColours(const QImage& picture, int first) {
    QRect bounds;
    for (int k = first; k < first + 5; ++k) {
        const PaletteEntry e = DesignColour(k);
        bounds |= PixelsOf(picture, qRgb(e.red, e.green, e.blue) & 0xFFFFFF).Bounds();
    }
    return bounds;
}

// The bounds of what a picture shows of the design: every pixel but the outside's.
QRect DesignBounds(const QImage& picture) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (PixelAt(picture, {x, y}) != kOutside) {
                if (left < 0) left = x;
                right = x;
            }
        if (left >= 0) bounds |= QRect(left, y, right - left + 1, 1);
    }
    return bounds;
}

// Scrolled to the end with the bars, as the user does, the view shows the design's last row
// and last column as a window that holds the whole design shows them: the two pictures are the
// same wherever they overlap (below the scrolled view's first rows, where the rows above are
// not drawn), the design's right and bottom edges are in sight, and no background shows
// between the tiles.
TEST_P(ToolTableTest, AViewScrolledToTheEndDrawsTheLastRowAndColumnWhole) {
    // Under the sanitizers two zooms of the four, the other two in the next pattern.
    TableSample sample(2);
    if (int(GetParam()) % 2 != 0) sample.Takes();
    for (int zoom : {2, 3, 12, 30}) {
        if (!sample.Takes()) continue;
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        OpenDesign(GetParam(), zoom, 1200 / zoom + 12, true);
        Frame().resize(1400, 1900);
        QCoreApplication::sendPostedEvents();
        ASSERT_FALSE(View().verticalScrollBar()->isVisible());
        ASSERT_FALSE(View().horizontalScrollBar()->isVisible());
        const QImage whole = Shot();
        // The design ends inside the large window, away from its edges.
        const QRect design = DesignBounds(whole);
        ASSERT_LT(design.bottom(), whole.height() - zoom);
        ASSERT_LT(design.right(), whole.width() - zoom);

        Frame().resize(900, 700);
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(View().verticalScrollBar()->isVisible());
        ASSERT_TRUE(View().horizontalScrollBar()->isVisible());
        View().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        View().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        const QImage end = Shot();
        // The view's place in the large window, from where the design ends in each: where the
        // view does not reach the end, no place makes the two alike.
        const QRect seen = DesignBounds(end);
        const int dx = design.right() - seen.right();
        const int dy = design.bottom() - seen.bottom();
        ASSERT_GE(dx, 0);
        ASSERT_GE(dy, 0);
        ASSERT_LE(dx + end.width(), whole.width());
        ASSERT_LE(dy + end.height(), whole.height());
        // Where the large window shows the last row or column (at the smallest zooms the
        // rows beside may cover it), the view does too.
        EXPECT_EQ(BoundsOfColours(whole, kLastRowColour).isEmpty(),
                  BoundsOfColours(end, kLastRowColour).isEmpty());
        EXPECT_EQ(BoundsOfColours(whole, kLastColumnColour).isEmpty(),
                  BoundsOfColours(end, kLastColumnColour).isEmpty());
        int differ = 0, between = 0;
        QRect differing;
        for (int y = 0; y < end.height(); ++y)
            for (int x = 0; x < end.width(); ++x) {
                const QRgb shown = PixelAt(end, {x, y});
                if (shown == kBackground || shown == kScaleGround) ++between;
                if (y >= 2 * zoom && shown != PixelAt(whole, {x + dx, y + dy})) {
                    ++differ;
                    differing |= QRect(x, y, 1, 1);
                }
            }
        EXPECT_EQ(differ, 0) << "pixels unlike the whole design's within x " << differing.left()
                             << ".." << differing.right() << ", y " << differing.top() << ".."
                             << differing.bottom();
        EXPECT_EQ(between, 0) << "background between the tiles";
        if (differ || between) Keep(whole.copy(dx, dy, end.width(), end.height()), end);
    }
}

// Three tiles of a marked last row or column as the picture shows them (the drawn areas of its
// colours nearest the middle of the picture), each with its click points. A tile's area lies
// within two tiles of the first pixel met of it (its top row).
std::vector<Target> EndTiles(const QImage& picture, int firstColour, int zoom) {
    PixelSet seen(picture.width(), picture.height());
    std::vector<QRgb> colours;
    for (int k = firstColour; k < firstColour + 5; ++k) {
        const PaletteEntry e = DesignColour(k);
        colours.push_back(qRgb(e.red, e.green, e.blue) & 0xFFFFFF);
    }
    const QPoint middle(picture.width() / 2, picture.height() / 2);
    std::vector<std::pair<long, PixelSet>> found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = PixelAt(picture, {x, y});
            if (seen.Has(x, y) || std::find(colours.begin(), colours.end(), c) == colours.end())
                continue;
            PixelSet area = Component(picture, {x, y});
            long sx = 0, sy = 0;
            for (int v = y; v < std::min(y + 2 * zoom, area.height); ++v)
                for (int u = std::max(x - 2 * zoom, 0); u < std::min(x + 2 * zoom, area.width);
                     ++u)
                    if (area.Has(u, v)) {
                        seen.Add(u, v);
                        sx += u;
                        sy += v;
                    }
            const long d = std::abs(sx / area.count - middle.x()) +
                           std::abs(sy / area.count - middle.y());
            found.emplace_back(d, std::move(area));
        }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Target> tiles;
    for (size_t i = 0; i < found.size() && i < 3; ++i) {
        Target t{std::move(found[i].second), {}, false};
        t.points = ClickPoints(t.area);
        tiles.push_back(std::move(t));
    }
    return tiles;
}

// Scrolled to the end, every cut of a tile of the last row or the last column paints the piece
// under the pointer: the pixel clicked shows the colour, and nothing beyond the tile's drawn
// area changes (a border rule that drew the lower half of a last-row tile as the outside made
// the cut vanish where the last row is laid whole).
TEST_P(ToolTableTest, CutsInTheLastRowAndColumnPaintThePieceUnderThePointer) {
    const ToolCase cuts[] = {{"cut whole", C::ToolCutWhole, Check::CutWhole},
                             {"cut halves", C::ToolCutHalves, Check::Cut},
                             {"cut diagonal", C::ToolCutDiagonal, Check::Cut},
                             {"cut quarters", C::ToolCutQuarters, Check::Cut},
                             {"cut triangles", C::ToolCutTriangles, Check::Cut}};
    // Under the sanitizers one click in seven, every cut still among them.
    TableSample sample(7);
    for (int zoom : {12, 30}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        OpenDesign(GetParam(), zoom, 1200 / zoom + 12, true);
        View().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        View().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        const QImage before = Shot();
        std::vector<Target> targets = EndTiles(before, kLastRowColour, zoom);
        std::vector<Target> column = EndTiles(before, kLastColumnColour, zoom);
        ASSERT_EQ(targets.size(), 3u);
        ASSERT_FALSE(column.empty());
        for (Target& t : column) targets.push_back(std::move(t));
        for (const ToolCase& cut : cuts)
            for (const Target& target : targets)
                for (const CPoint& p : target.points) {
                    if (!sample.Takes()) continue;
                    ASSERT_NO_FATAL_FAILURE(Restore());
                    Work(cut, p, p);
                    const QImage after = Shot();
                    const PixelSet changed = Difference(before, after);
                    const bool right = PixelAt(after, p) == kPaint && changed.Within(target.area) &&
                                       AllShow(after, changed, kPaint);
                    EXPECT_TRUE(right)
                        << cut.name << " at (" << p.x << ", " << p.y << "): " << changed.count
                        << " pixels changed of the tile's " << target.area.count;
                    if (!right) Keep(before, after);
                }
    }
}

// A view scrolled on shows what it showed further up or to the left: the rows at its bottom
// edge and the columns at its right edge are drawn as they are drawn inside the view (where
// the next row would cover them, no gap of background; symbols whole), in colours and with
// symbols.
TEST_P(ToolTableTest, TheEdgesOfAScrolledViewShowWhatItsMiddleShows) {
    // The offset of b in a at which the middle of the two pictures is alike, searched along x
    // or y up to three tiles; -1 for none.
    const auto offset = [](const QImage& a, const QImage& b, bool vertical, int zoom) {
        for (int d = 1; d <= 3 * zoom; ++d) {
            bool alike = true;
            for (int v = a.height() / 3; alike && v < 2 * a.height() / 3; ++v)
                for (int u = a.width() / 3; alike && u < 2 * a.width() / 3; ++u)
                    alike = PixelAt(a, {u, v}) ==
                            PixelAt(b, {vertical ? u : u - d, vertical ? v - d : v});
            if (alike) return d;
        }
        return -1;
    };
    for (int zoom : {12, 30})
        for (const SymbolDisplay display :
             {SymbolDisplay::Colours, SymbolDisplay::ColoursAndSymbols}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " display " << int(display));
            OpenDesign(GetParam(), zoom);
            Doc().settings.affichage = int(display);
            Doc().symbolImagesStale = 1;
            Frame().RefreshViews();
            ASSERT_NO_FATAL_FAILURE(Scroll(2, 3));
            const QImage a = Shot();
            for (const bool vertical : {true, false}) {
                // Two rows (columns) on, a shifted row (column) stays where it was.
                QScrollBar* bar =
                    vertical ? View().verticalScrollBar() : View().horizontalScrollBar();
                for (int i = 0; i < 2; ++i)
                    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                const QImage b = Shot();
                for (int i = 0; i < 2; ++i)
                    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
                const int d = offset(a, b, vertical, zoom);
                ASSERT_GT(d, 0) << (vertical ? "rows" : "columns");
                // The last 2 zoom rows (columns) of a, against b's.
                int differ = 0;
                for (int v = vertical ? a.height() - 2 * zoom : 0; v < a.height(); ++v)
                    for (int u = vertical ? 0 : a.width() - 2 * zoom; u < a.width(); ++u)
                        differ += PixelAt(a, {u, v}) !=
                                  PixelAt(b, {vertical ? u : u - d, vertical ? v - d : v});
                EXPECT_EQ(differ, 0) << (vertical ? "the bottom edge" : "the right edge");
                if (differ) Keep(b, a);
            }
        }
}

// A fill in Hexagons, before and after, in the build folder to be looked at.
class ToolPictureTest : public ToolTableTest {};

TEST_F(ToolPictureTest, AFillInHexagonsIsPicturedBeforeAndAfter) {
    OpenDesign(PavingPattern::Hexagons, 30);
    ASSERT_NO_FATAL_FAILURE(Scroll(2, 3));
    const QImage before = Shot();
    const std::vector<Target> targets = Targets(before);
    ASSERT_FALSE(targets.empty());
    const Target& t = targets.front();
    Tool(C::ToolFill);
    ChooseTileColour(0);
    Click(t.points.front());
    const QImage after = Shot();
    const QString folder = TestBinFolder() + "/../";
    EXPECT_TRUE(before.save(folder + "tool_fill_hexagons_before.png"));
    EXPECT_TRUE(after.save(folder + "tool_fill_hexagons_after.png"));
    EXPECT_TRUE(Difference(before, after) == t.area);
    EXPECT_TRUE(AllShow(after, t.area, kPaint));
}

INSTANTIATE_TEST_SUITE_P(, ToolTableTest,
                         ::testing::ValuesIn(kEveryPattern), PatternTestName());

}  // namespace
