// The view's drawing recounts the design's statistics when the design may have changed (a
// tool through the mouse, a command), and takes the last count when only the view moved.
#include "view_tools_support.h"

#include <QImage>

namespace {

namespace C = CommandId;

class ViewStatisticsTest : public ViewToolsTest {
  protected:
    void Paint() {
        QImage surface(View().viewport()->size(), QImage::Format_RGB32);
        View().viewport()->render(&surface);
    }
};

TEST_F(ViewStatisticsTest, AChangeOfTheDesignReachesTheNextDrawing) {
    // An absent tile: straight halves then bring the seam joints.
    Open({"000111", "0.0111", "002211", "333333"});
    Tool(C::ToolCutHalves);
    ChooseDesignColour(3);
    Paint();
    EXPECT_EQ(Doc().statistics.presentTiles, 23);
    EXPECT_FALSE(View().seamJoints);

    // The cut through the mouse.
    const std::optional<CPoint> p = PointOn(2, 2, 1);
    ASSERT_TRUE(p.has_value());
    Click(*p);
    Paint();
    EXPECT_EQ(Doc().statistics.straightHalves[3], 1);
    EXPECT_EQ(Doc().statistics.straightHalves[2], 1);
    EXPECT_EQ(Doc().statistics.whole[2], 1);
    EXPECT_TRUE(View().seamJoints);

    // A repaint of the same design keeps the count it has.
    Doc().statistics.presentTiles = -1;
    View().OnVScroll(ScrollCode::LineDown, 0);
    Paint();
    EXPECT_EQ(Doc().statistics.presentTiles, -1);

    // Undo, a command.
    ASSERT_TRUE(Frame().RunCommand(C::Undo));
    Paint();
    EXPECT_EQ(Doc().statistics.presentTiles, 23);
    EXPECT_EQ(Doc().statistics.straightHalves[3], 0);
    EXPECT_EQ(Doc().statistics.whole[2], 2);
    EXPECT_FALSE(View().seamJoints);
}

}  // namespace
