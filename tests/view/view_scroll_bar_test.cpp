// The view's scroll bars worked as the user works them (their arrows, the End position): the
// thumb stops where the last page of the design fits the view, and each arrow step moves the
// view by one tile from wherever it is.
#include "view_tools_support.h"

#include <QScrollBar>

#include <string>
#include <vector>

namespace {

class ViewScrollBarTest : public ViewToolsTest {};

TEST_F(ViewScrollBarTest, TheThumbStopsWhereTheLastPageFitsAndEachStepMovesOneTile) {
    const std::vector<std::string> big(150, std::string(200, '1'));
    for (PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons}) {
        SCOPED_TRACE(int(pattern));
        Open(big, pattern, 10);
        const int zoom = Doc().zoom;
        struct Axis {
            QScrollBar* bar;
            int* first;
            int count;
            int client;
            int (*extent)(PavingPattern, double, int, int);
        };
        const Axis axes[] = {
            {View().horizontalScrollBar(), &View().firstColumn, Doc().columns,
             View().viewport()->width(), &PatternWidth},
            {View().verticalScrollBar(), &View().firstRow, Doc().rows, View().viewport()->height(),
             &PatternHeight},
        };
        for (const Axis& a : axes) {
            ASSERT_TRUE(a.bar->isVisible());
            // The design's far edge as seen in the view with this first column (row).
            const auto farEdge = [&](int first) {
                return a.extent(pattern, zoom, a.count, 0) - a.extent(pattern, zoom, first, 0);
            };
            a.bar->triggerAction(QAbstractSlider::SliderToMaximum);
            const int end = *a.first;
            EXPECT_EQ(a.bar->value(), end);
            EXPECT_EQ(a.bar->maximum(), end);
            // At the end the last tiles are in sight, and no page of background follows them.
            EXPECT_LE(farEdge(end), a.client);
            EXPECT_GT(farEdge(end), a.client - 2 * zoom);
            if (pattern == PavingPattern::Squares) {
                EXPECT_GT(farEdge(end - 1), a.client);
            }
            // A step on from the end stays there; back, it moves one tile.
            a.bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            EXPECT_EQ(*a.first, end);
            a.bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            EXPECT_EQ(*a.first, end - 1);
            EXPECT_EQ(a.bar->value(), end - 1);
            // From the start, every step moves one tile until the end.
            a.bar->triggerAction(QAbstractSlider::SliderToMinimum);
            ASSERT_EQ(*a.first, 0);
            for (int step = 1; step <= end + 1; ++step) {
                a.bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                ASSERT_EQ(*a.first, std::min(step, end)) << step;
            }
        }
    }
}

}  // namespace
