// What the tests of the view's tools share: the program's window offscreen on a design from a
// text picture, the mouse and the keys as Qt delivers them, the palette swatch a user picks,
// the click point of a tile found through the hit test, and the scripted message box.
#pragma once

#include "document/dialogs/dialog.h"
#include "document/dialogs/message_box.h"
#include "model/patterns/pattern_edges.h"
#include "support/fixture_design.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/frame/tool_commands.h"
#include "view/design_view/pavelor_view.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Every paving pattern, for the tables that run a whole sequence in each of them.
inline constexpr PavingPattern kEveryPattern[] = {
    PavingPattern::Squares,  PavingPattern::Squares45, PavingPattern::Circles,
    PavingPattern::Triangles, PavingPattern::Hexagons, PavingPattern::Scales1,
    PavingPattern::Scales2,  PavingPattern::CrossedJoints};

class ViewToolsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        script_ = std::make_unique<ScopedDialogScript>([this](CDialog& dialog) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&dialog)) messages.push_back(box->message);
            return IDOK;
        });
    }
    void TearDown() override {
        session.reset();
        script_.reset();
        WindowTest::TearDown();
    }

    // The window on a design: colours 0 .. 35 of the picture are design colours; the tile
    // palette holds the design's first `shared` colours and then colours of its own.
    void Open(const std::vector<std::string>& picture, PavingPattern pattern = PavingPattern::Squares,
              int zoom = 20, int shared = 4) {
        session = std::make_unique<PavelorSession>();
        CPavelorDoc& d = Doc();
        d.designRaster = DesignFromPicture(picture);
        d.undoRaster = DesignFromPicture(picture);
        d.columns = d.designRaster.TileColumns();
        d.rows = d.designRaster.TileRows();
        int used = 0;
        for (const std::string& row : picture)
            for (char ch : row)
                if (ch != '.') used = std::max(used, 1 + (ch <= '9' ? ch - '0' : ch - 'a' + 10));
        for (int i = 0; i < 256; ++i)
            d.designPalette.colours[size_t(i)] = {uint8_t(i * 83 % 256), uint8_t((i * 151 + 60) % 256),
                                                  uint8_t((i * 47 + 120) % 256), 0};
        d.designColourCount = used;
        d.tileColourCount = 8;
        for (int i = 0; i < d.tileColourCount; ++i) {
            d.tilePalette.colours[size_t(i)] =
                i < shared ? d.designPalette.colours[size_t(i)]
                           : PaletteEntry{uint8_t(250 - i), 3, uint8_t(100 + i), 0};
            d.tilePalette.references[size_t(i)] = QStringLiteral("T%1").arg(i);
        }
        ShowWindowOn(pattern, zoom);
        Frame().RefreshViews();
        View().RenderVisibleTiles(View().viewport()->width(), View().viewport()->height());
    }

    // A design of columns x rows whole tiles, tile (c, r) of design colour colourOf (c, r),
    // its border tiles cut as the pattern cuts them, and the same in the undo copy; the design
    // palette holds `colours` and black after them.
    template <typename ColourOf>
    void BuildWholeTiles(PavingPattern pattern, int columns, int rows, ColourOf colourOf,
                         const std::vector<PaletteEntry>& colours) {
        CPavelorDoc& d = Doc();
        d.columns = columns;
        d.rows = rows;
        d.designRaster.Create(0, 4 * columns, 4 * rows);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                const int k = colourOf(c, r);
                d.designRaster.SetTile(c, r, 0, 0, k, k, k, k, 0, 0, 0, 0);
            }
        ApplyPatternEdges(d.designRaster, int(pattern), columns, rows, -1, -1);
        d.undoRaster.Create(0, 4 * columns, 4 * rows);
        d.designRaster.CopyCellsTo(d.undoRaster);
        for (int i = 0; i < 256; ++i)
            d.designPalette.colours[size_t(i)] =
                i < int(colours.size()) ? colours[size_t(i)] : PaletteEntry{};
        d.designColourCount = int(colours.size());
    }

    // The window shown on the design loaded in the pattern at the zoom, joints hidden.
    void ShowWindowOn(PavingPattern pattern, int zoom) {
        CPavelorDoc& d = Doc();
        d.designLoaded = 1;
        d.pavingPattern = pattern;
        d.zoom = zoom;
        d.jointsShown = 0;
        d.platesUpToDate = 0;
        Frame().resize(900, 700);
        Frame().show();
    }

    CPavelorDoc& Doc() { return session->Document(); }
    CMainFrame& Frame() { return session->Frame(); }
    CPavelorView& View() { return Frame().View(); }
    QString UndoText() { return Frame().Action(CommandId::Undo)->text(); }

    void Tool(int command) { ASSERT_TRUE(Frame().RunCommand(command)) << command; }
    // A swatch picked as the user does, on the palette bar shown.
    void ChooseTileColour(int t) {
        Frame().ShowTilePalette();
        Frame().OnPaletteButton(Frame().TilePaletteBar(), Frame().TilePaletteBar().FirstCommand() + t);
    }
    void ChooseDesignColour(int k) {
        Frame().ShowDesignPalette();
        Frame().OnPaletteButton(Frame().DesignPaletteBar(), Frame().DesignPaletteBar().FirstCommand() + k);
    }
    void ChooseNoColour() {
        Frame().DesignPaletteBar().ClearSelection();
        Frame().TilePaletteBar().ClearSelection();
    }

    void Mouse(QEvent::Type type, CPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF local(p.x, p.y);
        QMouseEvent event(type, local, View().viewport()->mapToGlobal(local), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(View().viewport(), &event);
    }
    void Press(CPoint p) { Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void Move(CPoint p, bool held = true) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
    }
    void Release(CPoint p) { Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void Click(CPoint p) {
        Press(p);
        Release(p);
    }
    void Key(int qtKey) {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(&View(), &event);
    }

    // A point of the view on the tile, on its piece of this quarter of the cut division in
    // force (any quarter: 0); none when the tile shows no such point.
    std::optional<CPoint> PointOn(int column, int row, int quarter = 0) {
        const CPavelorDoc& d = Doc();
        const int z = d.zoom;
        const int x0 = PatternWidth(d.pavingPattern, z, column, 0) - z;
        const int y0 = PatternHeight(d.pavingPattern, z, row, 0) - z;
        for (int y = std::max(y0, 0); y < y0 + 3 * z; ++y)
            for (int x = std::max(x0, 0); x < x0 + 3 * z; ++x) {
                const CPavelorView::Hit hit = View().HitTest({x, y});
                if (hit.onPiece && hit.column == column && hit.row == row &&
                    (quarter == 0 || hit.quarter == quarter))
                    return CPoint{x, y};
            }
        return std::nullopt;
    }
    CPoint Centre(int column, int row) {
        const std::optional<CPoint> p = PointOn(column, row);
        EXPECT_TRUE(p.has_value()) << column << "," << row;
        return p.value_or(CPoint{});
    }

    // The RGB of every piece of the design, tile by tile.
    std::vector<int> PieceColours() {
        std::vector<int> rgb;
        CPavelorDoc& d = Doc();
        for (int c = 0; c < d.columns; ++c)
            for (int r = 0; r < d.rows; ++r) {
                TileRecord t;
                d.designRaster.GetTile(c, r, t);
                rgb.push_back(t.absent * 1000 + t.division);
                for (int i = 0; i < AbsentPieces::PieceCount(t.division); ++i) {
                    const PaletteEntry& e = d.designPalette.colours[t.colour[i]];
                    rgb.push_back(e.red << 16 | e.green << 8 | e.blue);
                }
            }
        return rgb;
    }
    TileRecord TileAt(int column, int row) {
        TileRecord t;
        Doc().designRaster.GetTile(column, row, t);
        return t;
    }

    std::unique_ptr<PavelorSession> session;
    std::vector<QString> messages;

  private:
    std::unique_ptr<ScopedDialogScript> script_;
};
