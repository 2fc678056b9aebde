/*
 * Pure geometry that places the designer's windows relative to the main window's strip and the
 * screen's work area. Each function takes frame rectangles and returns a top-left point; callers
 * move the windows themselves.
 */
#include "aroundmainwindow.h"

#include <algorithm>

namespace AroundMainWindow {

Strip stripOf(const QRect &frameGeometry, const QMargins &frame)
{
    // QRect::bottom() is the last row inside the rectangle, so +1 is the first row below it.
    return {frameGeometry.bottom() + 1, frame};
}

QPoint surfacePlace(const Strip &strip, QSize size, bool framed, const QRect &workArea)
{
    const QSize outer = framed ? size.grownBy(strip.frame) : size;
    // Puts the right edge on the work area's: a work area spanning 0 to 1919 and an outer width of
    // 800 give x 1120.
    return QPoint(workArea.right() + 1 - outer.width(), strip.line);
}

QPoint followed(QPoint topLeft, const Strip &was, const Strip &now)
{
    if (topLeft.y() == was.line)
        topLeft.setY(now.line);
    return topLeft;
}

QPoint followedSurface(QPoint topLeft, const Strip &was, const Strip &now, QSize size, bool framed,
                       const QRect &workArea)
{
    // Only a surface standing exactly at the old computed place counts as not moved by the user.
    if (topLeft == surfacePlace(was, size, framed, workArea))
        return surfacePlace(now, size, framed, workArea);
    return followed(topLeft, was, now);
}

QPoint clearOf(const QRect &window, const QRect &other, const QRect &workArea)
{
    if (!window.intersects(other))
        return window.topLeft();
    const QPoint below(other.left(), other.bottom() + 1);
    if (below.y() + window.height() - 1 <= workArea.bottom())
        return below;
    const QPoint beside(other.left() - window.width(), other.top());
    if (beside.x() >= workArea.left())
        return beside;
    // When neither place fits, below is used even if it runs past the work area.
    return below;
}

QPoint dialogPlace(const QRect &dialog, const Strip &strip, const QRect &workArea)
{
    const int rightmost = std::max(workArea.left(), workArea.right() + 1 - dialog.width());
    const int lowest = workArea.bottom() + 1 - dialog.height();
    return QPoint(std::clamp(dialog.left(), workArea.left(), rightmost),
                  std::max(workArea.top(), std::min(std::max(dialog.top(), strip.line), lowest)));
}

} // namespace AroundMainWindow
