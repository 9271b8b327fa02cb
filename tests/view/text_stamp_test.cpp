// The text tool through the main window, as the user works it: a font chosen in points, a
// line of text, a colour and a click on the view. Every letter of the text leaves its own
// tiles in the design, at the small sizes of the font dialog as at the large ones.
#include "view_picture_regions.h"
#include "view_tools_support.h"

#include "document/dialogs/text_dialogs.h"
#include "document/edit/text_font.h"
#include "support/table_sample.h"
#include "support/test_folders.h"

#include <QImage>
#include <QScrollBar>

#include <string>
#include <vector>

namespace {

namespace C = CommandId;

class TextStampTest : public ViewToolsTest {
  protected:
    // Chooses the font of this family and point size in the font dialog, types the text in
    // the text dialog, picks design colour 1 and clicks the view at p.
    void StampAt(const QString& family, int points, const QString& text, CPoint p) {
        Arm(family, points, text);
        Move(p, false);
        Click(p);
    }
    // The text tool armed with the text in this font, design colour 1 chosen.
    void Arm(const QString& family, int points, const QString& text) {
        Frame().chooseFont = [&](LogFontRecord& font, bool) {
            font = LogFontOfFont(QFont(family, points));
            return true;
        };
        SetDialogScript([&](CDialog& d) {
            if (auto* dialog = dynamic_cast<CTexteDlg*>(&d)) dialog->text = text;
            return IDOK;
        });
        Tool(C::TextTool);
        // Any message box from here on is answered with its one button.
        SetDialogScript([](CDialog&) { return IDOK; });
        Frame().chooseFont = nullptr;
        ChooseDesignColour(1);
    }
    QImage Shot() { return View().viewport()->grab().toImage(); }
    // The tiles the stamp changed, row by row.
    std::vector<std::vector<bool>> Stamped(const std::vector<std::string>& before) {
        const std::vector<std::string> after = PictureOfDesign(Doc().designRaster);
        std::vector<std::vector<bool>> inked(before.size(), std::vector<bool>(before[0].size()));
        for (size_t r = 0; r < before.size(); ++r)
            for (size_t c = 0; c < before[r].size(); ++c) inked[r][c] = after[r][c] != before[r][c];
        return inked;
    }
};

// The groups of inked tiles that touch, corners included.
int Groups(std::vector<std::vector<bool>> inked) {
    int groups = 0;
    const int rows = int(inked.size());
    const int columns = rows ? int(inked[0].size()) : 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!inked[size_t(r)][size_t(c)]) continue;
            ++groups;
            std::vector<std::pair<int, int>> open{{c, r}};
            inked[size_t(r)][size_t(c)] = false;
            while (!open.empty()) {
                const auto [x, y] = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= columns || ny >= rows ||
                            !inked[size_t(ny)][size_t(nx)])
                            continue;
                        inked[size_t(ny)][size_t(nx)] = false;
                        open.emplace_back(nx, ny);
                    }
            }
        }
    return groups;
}

int Count(const std::vector<std::vector<bool>>& inked) {
    int n = 0;
    for (const auto& row : inked)
        for (bool on : row) n += on;
    return n;
}

TEST_F(TextStampTest, EveryLetterLeavesItsOwnTilesAtEverySize) {
    // Colour 0 and, in a corner, colour 1, which the stamp writes.
    std::vector<std::string> blank(50, std::string(160, '0'));
    blank[49][159] = '1';
    const QString family = QStringLiteral("Sans Serif");
    struct Case {
        const char* text;
        int letters;
        int fromPoints;  // letters drawn apart at this size and above
    };
    // Side by side, the letters of "CHAT" touch at the smallest sizes; spaced out they do not.
    const Case texts[] = {{"I I", 2, 0}, {"C H A T", 4, 0}, {"A B", 2, 0}, {"CHAT", 4, 12}};
    for (int points : {8, 9, 12, 24}) {
        for (const Case& k : texts) {
            if (points < k.fromPoints) continue;
            SCOPED_TRACE(testing::Message() << k.text << " at " << points << " pt");
            Open(blank, PavingPattern::Squares, 4);
            StampAt(family, points, QString::fromLatin1(k.text), {320, 100});
            const std::vector<std::vector<bool>> inked = Stamped(blank);
            EXPECT_EQ(Groups(inked), k.letters);
            // Each letter is a stroke of several tiles, not a dot.
            EXPECT_GE(Count(inked), 5 * k.letters);
            if (points == 9 && k.letters == 4) {  // "C H A T"
                const QImage shot = View().viewport()->grab().toImage();
                EXPECT_TRUE(shot.save(TestBinFolder() + "/../text_stamp_9pt.png"));
            }
        }
    }
}

// The stamp inks the tiles its footprint showed: in every pattern, scrolled or not, wherever
// in a tile the pointer rests, the letters land where they lie in the footprint drawn for them
// (their first and last inked rows and columns of the text's cells, scaled to the footprint),
// less than a tile away as the stamp snaps to whole tiles; across, a tile and a half, as rows
// shifted by half a tile start half a tile apart.
TEST_F(TextStampTest, TheStampLandsWhereItsFootprintShowedIt) {
    std::vector<std::string> blank(90, std::string(70, '0'));
    blank[89][69] = '1';
    // A block at 10 points: 10 x 18 cells, even counts, which the footprint spans whole.
    const QString block = QString::fromUtf8("\xE2\x96\x88");
    // Under the sanitizers one stamp in eleven.
    TableSample sample(11);
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern)
        for (int zoom : {12, 30})
            for (int scroll : {0, 3})
                for (int i = 0; i < 9; ++i) {
                    if (!sample.Takes()) continue;
                    const CPoint p{400 + zoom * (i % 3) / 3, 300 + zoom * (i / 3) / 3};
                    SCOPED_TRACE(testing::Message()
                                 << "pattern " << pattern << " zoom " << zoom << " scrolled "
                                 << scroll << " at (" << p.x << ", " << p.y << ")");
                    Open(blank, PavingPattern(pattern), zoom);
                    for (int k = 0; k < scroll; ++k) {
                        View().verticalScrollBar()->triggerAction(
                            QAbstractSlider::SliderSingleStepAdd);
                        View().horizontalScrollBar()->triggerAction(
                            QAbstractSlider::SliderSingleStepAdd);
                    }
                    Arm(QStringLiteral("Sans Serif"), 10, block);
                    // The inked cells of the text's cells.
                    const CTileRaster& cells = Doc().textMask;
                    QRect ink;
                    for (int r = 0; r < cells.height; ++r)
                        for (int c = 0; c < cells.width; ++c)
                            if (cells.data[size_t(r) * cells.width + c] == 1)
                                ink |= QRect(c, r, 1, 1);
                    ASSERT_FALSE(ink.isEmpty());
                    const QImage before = Shot();
                    Move(p, false);
                    const QRect footprint = Difference(before, Shot()).Bounds();
                    Click(p);
                    const QRect stamp = Difference(before, Shot()).Bounds();
                    ASSERT_FALSE(footprint.isEmpty());
                    ASSERT_FALSE(stamp.isEmpty());
                    const auto along = [](int from, int length, int cell, int cells) {
                        return from + length * cell / cells;
                    };
                    const int w = footprint.width(), h = footprint.height();
                    const QRect expected(
                        QPoint(along(footprint.left(), w, ink.left(), cells.width),
                               along(footprint.top(), h, ink.top(), cells.height)),
                        QPoint(along(footprint.left(), w, ink.right() + 1, cells.width) - 1,
                               along(footprint.top(), h, ink.bottom() + 1, cells.height) - 1));
                    const int across = 3 * zoom / 2;
                    const bool right = std::abs(stamp.left() - expected.left()) < across &&
                                       std::abs(stamp.right() - expected.right()) < across &&
                                       std::abs(stamp.top() - expected.top()) < zoom &&
                                       std::abs(stamp.bottom() - expected.bottom()) < zoom;
                    EXPECT_TRUE(right)
                        << "footprint x " << footprint.left() << ".." << footprint.right() << " y "
                        << footprint.top() << ".." << footprint.bottom() << "; letters expected x "
                        << expected.left() << ".." << expected.right() << " y " << expected.top()
                        << ".." << expected.bottom() << ", drawn x " << stamp.left() << ".."
                        << stamp.right() << " y " << stamp.top() << ".." << stamp.bottom();
                }
}

}  // namespace
