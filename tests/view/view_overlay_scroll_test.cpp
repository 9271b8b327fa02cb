// What the view draws over the tiles, the selection band and the plate outlines, stays on its
// tiles while the view scrolls through its bars, in every paving pattern: scrolled, each is
// where the tiles it lay on were taken, pixel for pixel. The tiles' move is read from the
// pictures of the view, the overlays from the pixels they change.
#include "view_tools_support.h"

#include "support/test_folders.h"

#include <QImage>
#include <QScrollBar>

#include <optional>
#include <string>

namespace {

namespace C = CommandId;

// A design whose colours repeat only every 36 columns and 36 rows.
std::vector<std::string> Varied(int columns, int rows) {
    std::vector<std::string> picture(size_t(rows), std::string(size_t(columns), '0'));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int k = (c * 7 + r * 11) % 36;
            picture[size_t(r)][size_t(c)] = char(k < 10 ? '0' + k : 'a' + k - 10);
        }
    return picture;
}

struct Shift {
    int dx = 0;
    int dy = 0;
};

// The pixels where two pictures of the same size differ.
std::vector<bool> Differences(const QImage& a, const QImage& b) {
    std::vector<bool> mask(size_t(a.width()) * a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            mask[size_t(y) * a.width() + x] = a.pixel(x, y) != b.pixel(x, y);
    return mask;
}

class ViewOverlayScrollTest : public ViewToolsTest {
  protected:
    QImage Picture() {
        return View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The picture without the overlay being followed: the band is drawn only while the
    // selection tool is on, the plates only while they are shown.
    QImage PictureWithout(bool band) {
        CPavelorDoc& d = Doc();
        int32_t& flag = band ? d.Tool(EditTool::Selection) : d.platesShown;
        const int32_t kept = flag;
        flag = 0;
        const QImage picture = Picture();
        flag = kept;
        return picture;
    }
    // How far the tiles moved from `before` to `after`: after(x, y) = before(x + dx, y + dy)
    // wherever both are in the view, for the one move along the bar that was used that is no
    // more than 4 tiles (the design repeats itself only farther away).
    std::optional<Shift> TilesMoved(const QImage& before, const QImage& after, bool sideways) {
        const int limit = 4 * Doc().zoom;
        std::optional<Shift> found;
        for (int d = -limit; d <= limit; ++d) {
            const Shift s = sideways ? Shift{d, 0} : Shift{0, d};
            if (Translated(before, after, s)) {
                if (found) return std::nullopt;  // not a single move
                found = s;
            }
        }
        return found;
    }
    bool Translated(const QImage& before, const QImage& after, Shift s) {
        const int w = after.width() - Margin(), h = after.height() - Margin();
        for (int y = std::max(0, -s.dy); y < std::min(h, h - s.dy); ++y)
            for (int x = std::max(0, -s.dx); x < std::min(w, w - s.dx); ++x)
                if (after.pixel(x, y) != before.pixel(x + s.dx, y + s.dy)) return false;
        return true;
    }
    // The view's last pixel rows and columns hold tiles cut by its edges, and the last row
    // takes the joint's colour in some patterns: they are left out of the comparisons.
    int Margin() { return 2 * Doc().zoom; }
    // Where the overlay lies now compared with where it lay at the start, moved by the
    // tiles' shift: the pixels that disagree, and how many of the overlay's pixels were seen
    // where both pictures overlap.
    struct Comparison {
        int disagreeing = 0;
        int seen = 0;
        CPoint first{-1, -1};
    };
    Comparison Compare(const std::vector<bool>& start, const std::vector<bool>& now, int width,
                       int height, Shift s) {
        Comparison c;
        const int w = width - Margin(), h = height - Margin();
        for (int y = std::max(0, -s.dy); y < std::min(h, h - s.dy); ++y)
            for (int x = std::max(0, -s.dx); x < std::min(w, w - s.dx); ++x) {
                const bool was = start[size_t(y + s.dy) * width + x + s.dx];
                const bool is = now[size_t(y) * width + x];
                c.seen += is;
                if (was != is) {
                    if (c.disagreeing++ == 0) c.first = {x, y};
                }
            }
        return c;
    }

    // Scrolls the view through its bars step by step and checks after each step that the
    // overlay (the band, else the plates) lies on the tiles it lay on at the start.
    void ExpectOverlayFollowsTheTiles(bool band, const std::string& name, bool alsoDown) {
        const QImage startPlain = PictureWithout(band);
        const std::vector<bool> start = Differences(Picture(), startPlain);
        const int w = startPlain.width(), h = startPlain.height();
        const struct {
            Qt::Orientation bar;
            QAbstractSlider::SliderAction action;
            int times;
        } steps[] = {
            {Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd, 1},
            {Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd, 2},
            {Qt::Horizontal, QAbstractSlider::SliderSingleStepSub, 1},
            // Two rows at a time: the rows of Triangles pair up in bands.
            {Qt::Vertical, QAbstractSlider::SliderSingleStepAdd, 2},
            {Qt::Horizontal, QAbstractSlider::SliderSingleStepSub, 2},
            {Qt::Vertical, QAbstractSlider::SliderSingleStepSub, 2},
        };
        // The tiles' move since the start, step by step.
        Shift total;
        QImage previous = startPlain;
        int step = 0;
        for (const auto& s : steps) {
            ++step;
            const bool sideways = s.bar == Qt::Horizontal;
            if (!sideways && !alsoDown) continue;
            QScrollBar* bar = sideways ? View().horizontalScrollBar() : View().verticalScrollBar();
            ASSERT_TRUE(bar->isVisible()) << name;
            for (int i = 0; i < s.times; ++i) bar->triggerAction(s.action);
            const QImage plain = PictureWithout(band);
            const std::optional<Shift> moved = TilesMoved(previous, plain, sideways);
            ASSERT_TRUE(moved.has_value()) << name << ", step " << step;
            total.dx += moved->dx;
            total.dy += moved->dy;
            previous = plain;
            const QImage shown = Picture();
            const Comparison c = Compare(start, Differences(shown, plain), w, h, total);
            EXPECT_GT(c.seen, 20) << name << ", step " << step;
            if (c.disagreeing != 0) {
                shown.save(QStringLiteral("%1/../overlay_scroll_%2_%3_%4.png")
                               .arg(TestBinFolder(), QString::fromStdString(name))
                               .arg(band ? "band" : "plates")
                               .arg(step));
                ADD_FAILURE() << name << ", step " << step << ": " << c.disagreeing
                              << " pixels off the tiles, the first at " << c.first.x << ","
                              << c.first.y << " (the tiles moved by " << total.dx << "," << total.dy
                              << ")";
            }
        }
    }
};

struct PatternCase {
    PavingPattern pattern;
    std::string name;
};
const PatternCase kPatterns[] = {
    {PavingPattern::Squares, "squares_"},   {PavingPattern::Squares45, "squares45_"},
    {PavingPattern::Circles, "circles_"},   {PavingPattern::Triangles, "triangles_"},
    {PavingPattern::Hexagons, "hexagons_"}, {PavingPattern::Scales1, "scales1_"},
    {PavingPattern::Scales2, "scales2_"},   {PavingPattern::CrossedJoints, "crossed_joints_"},
};

// The zooms and design sizes of the cases: at zoom 3 the rows of the half-row patterns lie 2
// pixels apart on the screen while the pattern metrics count 1.5, so only the sideways moves
// are compared there.
struct ZoomCase {
    int zoom;
    int columns, rows;
    bool alsoDown;
};
const ZoomCase kZooms[] = {{10, 120, 160, true}, {3, 400, 600, false}};

TEST_F(ViewOverlayScrollTest, TheBandStaysOnItsTiles) {
    for (const ZoomCase& z : kZooms)
        for (const PatternCase& p : kPatterns) {
            SCOPED_TRACE(testing::Message() << p.name << " at zoom " << z.zoom);
            Open(Varied(z.columns, z.rows), p.pattern, z.zoom);
            Tool(C::ToolSelection);
            Press({55, 45});
            Move({150, 90});
            Move({245, 135});
            Release({245, 135});
            ASSERT_FALSE(Doc().selectionShape.rect.IsRectEmpty());
            ExpectOverlayFollowsTheTiles(true, p.name + std::to_string(z.zoom), z.alsoDown);
        }
}

// A plate partly scrolled off the left shows no edge at the view's border.
TEST_F(ViewOverlayScrollTest, ThePlateOutlinesStayOnTheirTiles) {
    for (const ZoomCase& z : kZooms)
        for (const PatternCase& p : kPatterns) {
            SCOPED_TRACE(testing::Message() << p.name << " at zoom " << z.zoom);
            Open(Varied(z.columns, z.rows), p.pattern, z.zoom);
            if (!Doc().platesShown) Tool(C::TogglePlates);
            ASSERT_TRUE(Doc().platesShown);
            ExpectOverlayFollowsTheTiles(false, p.name + std::to_string(z.zoom), z.alsoDown);
        }
}

}  // namespace
