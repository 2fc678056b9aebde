#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The designer's main window is a strip along the top of the screen. The
// design surface, the inspector and the tool windows open right under its
// frame (the window manager's caption and borders included), so that they
// never cover its menu bar or toolbar; when the strip grows or shrinks
// (the toolbar shown, hidden, floated or docked, the frame put around it)
// the windows still standing where they were put move with it.
namespace AroundMainWindow {

struct Strip {
    int line = 0;    // the first screen line under the main window's frame
    QMargins frame;  // the window manager's frame; none before it is shown
};

Strip stripOf(const QRect &frameGeometry, const QMargins &frame);

// Where the design surface's frame goes: on the line, its right edge at
// the work area's right edge. A framed surface is taken to get a frame
// alike the main window's.
QPoint surfacePlace(const Strip &strip, QSize size, bool framed, const QRect &workArea);

// Where a window whose frame starts at topLeft goes when the strip changes:
// one that stands on the old line follows it, one the user moved elsewhere
// stays.
QPoint followed(QPoint topLeft, const Strip &was, const Strip &now);
// The same for the surface, which also keeps its right edge at the work
// area's while it stands where it was put.
QPoint followedSurface(QPoint topLeft, const Strip &was, const Strip &now, QSize size, bool framed,
                       const QRect &workArea);

// Where a window whose frame is window goes so that it does not cover the
// frame other: where it is when they do not meet, else right under other
// at its left, or, where the work area ends first, left of it at its top.
QPoint clearOf(const QRect &window, const QRect &other, const QRect &workArea);

// Where a dialog whose frame is dialog goes: under the strip rather than
// over it (centred on the strip it mostly would be), and inside the work
// area; one too tall for the room under the strip as low as the work area
// lets it.
QPoint dialogPlace(const QRect &dialog, const Strip &strip, const QRect &workArea);

} // namespace AroundMainWindow
