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

TEST(PanelPlacement, NearTheBorderOfTwoMonitorsThePanelStaysOnThePointersScreen)
{
    // Two 1920 × 1080 monitors side by side and a third one above the left one (y up).
    const std::vector<PanelPlacement::Screen> screens{
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {{1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}},
        {{0, 1080, 1920, 1080}, {0, 1080, 1920, 1080}},
    };
    const struct {
        const char* name;
        ScreenPoint pointer;
        std::size_t screen;
    } cases[] = {
        {"left edge of the right monitor", {1920, 500}, 1},
        {"right edge of the left monitor", {1919, 500}, 0},
        {"top edge of the lower monitor", {500, 1079}, 0},
        {"bottom edge of the upper monitor", {500, 1080}, 2},
        {"corner of all three", {1919, 1079}, 0},
    };
    for (const auto& c : cases) {
        const auto chosen = PanelPlacement::screenAt(screens, c.pointer);
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(chosen->geometry, screens[c.screen].geometry) << c.name;
        const ScreenRect frame = calculatePanelFrame(c.pointer, PanelPlacement::panelSize, chosen->availableGeometry);
        const ScreenRect& area = screens[c.screen].availableGeometry;
        EXPECT_GE(frame.minX(), area.minX()) << c.name;
        EXPECT_LE(frame.maxX(), area.maxX()) << c.name;
        EXPECT_GE(frame.minY(), area.minY()) << c.name;
        EXPECT_LE(frame.maxY(), area.maxY()) << c.name;
    }
}

TEST(PanelPlacement, TheUsableAreaKeepsOffPanelsAndDocks)
{
    const ScreenRect left{0, 0, 1920, 1080};
    const ScreenRect right{1920, 0, 1280, 1024};
    // The work area spans both screens; a 30 high bar along the left screen's top (y down here).
    const ScreenRect workArea{0, 30, 3200, 994};
    const std::vector<ScreenRect> none;
    EXPECT_EQ(PanelPlacement::usableArea(left, workArea, none), (ScreenRect{0, 30, 1920, 994}));
    EXPECT_EQ(PanelPlacement::usableArea(right, workArea, none), (ScreenRect{1920, 30, 1280, 994}));
    EXPECT_EQ(PanelPlacement::usableArea(left, std::nullopt, none), left);
    // A work area that misses the screen altogether is ignored.
    EXPECT_EQ(PanelPlacement::usableArea(right, ScreenRect{0, 0, 1920, 1080}, none), right);

    const struct {
        const char* name;
        ScreenRect dock;
        ScreenRect expected;
    } docks[] = {
        {"tray at the top right", {3100, 0, 100, 24}, {1920, 24, 1280, 1000}},
        {"task bar at the bottom", {1920, 984, 1280, 40}, {1920, 0, 1280, 984}},
        {"dock on the left", {1920, 200, 64, 600}, {1984, 0, 1216, 1024}},
        {"dock on the right", {3150, 200, 50, 600}, {1920, 0, 1230, 1024}},
        {"on the other screen", {0, 0, 1920, 30}, right},
    };
    for (const auto& c : docks)
        EXPECT_EQ(PanelPlacement::usableArea(right, std::nullopt, std::vector<ScreenRect>{c.dock}), c.expected)
            << c.name;
    // A dock covering the whole screen leaves the screen as it was.
    EXPECT_EQ(PanelPlacement::usableArea(right, std::nullopt, std::vector<ScreenRect>{right}), right);

    // At the top-right corner, under the tray, the panel goes below the tray.
    const ScreenRect area =
        PanelPlacement::usableArea(right, std::nullopt, std::vector<ScreenRect>{{3100, 0, 100, 24}});
    const ScreenRect yUp{area.x, 1024 - area.maxY(), area.width, area.height};
    const ScreenRect frame = calculatePanelFrame({3190, 1024 - 5}, PanelPlacement::panelSize, yUp);
    EXPECT_LE(frame.maxY(), 1024 - 24);
}

TEST(PanelPlacement, FixedPlacesSitInsideTheWorkAreaWithAMargin)
{
    EXPECT_EQ(PanelPlacement::anchorNamed("bottomCenter"), PanelAnchor::bottomCenter);
    EXPECT_EQ(PanelPlacement::anchorNamed("pointer"), PanelAnchor::pointer);
    EXPECT_EQ(PanelPlacement::anchorNamed("TopRight"), std::nullopt);
    EXPECT_EQ(PanelPlacement::anchorNamed(""), std::nullopt);

    // y up: a 1280x770 area above a 30 px bottom bar.
    const ScreenRect area{0, 30, 1280, 770};
    const PanelSize size{280, 196};
    const struct {
        PanelAnchor anchor;
        ScreenRect expected;
    } cases[] = {
        {PanelAnchor::topRight, {984, 588, 280, 196}},
        {PanelAnchor::pointer, {984, 588, 280, 196}},
        {PanelAnchor::bottomRight, {984, 46, 280, 196}},
        {PanelAnchor::bottomCenter, {500, 46, 280, 196}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PanelPlacement::anchoredFrame(c.anchor, size, area), c.expected) << static_cast<int>(c.anchor);
    // An area smaller than the panel keeps it at the area's corner, never off it to the left or below.
    const ScreenRect tiny = PanelPlacement::anchoredFrame(PanelAnchor::bottomCenter, size, {100, 50, 200, 100});
    EXPECT_EQ(tiny.x, 100);
    EXPECT_EQ(tiny.y, 50);
}

}  // namespace
