// Looking around the design as on any desktop: Ctrl++ and Ctrl+- and Ctrl with the wheel step
// the zoom as the zoom buttons do; Shift with the wheel scrolls sideways, the plain wheel
// down the rows, in every paving pattern.
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <functional>

namespace {

namespace C = CommandId;

class WalkLookingAroundTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        // Wider and taller than the view at the zoom below.
        BuildDesign(Doc(), 300, 200, 6);
        SetZoom(16);
    }
    void SetZoom(int zoom) {
        Doc().zoom = zoom;
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
    }
    void PressKey(QKeyCombination key) {
        Frame().activateWindow();
        QApplication::setActiveWindow(&Frame());
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(Frame().View().viewport(), &press);
    }
    // The wheel turned over the middle of the view: a notch is 120.
    void Wheel(int turn, Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = Frame().View().viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(WalkLookingAroundTest, ZoomKeysAndCtrlWheelStepAsTheZoomButtons) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int button;  // the zoom button the act matches; 0: the zoom stays
    };
    const Case cases[] = {
        {"Ctrl++", [this] { PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Plus)); },
         C::ZoomIn},
        {"Ctrl+-", [this] { PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Minus)); },
         C::ZoomOut},
        {"Ctrl+wheel up", [this] { Wheel(120, Qt::ControlModifier); }, C::ZoomIn},
        {"Ctrl+wheel down", [this] { Wheel(-120, Qt::ControlModifier); }, C::ZoomOut},
        // A fine wheel sends parts of a notch: a step once they make one.
        {"Ctrl+two half notches up",
         [this] {
             Wheel(60, Qt::ControlModifier);
             Wheel(60, Qt::ControlModifier);
         },
         C::ZoomIn},
        {"Ctrl+half a notch", [this] { Wheel(60, Qt::ControlModifier); }, 0},
    };
    for (const int start : {16, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " from zoom " << start);
            SetZoom(start);
            const int firstRow = Frame().View().firstRow;
            c.act();
            const int zoomed = Doc().zoom;
            // Half a notch left over would add to the next turn.
            if (c.button == 0) Wheel(-60, Qt::ControlModifier);
            SetZoom(start);
            if (c.button != 0) {
                ASSERT_TRUE(Run(c.button));
            }
            EXPECT_EQ(zoomed, Doc().zoom);
            if (c.button != 0) {
                EXPECT_NE(zoomed, start);
            }
            if (c.button == 0) {
                EXPECT_EQ(Frame().View().firstRow, firstRow) << "the wheel did not scroll either";
            }
        }
    }
}

TEST_F(WalkLookingAroundTest, ShiftWheelScrollsSidewaysAndThePlainWheelDown) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        SCOPED_TRACE(p);
        Doc().pavingPattern = PavingPattern(p);
        SetZoom(16);
        CPavelorView& view = Frame().View();
        ASSERT_EQ(view.firstColumn, 0);
        ASSERT_EQ(view.firstRow, 0);

        Wheel(-120, Qt::ShiftModifier);
        const int column = view.firstColumn;
        EXPECT_GT(column, 0) << "Shift+wheel down scrolls right";
        EXPECT_EQ(view.firstRow, 0);
        Wheel(-120, Qt::ShiftModifier);
        EXPECT_GT(view.firstColumn, column) << "each notch a step";
        Wheel(120, Qt::ShiftModifier);
        Wheel(120, Qt::ShiftModifier);
        EXPECT_EQ(view.firstColumn, 0) << "Shift+wheel up back to the left edge";
        EXPECT_EQ(Doc().zoom, 16);

        Wheel(-120, Qt::NoModifier);
        EXPECT_GT(view.firstRow, 0) << "the plain wheel scrolls down";
        EXPECT_EQ(view.firstColumn, 0);
        Wheel(120, Qt::NoModifier);
        EXPECT_EQ(view.firstRow, 0);
    }
}

}  // namespace
