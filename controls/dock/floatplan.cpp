/*
 * Plain geometry for a toolbar outside its dock, with no shared state: every function works only
 * on the rectangles, sizes and lists passed in. A drag goes through landing, which tests the
 * horizontal docks, then the vertical ones, then places a floating outline in the work area;
 * dropIntoDock turns an accepted outline into a row and position. Edge sizing runs floatingSizes,
 * then sizeChoice, then chooseSize (which uses snapTolerance), then sizedRect, and chooseSize
 * relies on the current index that sizeChoice set. keepOnScreen, firstFloatingRect and
 * nearestFreePlace place floating frames, and zoneAt, captionStrip, closeSquare and elideCaption
 * describe the frame itself.
 */
#include "dock/floatplan.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace FloatPlan {
namespace {

bool isVertical(Side side)
{
    return side == Side::Left || side == Side::Right;
}

// A dock without rows has no area; it is grown by one pixel into the form
// so that a bar can still be dropped onto it.
QRect acceptingArea(const DockTarget &dock)
{
    QRect area = dock.rect;
    if (isVertical(dock.side) && area.width() <= 0) {
        area.setWidth(1);
        // The one-pixel strip has to lie toward the form. For a right dock it is shifted one pixel
        // left; a left dock keeps its left edge and grows rightward.
        if (dock.side == Side::Right)
            area.translate(-1, 0);
    } else if (!isVertical(dock.side) && area.height() <= 0) {
        area.setHeight(1);
        if (dock.side == Side::Bottom)
            area.translate(0, -1);
    }
    return area;
}

// The bar's rectangle at the given size, placed so that the grab point, scaled to that size, sits
// under the cursor. For example, a grab of (10,5) in 100x20 moved to 20x100 scales to (2,26), so
// the rectangle starts at cursor-(2,26).
QRect placedAt(const Drag &drag, QPoint cursor, QSize size)
{
    return QRect(cursor - scaledGrab(drag.grab, drag.size, size), size);
}

bool accepts(const Drag &drag, const DockTarget &dock, QPoint cursor)
{
    if (!dock.allowDrag)
        return false;
    const QRect area = acceptingArea(dock);
    // A margin of 32 by 20 pixels around the dock, shared out by where the
    // bar was grabbed.
    const int gx = mulDiv(32, drag.grab.x(), drag.size.width() - 1);
    const int gy = mulDiv(20, drag.grab.y(), drag.size.height() - 1);
    if (cursor.x() < area.left() + gx - 32 || cursor.x() > area.right() + gx)
        return false;
    if (cursor.y() < area.top() + gy - 20 || cursor.y() > area.bottom() + gy)
        return false;
    // Vertical docks give no vertical slack: the cursor itself must lie within the dock's height.
    if (isVertical(dock.side) && (cursor.y() < area.top() || cursor.y() > area.bottom()))
        return false;
    // Final test: the bar, at the size it would take in this dock, must really reach into the
    // accepting area.
    return placedAt(drag, cursor, dock.barSize).intersects(area);
}

// Only docks of the asked orientation count, in the order of drag.docks; the first that accepts
// wins, and -1 means none does.
int firstAccepting(const Drag &drag, QPoint cursor, bool vertical)
{
    for (std::size_t i = 0; i < drag.docks.size(); ++i) {
        const DockTarget &dock = drag.docks[i];
        if (isVertical(dock.side) == vertical && accepts(drag, dock, cursor))
            return int(i);
    }
    return -1;
}

// The area is computed in long long so that large rectangles cannot overflow int.
long long overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

// Squared distance between the centres; it is only ever compared, so no root is taken.
long long distance(const QRect &a, const QRect &b)
{
    const QPoint d = a.center() - b.center();
    return (long long)d.x() * d.x() + (long long)d.y() * d.y();
}

int lengthOf(QSize size, Edge edge)
{
    return edge == Edge::Left || edge == Edge::Right ? size.width() : size.height();
}

} // namespace

QMargins frameMargins()
{
    // The top margin holds the caption as well: 4 + 15 = 19 pixels.
    return QMargins(FrameWidth, FrameWidth + CaptionHeight, FrameWidth, FrameWidth);
}

int mulDiv(int number, int numerator, int denominator)
{
    const long long divisor = std::max(denominator, 1);
    const long long product = (long long)number * numerator;
    const long long half = divisor / 2;
    // Rounding is symmetric. mulDiv(32, 50, 99) gives (1600+49)/99 = 16, and mulDiv(-3, 1, 2)
    // gives -((3+1)/2) = -2, so -1.5 rounds away from zero.
    const long long quotient = product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
    // Dividing by a divisor of 1 can leave a product beyond int, hence the clamp.
    return int(std::clamp<long long>(quotient, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QPoint scaledGrab(QPoint grab, QSize from, QSize to)
{
    // Maps 0..from-1 onto 0..to-1 on each axis; a target size of 0 or less pins the grab at 0.
    return QPoint(mulDiv(grab.x(), std::max(to.width() - 1, 0), from.width() - 1),
                  mulDiv(grab.y(), std::max(to.height() - 1, 0), from.height() - 1));
}

Landing landing(const Drag &drag, QPoint cursor)
{
    // With Ctrl held (forceFloating) the docks are never tested.
    if (!drag.forceFloating) {
        int target = firstAccepting(drag, cursor, false);
        if (target < 0 && drag.canDockLeftRight)
            target = firstAccepting(drag, cursor, true);
        if (target >= 0)
            return {target, placedAt(drag, cursor, drag.docks[std::size_t(target)].barSize)};
    }
    const QRect &area = drag.workArea;
    QPoint clamped = cursor;
    // The cursor is clamped into the work area so that the outline stays on screen when the cursor
    // leaves it. An empty work area leaves both the cursor and the outline as they are.
    if (!area.isEmpty()) {
        clamped.setX(std::clamp(cursor.x(), area.left(), area.right()));
        clamped.setY(std::clamp(cursor.y(), area.top(), area.bottom()));
    }
    const QRect outline = placedAt(drag, clamped, drag.floatingSize);
    if (area.isEmpty())
        return {-1, outline};
    // The floating outline is kept 8 pixels (FrameWidth + 4) inside each edge of the work area.
    const int margin = FrameWidth + 4;
    return {-1, keepInside(outline, area.adjusted(margin, margin, -margin, -margin))};
}

DockDrop dropIntoDock(const std::vector<DockArrange::Row> &rows, QRect outline, bool vertical)
{
    DockDrop drop;
    // The row is found from the outline's middle across the rows: x for a vertical dock, y for a
    // horizontal one. rowAtPoint also fills newRow.
    const int middle = vertical ? outline.left() + outline.width() / 2 : outline.top() + outline.height() / 2;
    drop.row = DockArrange::rowAtPoint(rows, middle, &drop.newRow);
    drop.pos = vertical ? outline.top() : outline.left();
    return drop;
}

QRect keepInside(QRect rect, QRect area)
{
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

QRect keepOnScreen(QRect rect, const std::vector<QRect> &workAreas, bool onlyWhenOff)
{
    if (workAreas.empty())
        return rect;
    const QRect *best = &workAreas.front();
    for (const QRect &area : workAreas) {
        // With onlyWhenOff, the first work area that overlaps rect ends the search with rect
        // unchanged.
        if (onlyWhenOff && overlap(rect, area) > 0)
            return rect;
        const long long gain = overlap(rect, area) - overlap(rect, *best);
        // The area with the largest overlap wins. While nothing overlaps, the nearest centre wins.
        // On a tie the earlier area stays, which includes the first area compared against itself.
        if (gain > 0 || (gain == 0 && overlap(rect, area) == 0 && distance(rect, area) < distance(rect, *best)))
            best = &area;
    }
    return keepInside(rect, *best);
}

namespace {

QRect besideMenuBar(QPoint dockedOrigin, QSize outer, const std::vector<QRect> &workAreas, QRect keepClear)
{
    const QMargins frame = frameMargins();
    // The frame is placed so that its client area keeps the docked origin: 4 pixels left of it and
    // 19 pixels above it.
    QRect around(dockedOrigin - QPoint(frame.left(), frame.top()), outer);
    if (!around.intersects(keepClear))
        return keepOnScreen(around, workAreas, false);
    QRect below = around;
    // The first retry puts the frame just under the menu bar. keepOnScreen may push it back up
    // over the menu, which is why it is tested again.
    below.moveTop(keepClear.bottom() + 1);
    below = keepOnScreen(below, workAreas, false);
    if (!below.intersects(keepClear))
        return below;
    // No room below: kept on the screen it would climb back over the menu.
    QRect above = around;
    above.moveBottom(keepClear.top() - 1);
    above = keepOnScreen(above, workAreas, false);
    // When neither placement clears the menu bar, the one below is used even though it overlaps.
    return above.intersects(keepClear) ? below : above;
}

bool meetsAny(const QRect &rect, const std::vector<QRect> &taken)
{
    return std::any_of(taken.begin(), taken.end(), [&rect](const QRect &other) { return rect.intersects(other); });
}

} // namespace

QRect firstFloatingRect(QPoint dockedOrigin, QSize outer, const std::vector<QRect> &workAreas, QRect keepClear,
                        const std::vector<QRect> &windows)
{
    const QRect placed = besideMenuBar(dockedOrigin, outer, workAreas, keepClear);
    if (!meetsAny(placed, windows))
        return placed;
    // The menu bar is avoided only during the search; it does not count in the first meetsAny
    // test.
    std::vector<QRect> taken = windows;
    if (!keepClear.isEmpty())
        taken.push_back(keepClear);
    // When no free place exists, the frame stays where besideMenuBar put it.
    return nearestFreePlace(placed, taken, workAreas).value_or(placed);
}

std::optional<QRect> nearestFreePlace(QRect rect, const std::vector<QRect> &taken,
                                      const std::vector<QRect> &workAreas)
{
    std::vector<int> lefts{rect.left()};
    std::vector<int> tops{rect.top()};
    const auto addEdges = [&](const QRect &edges) {
        // Each rectangle gives four left candidates: aligned with its left edge, just past its
        // right edge, ending just before its left edge, and ending at its right edge. Tops follow
        // the same pattern. Every top is tried with every left, and duplicates do no harm.
        lefts.insert(lefts.end(), {edges.left(), edges.right() + 1, edges.left() - rect.width(),
                                   edges.right() + 1 - rect.width()});
        tops.insert(tops.end(), {edges.top(), edges.bottom() + 1, edges.top() - rect.height(),
                                 edges.bottom() + 1 - rect.height()});
    };
    for (const QRect &other : taken)
        addEdges(other);
    for (const QRect &area : workAreas)
        addEdges(area);

    // Of two places as near, the higher one, then the one further left.
    std::optional<QRect> best;
    std::tuple<long long, int, int> bestOrder{std::numeric_limits<long long>::max(), 0, 0};
    for (int top : tops) {
        for (int left : lefts) {
            const QRect place(QPoint(left, top), rect.size());
            const long long across = left - rect.left();
            const long long down = top - rect.top();
            // Ordered by squared distance, then top, then left. For example, rect (100,100) of
            // 50x30 against a window at (90,90) of 100x100: top 60 costs 40² = 1600, left 40 costs
            // 60² = 3600, and right 190 costs 90² = 8100, so the place above wins if it lies on a
            // screen.
            const std::tuple<long long, int, int> order{across * across + down * down, top, left};
            const bool onOneScreen = std::any_of(workAreas.begin(), workAreas.end(),
                                                 [&place](const QRect &area) { return area.contains(place); });
            if (order < bestOrder && onOneScreen && !meetsAny(place, taken)) {
                best = place;
                bestOrder = order;
            }
        }
    }
    return best;
}

std::vector<QSize> floatingSizes(const std::vector<BarLayout::Item> &items, QSize current)
{
    BarLayout::Input input;
    input.orientation = BarLayout::Orientation::Floating;
    // The first arrangement uses the default wrap width of input and gives the one-line client
    // size.
    const QSize oneLine = BarLayout::arrange(items, input).clientSize;
    int widest = 0;
    for (const BarLayout::Item &item : items)
        widest = std::max(widest, item.width);
    const BarLayout::Margins margin = BarLayout::margins(BarLayout::Orientation::Floating, true);
    // The smallest wrap width tried: the widest control plus the floating margins along the line.
    const int narrowest = widest + margin.alongBefore + margin.alongAfter;

    std::vector<QSize> sizes;
    auto keep = [&sizes](QSize size) {
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    };
    keep(oneLine);
    // Each wrap width is tried pixel by pixel from one below the one-line width down to narrowest.
    // Many widths give the same size, and keep stores each size only once.
    for (int wrap = oneLine.width() - 1; wrap >= narrowest; --wrap) {
        input.wrapWidth = wrap;
        keep(BarLayout::arrange(items, input).clientSize);
    }
    keep(current);
    return sizes;
}

SizeChoice sizeChoice(const std::vector<QSize> &sizes, QSize current, Edge edge)
{
    std::vector<QSize> all = sizes;
    // current is appended only when it is missing. Its width distance of 0 puts it first among
    // sizes of its own length.
    if (std::find(all.begin(), all.end(), current) == all.end())
        all.push_back(current);
    // Equal lengths: the one nearest the current width, the current size
    // itself first.
    std::stable_sort(all.begin(), all.end(), [edge, current](QSize a, QSize b) {
        if (lengthOf(a, edge) != lengthOf(b, edge))
            return lengthOf(a, edge) < lengthOf(b, edge);
        // For example, with edge Top, sizes (200,20), (100,40), (120,40) and current (100,40), the
        // sort gives (200,20), (100,40), (120,40), and the deduplication keeps (200,20) and
        // (100,40) with current at index 1.
        return std::abs(a.width() - current.width()) < std::abs(b.width() - current.width());
    });
    SizeChoice choice;
    for (QSize size : all) {
        if (choice.sizes.empty() || lengthOf(choice.sizes.back(), edge) != lengthOf(size, edge))
            choice.sizes.push_back(size);
    }
    for (std::size_t i = 0; i < choice.sizes.size(); ++i) {
        // The index is matched by length, since the size kept for current's length may not be
        // current itself.
        if (lengthOf(choice.sizes[i], edge) == lengthOf(current, edge))
            choice.current = int(i);
    }
    return choice;
}

int snapTolerance(const SizeChoice &choice, Edge edge)
{
    // Expects a non-empty sizes list; chooseSize checks that first.
    int tolerance = 12;
    const std::size_t current = std::size_t(choice.current);
    const int length = lengthOf(choice.sizes[current], edge);
    if (current > 0)
        tolerance = std::min(tolerance, length - lengthOf(choice.sizes[current - 1], edge) - 1);
    if (current + 1 < choice.sizes.size())
        tolerance = std::min(tolerance, lengthOf(choice.sizes[current + 1], edge) - length - 1);
    return std::max(tolerance, 0);
}

int chooseSize(const SizeChoice &choice, Edge edge, int wanted)
{
    if (choice.sizes.empty())
        return 0;
    const int current = lengthOf(choice.sizes[std::size_t(choice.current)], edge);
    if (std::abs(wanted - current) <= snapTolerance(choice, edge))
        return choice.current;
    // The nearest size; of two equally near ones the smaller.
    int best = 0;
    for (std::size_t i = 1; i < choice.sizes.size(); ++i) {
        // The comparison is strict, so on a tie the lower index wins, which is the smaller length
        // because the sizes are sorted ascending.
        if (std::abs(lengthOf(choice.sizes[i], edge) - wanted) < std::abs(lengthOf(choice.sizes[std::size_t(best)], edge) - wanted))
            best = int(i);
    }
    return best;
}

QRect sizedRect(QRect start, QSize size, Edge edge)
{
    // Right and bottom drags keep the top-left corner. A left drag keeps the right edge, and a top
    // drag keeps the bottom edge.
    QRect rect(start.topLeft(), size);
    if (edge == Edge::Left)
        rect.moveRight(start.right());
    else if (edge == Edge::Top)
        rect.moveBottom(start.bottom());
    return rect;
}

QRect captionStrip(QSize outer, bool closeButton)
{
    // The strip is 14 pixels high, from y=4 to y=17, which leaves row 18 above the client area
    // that starts at 19.
    QRect strip(FrameWidth, FrameWidth, outer.width() - 2 * FrameWidth, CaptionHeight - 1);
    if (closeButton)
        strip.setRight(strip.right() - (CaptionHeight - 1));
    return strip;
}

QRect closeSquare(QSize outer)
{
    const int side = CaptionHeight - 1;
    return QRect(outer.width() - FrameWidth - side, FrameWidth, side, side);
}

Zone zoneAt(QSize outer, QPoint point, bool closeButton)
{
    const QRect client = QRect(QPoint(0, 0), outer).marginsRemoved(frameMargins());
    if (client.contains(point))
        return Zone::Client;
    // Unlike the drawn strip, this caption test uses the full CaptionHeight, so the row above the
    // client area also counts as caption.
    const QRect caption(FrameWidth, FrameWidth, outer.width() - 2 * FrameWidth, CaptionHeight);
    if (caption.contains(point))
        return closeButton && closeSquare(outer).contains(point) ? Zone::Close : Zone::Caption;
    // Top and bottom are tested before left and right, so corners size vertically.
    if (point.y() < FrameWidth)
        return Zone::Top;
    if (point.y() >= outer.height() - FrameWidth)
        return Zone::Bottom;
    if (point.x() < FrameWidth)
        return Zone::Left;
    if (point.x() >= outer.width() - FrameWidth)
        return Zone::Right;
    return Zone::Client;
}

QString elideCaption(const QString &text, int width, const std::function<int(const QString &)> &measure)
{
    if (measure(text) <= width)
        return text;
    QString kept = text;
    QString shown = kept + QStringLiteral("...");
    // The loop goes on while kept has at least two characters, so the shortest result is one
    // character followed by "...".
    while (measure(shown) > width && shown.size() >= 5 && !kept.isEmpty()) {
        kept.chop(1);
        shown = kept + QStringLiteral("...");
    }
    return shown;
}

} // namespace FloatPlan
