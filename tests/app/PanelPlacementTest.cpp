#include "app/PanelPlacement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace clipmara;
using PanelPlacement::calculatePanelFrame;

namespace {

struct PlacementCase {
    const char* name;
    ScreenPoint pointer;
    ScreenRect expected;
};

TEST(PanelPlacement, FollowsThePointerAndStaysInsideTheVisibleFrame)
{
    const ScreenRect visible{0, 0, 1440, 875};
    const std::vector<PlacementCase> cases{
        {"right of and below the pointer", {100, 500}, {116, 296, 280, 196}},
        {"left of the pointer near the right edge", {1200, 500}, {904, 296, 280, 196}},
        {"above the pointer near the bottom edge", {100, 150}, {116, 166, 280, 196}},
        {"pulled below the top edge", {100, 870}, {116, 666, 280, 196}},
        {"exactly fits on the right", {1144, 500}, {1160, 296, 280, 196}},
        {"one point too far right", {1145, 500}, {849, 296, 280, 196}},
        {"exactly fits below", {100, 204}, {116, 0, 280, 196}},
        {"bottom-right corner", {1430, 10}, {1134, 26, 280, 196}},
    };
    for (const PlacementCase& c : cases)
        EXPECT_EQ(calculatePanelFrame(c.pointer, PanelPlacement::panelSize, visible), c.expected) << c.name;
}

TEST(PanelPlacement, ANarrowScreenPushesThePanelBackFromItsLeftEdge)
{
    // Neither side has room: the left placement falls off the screen and is pushed back in.
    const ScreenRect visible{1920, 100, 300, 1000};
    EXPECT_EQ(calculatePanelFrame({2000, 600}, {280, 196}, visible), (ScreenRect{1936, 396, 280, 196}));
}

TEST(PanelPlacement, WithoutAScreenGoesTwelveToTheRightWithTheTopAtThePointer)
{
    EXPECT_EQ(calculatePanelFrame({100, 500}, {280, 196}, std::nullopt), (ScreenRect{112, 304, 280, 196}));
    EXPECT_EQ(calculatePanelFrame({-50, -20}, {280, 196}, std::nullopt), (ScreenRect{-38, -216, 280, 196}));
}

TEST(PanelPlacement, ChoosesTheScreenUnderThePointerElseTheNearest)
{
    // A 2x laptop panel at the origin (3840 × 2160 device pixels, 1920 × 1080 here) and a 1x monitor
    // to its right at device x 3840: the space between 1920 and 3840 belongs to no screen.
    const PanelPlacement::Screen laptop{{0, 0, 1920, 1080}, {0, 40, 1920, 1040}};
    const PanelPlacement::Screen monitor{{3840, 0, 1920, 1200}, {3840, 0, 1920, 1170}};
    const std::vector<PanelPlacement::Screen> screens{laptop, monitor};

    EXPECT_EQ(PanelPlacement::screenAt(screens, {100, 100})->geometry, laptop.geometry);
    EXPECT_EQ(PanelPlacement::screenAt(screens, {4000, 1100})->geometry, monitor.geometry);
    EXPECT_EQ(PanelPlacement::screenAt(screens, {1920, 500})->geometry, laptop.geometry);  // right edge is outside
    EXPECT_EQ(PanelPlacement::screenAt(screens, {3800, 500})->geometry, monitor.geometry);
    EXPECT_EQ(PanelPlacement::screenAt(screens, {3000, -400})->geometry, monitor.geometry);
    EXPECT_FALSE(PanelPlacement::screenAt({}, {0, 0}));

    // The panel then stays on the chosen screen's usable area.
    const auto chosen = PanelPlacement::screenAt(screens, {5700, 20});
    EXPECT_EQ(calculatePanelFrame({5700, 20}, {280, 196}, chosen->availableGeometry), (ScreenRect{5404, 36, 280, 196}));
}

}  // namespace
