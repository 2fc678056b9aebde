/*
 * Checks the FloatPlan geometry used when a bar of buttons is dragged between docks and floating
 * windows. It covers where a drag lands and the outline it shows, how integers are scaled, and
 * which dock row a dropped bar joins. It also covers how rectangles are kept on a screen or placed
 * clear of other windows, which sizes a floating bar may take and snap to, and how its frame
 * splits into zones with a shortened caption. Each test walks a table of cases, and SCOPED_TRACE
 * or a streamed message names the failing case.
 */
#include "dock/floatplan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using FloatPlan::Drag;
using FloatPlan::DockTarget;
using FloatPlan::Edge;
using FloatPlan::Side;
using FloatPlan::Zone;

const QRect Screen(0, 0, 1280, 1024);
// A top dock of one row and a left dock under it, on a form at (100, 100).
const DockTarget TopDock{QRect(100, 100, 400, 26), Side::Top, true, QSize(82, 26)};
const DockTarget LeftDock{QRect(100, 126, 27, 200), Side::Left, true, QSize(27, 82)};

// A docked bar of 82 x 26 grabbed at (20, 13); floating it is 90 x 50.
Drag dockedBar()
{
    Drag drag;
    drag.grab = QPoint(20, 13);
    drag.size = QSize(82, 26);
    drag.floatingSize = QSize(90, 50);
    drag.workArea = Screen;
    drag.docks = {TopDock, LeftDock};
    return drag;
}

// The same bar floating, grabbed at (45, 10) of its 90 x 50.
Drag floatingBar()
{
    Drag drag = dockedBar();
    drag.grab = QPoint(45, 10);
    drag.size = QSize(90, 50);
    return drag;
}

TEST(DragLanding, WhereTheBarLandsAndItsOutline)
{
    // Here dock is an index into drag.docks, or -1 when the bar floats. The outline's corner is
    // the cursor less the grab point, scaled per axis by (new size - 1) / (old size - 1) through
    // mulDiv: 20 * 89 / 81 rounds to 22 and 13 * 49 / 25 to 25, so the corner is 700 - 22 = 678
    // and 600 - 25 = 575.
    const struct {
        const char *what;
        Drag drag;
        QPoint cursor;
        int dock;
        QRect outline;
    } cases[] = {
        // The grab point scales from 82 x 26 to 90 x 50: (22, 25).
        {"away from the docks it floats", dockedBar(), {700, 600}, -1, {678, 575, 90, 50}},
        // From 90 x 50 to 82 x 26 the grab point becomes (41, 5).
        {"over the top dock with the grab point scaled", floatingBar(), {300, 110}, 0, {259, 105, 82, 26}},
        {"Ctrl over the dock floats",
         [] { Drag d = floatingBar(); d.forceFloating = true; return d; }(), {300, 110}, -1, {255, 100, 90, 50}},
        // 32 x 20 pixels of slack, shared by the grab point: (16, 4) here.
        {"just above the top dock's slack", floatingBar(), {300, 83}, -1, {255, 73, 90, 50}},
        {"at the top dock's slack", floatingBar(), {300, 84}, 0, {259, 79, 82, 26}},
        {"a vertical dock takes the bar", dockedBar(), {110, 250}, 1, {104, 208, 27, 82}},
        {"a vertical dock without CanDockLeftRight does not",
         [] { Drag d = dockedBar(); d.canDockLeftRight = false; return d; }(), {110, 250}, -1, {88, 225, 90, 50}},
        {"a vertical dock needs the cursor along it",
         [] { Drag d = dockedBar(); d.docks[0].allowDrag = false; return d; }(), {110, 120}, -1, {88, 95, 90, 50}},
        {"a dock without AllowDrag takes nothing",
         [] { Drag d = floatingBar(); d.docks[0].allowDrag = false; return d; }(), {300, 110}, -1, {255, 100, 90, 50}},
        {"horizontal docks come first", [] { Drag d = dockedBar(); return d; }(), {110, 127}, 0, {90, 114, 82, 26}},
        {"an empty top dock is one pixel thick",
         [] { Drag d = floatingBar(); d.docks = {{QRect(100, 100, 400, 0), Side::Top, true, {82, 26}}}; return d; }(),
         {300, 100}, 0, {259, 95, 82, 26}},
        {"an empty bottom dock grows into the form",
         [] { Drag d = floatingBar(); d.docks = {{QRect(100, 400, 400, 0), Side::Bottom, true, {82, 26}}}; return d; }(),
         {300, 403}, 0, {259, 398, 82, 26}},
        {"below an empty bottom dock",
         [] { Drag d = floatingBar(); d.docks = {{QRect(100, 400, 400, 0), Side::Bottom, true, {82, 26}}}; return d; }(),
         {300, 404}, -1, {255, 394, 90, 50}},
        // Clamped to (1279, 1023), then kept 8 pixels inside the screen.
        {"off the screen the outline stays on it", dockedBar(), {2000, 2000}, -1, {1182, 966, 90, 50}},
        {"a bar of one pixel divides by one",
         [] { Drag d = dockedBar(); d.grab = {0, 0}; d.size = {1, 1}; d.docks[0].barSize = {1, 1}; return d; }(),
         {300, 110}, 0, {300, 110, 1, 1}},
        {"a bar of one pixel grabbed at its end",
         [] { Drag d = dockedBar(); d.grab = {1, 1}; d.size = {1, 1}; d.floatingSize = {1, 1}; return d; }(),
         {700, 600}, -1, {700, 600, 1, 1}},
        {"sizes of nothing",
         [] { Drag d = dockedBar(); d.grab = {0, 0}; d.size = {0, 0}; d.floatingSize = {0, 0}; d.docks.clear(); return d; }(),
         {700, 600}, -1, {700, 600, 0, 0}},
    };
    // More traces: the vertical dock scales (20, 13) to (6, 42), giving (104, 208). y 84 is 16
    // pixels above the top dock and docks, while 83 does not. At (110, 127) the cursor is inside
    // the left dock and 2 pixels below the top dock, yet the top dock wins. Off the screen, 1280 -
    // 8 - 90 = 1182 and 1024 - 8 - 50 = 966. A one-pixel bar scales by 0 / 0, which mulDiv turns
    // into a plain product, so a grab of 0 stays 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const FloatPlan::Landing landing = FloatPlan::landing(c.drag, c.cursor);
        EXPECT_EQ(landing.dock, c.dock);
        EXPECT_EQ(landing.outline, c.outline);
    }
}

TEST(DragLanding, MulDivRoundsAndNeverDividesByZero)
{
    // Results round half away from zero, so 1 / 2 gives 1 and -1 / 2 gives -1. A denominator of 0
    // or -3 yields the plain product, 35, and 2^30 * 2^30 stops at the largest int.
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {20, 89, 81, 22}, {13, 49, 25, 25}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {5, 7, 0, 35}, {5, 7, -3, 35},
        {1 << 30, 1 << 30, 1, 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatPlan::mulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(DragLanding, ADroppedBarJoinsARowOrOpensOne)
{
    const std::vector<DockArrange::Row> oneRow{{22, 26}};
    const std::vector<DockArrange::Row> twoRows{{22, 26}, {22, 26}};
    // row is the row the bar joins or, when newRow is set, the index where a new row opens. pos is
    // the outline's x in a horizontal dock and its y in a vertical one, taken as it is, so -5
    // stays -5. An outline 10 pixels above the first row opens a row before it, one past the last
    // row joins the last row, and an empty dock still gives row 0 without a new row.
    const struct {
        const char *what;
        std::vector<DockArrange::Row> rows;
        QRect outline;
        bool vertical;
        int row;
        bool newRow;
        int pos;
    } cases[] = {
        {"on its row", oneRow, {40, 0, 82, 26}, false, 0, false, 40},
        {"near the row's start a row opens before it", oneRow, {40, -10, 82, 26}, false, 0, true, 40},
        {"past the last row it joins the last", oneRow, {40, 20, 82, 26}, false, 0, false, 40},
        {"between two rows a row opens there", twoRows, {-5, 15, 82, 26}, false, 1, true, -5},
        {"in the second row", twoRows, {0, 27, 82, 26}, false, 1, false, 0},
        {"an empty dock has its first row", {}, {10, 3, 82, 26}, false, 0, false, 10},
        {"a vertical dock goes by x and places by y", twoRows, {27, 60, 27, 82}, true, 1, false, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const FloatPlan::DockDrop drop = FloatPlan::dropIntoDock(c.rows, c.outline, c.vertical);
        EXPECT_EQ(drop.row, c.row);
        EXPECT_EQ(drop.newRow, c.newRow);
        EXPECT_EQ(drop.pos, c.pos);
    }
}

TEST(KeepOnScreen, ARectangleComesBackOntoItsScreen)
{
    const std::vector<QRect> one{Screen};
    // A second screen left of the first.
    const std::vector<QRect> two{Screen, QRect(-1024, 0, 1024, 768)};
    // A rectangle moves just enough to lie inside an area: 1250 + 90 passes 1280, so x becomes
    // 1190, and 1000 + 50 passes 1024, so y becomes 974. One larger than its area keeps its
    // top-left corner on the area. With onlyWhenOff, a rectangle touching an area stays put and
    // one on no area goes to the nearest: -2000 is nearer the left screen, giving x -1024, and
    // below the 768-high left screen y becomes 718.
    const struct {
        const char *what;
        QRect rect;
        std::vector<QRect> areas;
        bool onlyWhenOff;
        QRect expected;
    } cases[] = {
        {"off the right edge", {1250, 100, 90, 50}, one, false, {1190, 100, 90, 50}},
        {"off the bottom edge", {100, 1000, 90, 50}, one, false, {100, 974, 90, 50}},
        {"off the left edge", {-30, 100, 90, 50}, one, false, {0, 100, 90, 50}},
        {"off the top edge", {100, -30, 90, 50}, one, false, {100, 0, 90, 50}},
        {"off a corner", {1250, -30, 90, 50}, one, false, {1190, 0, 90, 50}},
        {"larger than the screen shows its top-left", {100, 100, 1500, 1100}, one, false, {0, 0, 1500, 1100}},
        {"partly on stays when only off counts", {1250, 100, 90, 50}, one, true, {1250, 100, 90, 50}},
        {"wholly off comes back", {1400, 100, 90, 50}, one, true, {1190, 100, 90, 50}},
        {"on the screen at negative x it stays", {-500, 100, 90, 50}, two, false, {-500, 100, 90, 50}},
        {"partly on the left screen it stays there", {-1050, 100, 90, 50}, two, false, {-1024, 100, 90, 50}},
        {"wholly left of both goes to the nearer", {-2000, 100, 90, 50}, two, true, {-1024, 100, 90, 50}},
        {"below the left screen", {-500, 900, 90, 50}, two, true, {-500, 718, 90, 50}},
        {"no screens, no move", {5000, 5000, 10, 10}, {}, false, {5000, 5000, 10, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FloatPlan::keepOnScreen(c.rect, c.areas, c.onlyWhenOff), c.expected);
    }
}

TEST(KeepOnScreen, ABarFloatingTheFirstTimeHasItsWholeFrameOnScreen)
{
    const std::vector<QRect> one{Screen};
    // A panel of 24 pixels along the screen's top.
    const std::vector<QRect> underPanel{QRect(0, 24, 1280, 1000)};
    const std::vector<QRect> two{Screen, QRect(-1024, 0, 1024, 768)};
    const QSize outer(747, 48);
    // The form's menu bar right above its dock.
    const QRect menuAtTop(0, 0, 1280, 22);
    const QRect menuInMiddle(146, 170, 800, 20);
    const QRect menuAtBottom(146, 990, 800, 20);
    const std::vector<QRect> lowScreen{QRect(0, 0, 1280, 60)};
    const QRect menuInLowScreen(0, 20, 1280, 20);
    // The frame starts 4 pixels left of and 19 pixels above where the bar stood, so (150, 172)
    // gives (146, 153), and it is then kept in the area: 747 wide at x 1000 gives 1280 - 747 =
    // 533. If the frame would cross the form's menu bar, it goes right below it, at y 190 under a
    // bar ending at 189. If 48 rows do not fit there, it goes above, at 990 - 48 = 942. With room
    // on neither side, the bottom of the area decides: 60 - 48 = 12.
    const struct {
        const char *what;
        QPoint docked;
        std::vector<QRect> areas;
        QRect menuBar;
        QPoint expected;
    } cases[] = {
        // The frame goes around the place the bar had.
        {"in the middle of the screen", {150, 172}, one, {}, {146, 153}},
        {"at the screen's top-left corner", {0, 0}, one, {}, {0, 0}},
        {"under a desktop's menu bar at the screen's top", {0, 22}, one, {}, {0, 3}},
        {"under a panel", {0, 30}, underPanel, {}, {0, 24}},
        {"at the right edge", {1000, 500}, one, {}, {533, 481}},
        {"at the bottom edge", {300, 1000}, one, {}, {296, 976}},
        {"on a second screen left of the first", {-1024, 0}, two, {}, {-1024, 0}},
        // Its caption would cover the form's menu bar: it goes below.
        {"under the form's menu bar at the screen's top", {0, 22}, one, menuAtTop, {0, 22}},
        {"under the form's menu bar in the middle", {150, 190}, one, menuInMiddle, {146, 190}},
        {"far below the form's menu bar", {150, 600}, one, menuInMiddle, {146, 581}},
        // No room below it at the screen's bottom: above, not back over it.
        {"under the form's menu bar at the screen's bottom", {150, 1010}, one, menuAtBottom, {146, 942}},
        {"with room neither below nor above", {0, 40}, lowScreen, menuInLowScreen, {0, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect rect = FloatPlan::firstFloatingRect(c.docked, outer, c.areas, c.menuBar);
        EXPECT_EQ(rect, QRect(c.expected, outer));
    }
}

TEST(KeepOnScreen, ABarFloatingTheFirstTimeCoversNoWindowOfItsProgram)
{
    // A designer at 1024 x 768: the main window a strip at the top that
    // shrinks to its menu once the bar leaves, the inspector under it at
    // the left, the design surface at the right.
    const QSize outer(560, 45);
    const std::vector<QRect> screen{QRect(0, 0, 1024, 768)};
    const QRect strip(0, 0, 1024, 49);
    const QRect menuBar(0, 22, 1024, 20);
    const QRect inspector(0, 49, 240, 600);
    const QRect surface(384, 49, 640, 500);
    // The bar stood at (4, 30), so its frame would start at (0, 11). It moves off the listed
    // windows: to y 49 under the strip, to x 240 past the inspector's right edge at 239, and to y
    // 549 under the surface, which ends at 548. A window covering the whole screen leaves no free
    // place, and the frame then sits right under the menu bar, whose last row is 41.
    const struct {
        const char *what;
        std::vector<QRect> windows;
        QPoint expected;
    } cases[] = {
        {"no other window: where it stood, below the menu bar", {strip}, {0, 49}},
        {"the inspector under the strip: beside it", {strip, inspector}, {240, 49}},
        {"the inspector and the surface: under the surface, beside the inspector",
         {strip, inspector, surface}, {240, 549}},
        {"a window that takes the whole screen: below the menu bar", {QRect(0, 0, 1024, 768)}, {0, 42}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect rect = FloatPlan::firstFloatingRect({4, 30}, outer, screen, menuBar, c.windows);
        EXPECT_EQ(rect, QRect(c.expected, outer));
    }
}

TEST(KeepOnScreen, TheNearestFreePlaceLiesOnOneScreen)
{
    const QSize size(100, 50);
    const std::vector<QRect> two{QRect(0, 0, 400, 300), QRect(400, 0, 400, 300)};
    // Free places are compared by how far they lie from the rectangle: 20 down beats 300 across,
    // and 30 across beats 250 down. x 399 would straddle both 400-wide screens, so x 400 is
    // returned, and with both screens covered the result is empty.
    const struct {
        const char *what;
        QRect rect;
        std::vector<QRect> taken;
        std::optional<QPoint> expected;
    } cases[] = {
        {"free already", QRect(QPoint(10, 10), size), {QRect(200, 200, 10, 10)}, QPoint(10, 10)},
        {"nearer below than beside", QRect(QPoint(0, 0), size), {QRect(0, 0, 300, 20)}, QPoint(0, 20)},
        {"nearer beside than below", QRect(QPoint(0, 0), size), {QRect(0, 0, 30, 250)}, QPoint(30, 0)},
        // Across the screens' seam a place would lie on neither wholly.
        {"the next screen, not across the seam", QRect(QPoint(300, 0), size), {QRect(0, 0, 399, 300)},
         QPoint(400, 0)},
        {"no room anywhere", QRect(QPoint(0, 0), size), {QRect(0, 0, 800, 300)}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QRect> place = FloatPlan::nearestFreePlace(c.rect, c.taken, two);
        const std::optional<QRect> expected =
            c.expected ? std::optional<QRect>(QRect(*c.expected, size)) : std::nullopt;
        EXPECT_EQ(place, expected);
    }
}

// Three buttons, a separator and two buttons, all 23 x 22.
std::vector<BarLayout::Item> twoGroups()
{
    // The separator's third value marks it as one; at 6 wide it is narrower than a button.
    const BarLayout::Item button{23, 22};
    BarLayout::Item separator{6, 8, true};
    return {button, button, button, separator, button, button};
}

TEST(FloatingSizes, EveryWrapOfTheControlsFromOneLineToTheNarrowest)
{
    // One line; the second group below; the third button below the first
    // two; one button a line.
    const std::vector<QSize> all{{129, 25}, {83, 53}, {54, 75}, {37, 119}};
    // The sizes run from the widest, with every control on one line, to the narrowest, with one
    // button to a line; 83 x 53 is among them, so the result is just those four.
    EXPECT_EQ(FloatPlan::floatingSizes(twoGroups(), QSize(83, 53)), all);
    // A size the controls do not make (say, a stored window) is kept too.
    const std::vector<QSize> withOdd = FloatPlan::floatingSizes(twoGroups(), QSize(100, 25));
    EXPECT_EQ(withOdd.size(), all.size() + 1);
    EXPECT_EQ(withOdd.back(), QSize(100, 25));
    // A bar without controls has one size.
    EXPECT_EQ(FloatPlan::floatingSizes({}, QSize(8, 11)), (std::vector<QSize>{{8, 11}}));
}

TEST(FloatingSizes, AnEdgeSnapsToTheNearestValidSize)
{
    const std::vector<QSize> sizes = FloatPlan::floatingSizes(twoGroups(), QSize(83, 53));
    // choice.current is the index of the current size in choice.sizes. The tolerance is 12, or one
    // less than the gap to the nearest neighbouring value along the edge when that is smaller:
    // gaps of 5, 1 and 10 give 4, 0 and 9, while gaps of 29 and 46 leave 12.
    const struct {
        const char *what;
        std::vector<QSize> sizes;
        QSize current;
        Edge edge;
        int wanted;
        QSize expected;
        int tolerance;
    } cases[] = {
        {"within 12 pixels nothing changes", sizes, {83, 53}, Edge::Right, 95, {83, 53}, 12},
        {"a little narrower stays too", sizes, {83, 53}, Edge::Left, 71, {83, 53}, 12},
        {"narrower takes the nearest width", sizes, {83, 53}, Edge::Right, 60, {54, 75}, 12},
        {"far narrower stops at the narrowest", sizes, {83, 53}, Edge::Right, 5, {37, 119}, 12},
        {"wider gets one line", sizes, {83, 53}, Edge::Right, 120, {129, 25}, 12},
        {"past the tolerance the nearest may still be the current", sizes, {83, 53}, Edge::Right, 100, {83, 53}, 12},
        {"at its narrowest it cannot go narrower", sizes, {37, 119}, Edge::Right, 10, {37, 119}, 12},
        {"at its narrowest a wider size is there", sizes, {37, 119}, Edge::Left, 56, {54, 75}, 12},
        {"the bottom edge goes by height", sizes, {83, 53}, Edge::Bottom, 70, {54, 75}, 12},
        {"the top edge, lower", sizes, {83, 53}, Edge::Top, 30, {129, 25}, 12},
        {"near neighbours shrink the tolerance", {{50, 10}, {55, 10}, {60, 10}}, {55, 10}, Edge::Right, 60, {60, 10}, 4},
        {"inside the shrunk tolerance", {{50, 10}, {55, 10}, {60, 10}}, {55, 10}, Edge::Right, 59, {55, 10}, 4},
        {"a neighbour one pixel away leaves none", {{50, 10}, {51, 10}}, {50, 10}, Edge::Right, 51, {51, 10}, 0},
        {"of two equally near the smaller", {{50, 10}, {60, 10}, {70, 10}}, {50, 10}, Edge::Right, 65, {60, 10}, 9},
        {"equal heights: the width nearest the current", {{50, 30}, {80, 30}, {120, 10}}, {120, 10}, Edge::Bottom,
         30, {80, 30}, 12},
    };
    // A move within the tolerance keeps the current size; past it, the nearest value wins, and of
    // two equally near the smaller: 65 goes to 60 rather than 70. Top and bottom edges go by
    // height, so 70 picks 75 and 30 picks 25. Between equal heights, the width nearest the current
    // one decides, so 80 beats 50 for a current width of 120.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const FloatPlan::SizeChoice choice = FloatPlan::sizeChoice(c.sizes, c.current, c.edge);
        ASSERT_EQ(choice.sizes[std::size_t(choice.current)], c.current);
        EXPECT_EQ(FloatPlan::snapTolerance(choice, c.edge), c.tolerance);
        EXPECT_EQ(choice.sizes[std::size_t(FloatPlan::chooseSize(choice, c.edge, c.wanted))], c.expected);
    }
}

TEST(FloatingSizes, TheEdgeOppositeTheDraggedOneStays)
{
    // Right and bottom edges keep the top-left corner; a left edge keeps the right and top sides,
    // and a top edge keeps the bottom and left sides.
    const QRect start(100, 100, 91, 76);
    const QSize smaller(62, 98);
    EXPECT_EQ(FloatPlan::sizedRect(start, smaller, Edge::Right), QRect(QPoint(100, 100), smaller));
    EXPECT_EQ(FloatPlan::sizedRect(start, smaller, Edge::Bottom), QRect(QPoint(100, 100), smaller));
    const QRect left = FloatPlan::sizedRect(start, smaller, Edge::Left);
    EXPECT_EQ(left.right(), start.right());
    EXPECT_EQ(left.top(), start.top());
    const QRect top = FloatPlan::sizedRect(start, smaller, Edge::Top);
    EXPECT_EQ(top.bottom(), start.bottom());
    EXPECT_EQ(top.left(), start.left());
}

TEST(FloatingFrame, EveryPointOfTheWindowHasItsZone)
{
    // 100 x 60: frame 4, caption strip from y 4 to 18, close square from
    // x 82 to 95.
    const QSize outer(100, 60);
    // The top and bottom bands take the corners, so (0, 0) is Top and (0, 59) is Bottom. The
    // Caption zone reaches y 18, one row past the 14-high strip, and Client begins at 19. Without
    // a close button, the close square's place counts as Caption.
    const struct {
        QPoint point;
        bool closeButton;
        Zone zone;
    } cases[] = {
        {{0, 0}, true, Zone::Top},      {{50, 3}, true, Zone::Top},      {{50, 56}, true, Zone::Bottom},
        {{50, 59}, true, Zone::Bottom}, {{2, 10}, true, Zone::Left},     {{3, 40}, true, Zone::Left},
        {{96, 40}, true, Zone::Right},  {{99, 10}, true, Zone::Right},   {{20, 10}, true, Zone::Caption},
        {{4, 4}, true, Zone::Caption},  {{81, 10}, true, Zone::Caption}, {{82, 4}, true, Zone::Close},
        {{95, 17}, true, Zone::Close},  {{90, 10}, false, Zone::Caption}, {{50, 18}, true, Zone::Caption},
        {{50, 19}, true, Zone::Client}, {{95, 55}, true, Zone::Client},  {{0, 59}, true, Zone::Bottom},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatPlan::zoneAt(outer, c.point, c.closeButton), c.zone) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(FloatPlan::captionStrip(outer, true), QRect(4, 4, 78, 14));
    EXPECT_EQ(FloatPlan::captionStrip(outer, false), QRect(4, 4, 92, 14));
    EXPECT_EQ(FloatPlan::closeSquare(outer), QRect(82, 4, 14, 14));
}

TEST(FloatingFrame, ALongCaptionIsCutWithDots)
{
    // Six pixels a character.
    const auto measure = [](const QString &text) { return int(text.size()) * 6; };
    // Characters are dropped until the rest plus three dots fits: at 59 pixels, Podsta... is 9 * 6
    // = 54, and one more letter would make 60. One character always stays, so a width of 0 still
    // gives A..., longer than Ab itself, while an empty caption stays empty.
    const struct {
        QString text;
        int width;
        QString expected;
    } cases[] = {
        {QStringLiteral("Podstawowy"), 60, QStringLiteral("Podstawowy")},
        {QStringLiteral("Podstawowy"), 59, QStringLiteral("Podsta...")},
        {QStringLiteral("Podstawowy"), 40, QStringLiteral("Pod...")},
        // Never shorter than four characters with the dots.
        {QStringLiteral("Podstawowy"), 5, QStringLiteral("P...")},
        {QStringLiteral("Ab"), 0, QStringLiteral("A...")},
        {QString(), 0, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatPlan::elideCaption(c.text, c.width, measure), c.expected) << c.text.toStdString() << " " << c.width;
}

} // namespace
