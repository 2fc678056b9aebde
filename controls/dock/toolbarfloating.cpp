// The bar outside its dock: the floating window's frame, caption and close
// square, hiding with the program, and the states of moving, sizing and
// closing that the bar's own mouse events drive.

#include "dock/toolbar.h"

#include "dock/floatplan.h"
#include "dock/toolbartrack.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

using FloatPlan::Edge;
using FloatPlan::Zone;

std::vector<QRect> workAreas()
{
    std::vector<QRect> areas;
    // One available geometry per screen, in QGuiApplication::screens() order. That order decides
    // ties in FloatPlan::keepOnScreen.
    for (const QScreen *screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

QRect workAreaAt(QPoint point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    // A point on no screen falls back to the primary screen. With no screen at all the rect is
    // empty, and landing then leaves the outline unclamped.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

FloatPlan::Side sideOf(const TDock *dock)
{
    switch (dock->position()) {
    case TDock::dpTop: return FloatPlan::Side::Top;
    case TDock::dpBottom: return FloatPlan::Side::Bottom;
    case TDock::dpLeft: return FloatPlan::Side::Left;
    case TDock::dpRight: return FloatPlan::Side::Right;
    }
    // Reached only for a position value outside the four cases.
    return FloatPlan::Side::Top;
}

int lengthOf(QSize size, Edge edge)
{
    // The same rule as in the size chooser (width for side edges, height otherwise), so that
    // follow's wanted length matches what chooseSize compares.
    return edge == Edge::Left || edge == Edge::Right ? size.width() : size.height();
}

QFont captionFont(QFont font)
{
    // shownCaption measures with this font and paintFloating draws with it; if the two differed,
    // the elided text would not fit the strip.
    font.setPixelSize(11);
    font.setBold(false);
    return font;
}

void drawEdge(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    // The top and left lines take the first colour and the bottom and right lines the second, so
    // swapping the colours turns raised into sunken.
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

// ------------------------------------------------------------------- frame

QMargins TToolbar::frame() const
{
    // A docked bar has no frame, so clientRect is the whole widget.
    return m_dock ? QMargins() : FloatPlan::frameMargins();
}

QRect TToolbar::clientRect() const
{
    return rect().marginsRemoved(frame());
}

QString TToolbar::shownCaption() const
{
    const QFontMetrics metrics(captionFont(font()));
    // The 4 pixels are the 2-pixel padding on each side that paintFloating gives drawText.
    const int room = FloatPlan::captionStrip(size(), m_closeButton).width() - 4;
    return FloatPlan::elideCaption(caption(), room,
                                   [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

void TToolbar::paintFloating(QPainter &painter)
{
    const QPalette &colours = palette();
    // An outer raised edge; the rest of the frame is the face colour.
    drawEdge(painter, rect(), colours.color(QPalette::Light), colours.color(QPalette::Shadow));

    // The caption and the close square use the Active highlight whether or not the window is
    // active.
    const QColor active = colours.color(QPalette::Active, QPalette::Highlight);
    const QRect strip = FloatPlan::captionStrip(size(), m_closeButton);
    painter.fillRect(strip, active);
    painter.setFont(captionFont(font()));
    painter.setPen(colours.color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(strip.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownCaption());

    if (m_closeButton) {
        const QRect square = FloatPlan::closeSquare(size());
        const bool pushed = closePushed();
        painter.fillRect(square, active);
        // The face is inset one pixel, leaving a highlight ring around the button. While pushed,
        // the edge colours swap to look sunken.
        const QRect face = square.adjusted(1, 1, -1, -1);
        painter.fillRect(face, colours.color(QPalette::Button));
        if (pushed)
            drawEdge(painter, face, colours.color(QPalette::Shadow), colours.color(QPalette::Light));
        else
            drawEdge(painter, face, colours.color(QPalette::Light), colours.color(QPalette::Shadow));
        // The cross, one pixel further in while pushed.
        const QRect cross = face.adjusted(3, 3, -3, -3).translated(pushed ? 1 : 0, pushed ? 1 : 0);
        painter.setPen(QPen(colours.color(QPalette::ButtonText), 1));
        // Each diagonal is drawn twice, one pixel apart, which makes the cross two pixels thick.
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topLeft() + QPoint(1, 0), cross.bottomRight() + QPoint(0, -1));
        painter.drawLine(cross.bottomLeft(), cross.topRight());
        painter.drawLine(cross.bottomLeft() + QPoint(1, 0), cross.topRight() + QPoint(0, 1));
    }

    // An etched line in the gap between two wrapped lines.
    const QRect client = clientRect();
    for (const BarLayout::Line &line : m_lines) {
        // QList::value returns null for an index out of range, so a line with no separator gets
        // the etched line drawn. A break at a blank separator draws nothing.
        auto *separator = qobject_cast<TToolbarSep *>(controls().value(line.separatorIndex));
        if (separator && separator->blank())
            continue;
        // line.across is the line's offset from the client top; the etched pair is drawn 4 and 3
        // pixels above it.
        const int y = client.top() + line.across;
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(client.left() + 1, y - 4, client.right(), y - 4);
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(client.left() + 1, y - 3, client.right(), y - 3);
    }
}

// ------------------------------------------------------------------ hiding

bool TToolbar::isFloatHidden() const
{
    return !m_appActive || !m_ownerForm->isVisible() || m_ownerForm->isMinimized();
}

void TToolbar::showHideFloating()
{
    // Visibility is left alone while m_dockChanging is non-zero.
    if (isFloatingWindow() && m_dockChanging == 0)
        applyFloatingVisibility();
}

void TToolbar::applyFloatingVisibility()
{
    // Hidden, not moved away: a screen left of the main one would show it.
    QWidget::setVisible(m_visible && !isFloatHidden());
}

void TToolbar::keepOnScreen(bool onlyWhenOff)
{
    if (m_dock)
        return;
    // The bar is moved only when the result differs. m_placing is raised around the move to mark
    // it as the bar's own placement.
    const QRect kept = FloatPlan::keepOnScreen(geometry(), workAreas(), onlyWhenOff);
    if (kept != geometry()) {
        ++m_placing;
        setBoundsKeepLeft(kept.x(), kept.y(), kept.width(), kept.height());
        --m_placing;
    }
}

QRect TToolbar::firstFloatingRect(QPoint dockedOrigin) const
{
    QRect menuBar;
    // Only a visible QMenuBar that is a direct child of the owner form is avoided, taken in global
    // coordinates.
    const auto *menu = m_ownerForm->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (menu && menu->isVisible())
        menuBar = QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size());
    std::vector<QRect> windows;
    if (m_floatsClearOfWindows) {
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            // Tool tips, popups and the bar itself never count. frameGeometry includes each
            // window's decorations.
            if (window != this && window->isVisible() && type != Qt::ToolTip && type != Qt::Popup)
                windows.push_back(window->frameGeometry());
        }
    }
    return FloatPlan::firstFloatingRect(dockedOrigin, size(), workAreas(), menuBar, windows);
}

void TToolbar::hideEvent(QHideEvent *event)
{
    // Hiding ends any state. takeTrack releases the mouse grab and the event filter and hides the
    // outline.
    takeTrack();
    QWidget::hideEvent(event);
}

// ------------------------------------------------------------------ states

TToolbar::Tracking TToolbar::tracking() const
{
    if (!m_track)
        return Tracking::None;
    switch (m_track->kind) {
    case ToolbarTrack::Kind::Moving: return Tracking::Moving;
    case ToolbarTrack::Kind::Sizing: return Tracking::Sizing;
    case ToolbarTrack::Kind::Closing: return Tracking::Closing;
    }
    return Tracking::None;
}

bool TToolbar::closePushed() const
{
    return m_track && m_track->kind == ToolbarTrack::Kind::Closing && m_track->pushed;
}

const DragOutline *TToolbar::dragOutline() const
{
    return m_track ? m_track->outline.get() : nullptr;
}

bool TToolbar::canMove() const
{
    // A floating bar can always move; a docked one only when its dock allows dragging.
    return !m_dock || m_dock->allowDrag();
}

bool TToolbar::mayEnter(const TDock *dock) const
{
    // Vertical docks are closed to bars that cannot dock left or right.
    return dock->allowDrag() && (!dock->isVertical() || m_canDockLeftRight);
}

bool TToolbar::onControl(QPoint point) const
{
    // Separators pass their presses on to the bar.
    QWidget *child = childAt(point);
    // childAt returns the deepest widget, so the walk climbs to the bar's direct child. A press on
    // part of a control then counts as a press on that control.
    while (child && child->parentWidget() != this)
        child = child->parentWidget();
    return child && !qobject_cast<TToolbarSep *>(child);
}

void TToolbar::updateCursor(QPoint point)
{
    // Docked bars have no sizing zones.
    if (m_dock) {
        unsetCursor();
        return;
    }
    switch (FloatPlan::zoneAt(size(), point, m_closeButton)) {
    case Zone::Top:
    case Zone::Bottom: setCursor(Qt::SizeVerCursor); break;
    case Zone::Left:
    case Zone::Right: setCursor(Qt::SizeHorCursor); break;
    default: unsetCursor(); break;
    }
}

QSize TToolbar::floatingSize() const
{
    BarLayout::Input input;
    input.orientation = BarLayout::Orientation::Floating;
    input.wrapWidth = m_floatWrapWidth;
    // The outer floating size at the current wrap width.
    return BarLayout::arrange(items(controls()), input).clientSize.grownBy(FloatPlan::frameMargins());
}

QSize TToolbar::sizeInDock(const TDock *dock) const
{
    // The current dock keeps the bar's real size. Other docks get an arrangement for their
    // orientation, with a grip only where the dock allows dragging.
    if (dock == m_dock)
        return size();
    BarLayout::Input input;
    input.orientation = dock->isVertical() ? BarLayout::Orientation::Vertical : BarLayout::Orientation::Horizontal;
    input.grip = dock->allowDrag();
    return BarLayout::arrange(items(controls()), input).clientSize;
}

void TToolbar::startTrack(std::unique_ptr<ToolbarTrack> track)
{
    m_track = std::move(track);
    // The grab keeps moves and the release coming to the bar even outside it. This is undone by
    // takeTrack, which every state ends through.
    grabMouse();
    // Keys belong to the drag while it lasts (Ctrl decides about docking).
    qApp->installEventFilter(this);
}

std::unique_ptr<ToolbarTrack> TToolbar::takeTrack()
{
    // With no state it returns null and does nothing, so hideEvent, second presses and the
    // destroyed handlers may all call it. The caller receives the finished state to apply.
    std::unique_ptr<ToolbarTrack> track = std::move(m_track);
    if (!track)
        return track;
    if (mouseGrabber() == this)
        releaseMouse();
    qApp->removeEventFilter(this);
    if (track->outline)
        track->outline->hide();
    update();
    return track;
}

void TToolbar::beginMoving(QPoint local, QPoint global, Qt::KeyboardModifiers modifiers)
{
    auto track = std::make_unique<ToolbarTrack>();
    track->kind = ToolbarTrack::Kind::Moving;
    track->press = global;
    FloatPlan::Drag &drag = track->drag;
    drag.grab = local;
    drag.size = size();
    drag.floatingSize = floatingSize();
    drag.canDockLeftRight = m_canDockLeftRight;
    drag.forceFloating = modifiers & Qt::ControlModifier;
    drag.workArea = workAreaAt(global);
    // A snapshot taken at the press: each visible dock's screen rectangle and the bar's size
    // there. track->docks keeps the same indices as drag.docks, and a dock's destruction ends the
    // state.
    for (TDock *dock : m_ownerForm->findChildren<TDock *>()) {
        if (!dock->isVisible())
            continue;
        drag.docks.push_back({QRect(dock->mapToGlobal(QPoint(0, 0)), dock->size()), sideOf(dock), dock->allowDrag(),
                              sizeInDock(dock)});
        track->docks.emplace_back(dock);
        track->watches.push_back(connect(dock, &QObject::destroyed, this, [this] { takeTrack(); }));
    }
    track->outline = std::make_unique<DragOutline>();
    startTrack(std::move(track));
    // Following the press point at once shows the outline before any move.
    follow(global);
}

void TToolbar::beginSizing(int edge, QPoint global)
{
    auto track = std::make_unique<ToolbarTrack>();
    track->kind = ToolbarTrack::Kind::Sizing;
    track->press = global;
    track->edge = Edge(edge);
    track->start = geometry();
    const QSize client = clientRect().size();
    // Probed on numbers, not on the controls themselves.
    track->sizes = FloatPlan::sizeChoice(FloatPlan::floatingSizes(items(controls()), client), client, track->edge);
    track->chosen = track->sizes.current;
    track->outline = std::make_unique<DragOutline>();
    startTrack(std::move(track));
    follow(global);
}

void TToolbar::beginClosing()
{
    auto track = std::make_unique<ToolbarTrack>();
    track->kind = ToolbarTrack::Kind::Closing;
    // The press was on the square, so the state starts pushed.
    track->pushed = true;
    startTrack(std::move(track));
    update();
}

void TToolbar::follow(QPoint global)
{
    ToolbarTrack &track = *m_track;
    track.cursor = global;
    // moved latches: once the cursor has left the press point, it stays true even if the cursor
    // comes back.
    track.moved = track.moved || global != track.press;
    switch (track.kind) {
    case ToolbarTrack::Kind::Moving: {
        track.landing = FloatPlan::landing(track.drag, global);
        // The outline is one pixel thick over a dock and frame-thick when floating.
        track.outline->showAt(track.landing.outline, track.landing.dock >= 0 ? 1 : FloatPlan::FrameWidth);
        break;
    }
    case ToolbarTrack::Kind::Sizing: {
        const QPoint moved = global - track.press;
        const QSize start = track.sizes.sizes[std::size_t(track.sizes.current)];
        // For example, dragging the left edge 30 pixels left from a client width of 100 gives
        // wanted = 130; chooseSize then snaps it to a real size.
        int wanted = lengthOf(start, track.edge);
        switch (track.edge) {
        case Edge::Left: wanted -= moved.x(); break;
        case Edge::Right: wanted += moved.x(); break;
        case Edge::Top: wanted -= moved.y(); break;
        case Edge::Bottom: wanted += moved.y(); break;
        }
        track.chosen = FloatPlan::chooseSize(track.sizes, track.edge, wanted);
        const QSize outer = track.sizes.sizes[std::size_t(track.chosen)].grownBy(FloatPlan::frameMargins());
        track.outline->showAt(FloatPlan::sizedRect(track.start, outer, track.edge), FloatPlan::FrameWidth);
        break;
    }
    case ToolbarTrack::Kind::Closing: {
        const bool over = FloatPlan::closeSquare(size()).contains(mapFromGlobal(global));
        // The square shows pushed only while the cursor is over it, and it repaints only when that
        // changes.
        if (over != track.pushed) {
            track.pushed = over;
            update();
        }
        break;
    }
    }
}

bool TToolbar::trackKey(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Consuming ShortcutOverride keeps shortcuts from firing during a state. Every key press and
    // release is eaten, and other events pass on.
    if (type == QEvent::ShortcutOverride)
        return true;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (m_track->kind == ToolbarTrack::Kind::Moving) {
        // The Ctrl key itself may not be among the modifiers yet.
        bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Control)
            ctrl = type == QEvent::KeyPress;
        if (ctrl != m_track->drag.forceFloating) {
            m_track->drag.forceFloating = ctrl;
            follow(m_track->cursor);
        }
    }
    return true;
}

void TToolbar::applyMove(const ToolbarTrack &track)
{
    const FloatPlan::Landing &landing = track.landing;
    if (landing.dock >= 0) {
        TDock *dock = track.docks[std::size_t(landing.dock)];
        // A dock that is gone leaves the bar where it was.
        if (!dock)
            return;
        // The outline goes from screen coordinates into the dock's contents coordinates, which
        // dropIntoDock expects.
        const QPoint topLeft = dock->mapFromGlobal(landing.outline.topLeft()) - dock->contentsRect().topLeft();
        const FloatPlan::DockDrop drop =
            FloatPlan::dropIntoDock(dock->rows(), QRect(topLeft, landing.outline.size()), dock->isVertical());
        // The new row is opened before the bar's row and position are set to it.
        if (drop.newRow)
            dock->insertRow(drop.row);
        m_dockRow = drop.row;
        m_dockPos = drop.pos;
        setDockedTo(dock);
    } else {
        m_floatingRect = landing.outline;
        setDockedTo(nullptr);
    }
    // Runs only for a bar wholly off every screen.
    keepOnScreen(true);
}

void TToolbar::applySize(const ToolbarTrack &track)
{
    const QSize client = track.sizes.sizes[std::size_t(track.chosen)];
    const QRect outer = FloatPlan::sizedRect(track.start, client.grownBy(FloatPlan::frameMargins()), track.edge);
    // The chosen client width becomes the wrap width, so arrangeControls lays out at that width.
    m_floatWrapWidth = client.width();
    arrangeControls();
    ++m_placing;
    // Only the outline's top-left is used. The size stays as arrangeControls set it.
    setBoundsKeepLeft(outer.x(), outer.y(), width(), height());
    --m_placing;
    keepOnScreen(true);
}

// ------------------------------------------------------------------- mouse

void TToolbar::mousePressEvent(QMouseEvent *event)
{
    if (m_track) {
        // A second left press gives up; other buttons change nothing.
        if (event->button() == Qt::LeftButton)
            takeTrack();
        return;
    }
    const QPoint local = event->position().toPoint();
    // Presses of other buttons, and presses on controls, go to the base class. Separators do not
    // count as controls here.
    if (event->button() != Qt::LeftButton || onControl(local)) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!m_dock) {
        switch (FloatPlan::zoneAt(size(), local, m_closeButton)) {
        case Zone::Close: beginClosing(); return;
        case Zone::Top: beginSizing(int(Edge::Top), event->globalPosition().toPoint()); return;
        case Zone::Bottom: beginSizing(int(Edge::Bottom), event->globalPosition().toPoint()); return;
        case Zone::Left: beginSizing(int(Edge::Left), event->globalPosition().toPoint()); return;
        case Zone::Right: beginSizing(int(Edge::Right), event->globalPosition().toPoint()); return;
        case Zone::Caption:
        case Zone::Client: break;
        }
    }
    // A press on the caption, on the client area, or anywhere on a docked bar starts a move where
    // moving is allowed.
    if (canMove())
        beginMoving(local, event->globalPosition().toPoint(), event->modifiers());
}

void TToolbar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_track) {
        updateCursor(event->position().toPoint());
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (m_track->kind == ToolbarTrack::Kind::Moving)
        m_track->drag.forceFloating = event->modifiers() & Qt::ControlModifier;
    follow(event->globalPosition().toPoint());
}

void TToolbar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_track || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Following the release point makes the landing match where the button came up.
    follow(event->globalPosition().toPoint());
    // The state ends before the bar moves: re-parenting hides the window.
    const std::unique_ptr<ToolbarTrack> track = takeTrack();
    switch (track->kind) {
    case ToolbarTrack::Kind::Moving:
        // A click that never moved leaves the bar alone, so the first click
        // of a double click does not dock a floating bar lying over a dock.
        if (track->moved)
            applyMove(*track);
        break;
    case ToolbarTrack::Kind::Sizing: applySize(*track); break;
    case ToolbarTrack::Kind::Closing:
        if (track->pushed) {
            // Hidden through the bar's own setVisible before OnClose runs.
            setVisible(false);
            if (OnClose)
                OnClose(this);
        }
        break;
    }
}

void TToolbar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_track) {
        if (event->button() == Qt::LeftButton)
            takeTrack();
        return;
    }
    const QPoint local = event->position().toPoint();
    if (event->button() != Qt::LeftButton || onControl(local) || !canMove()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // A docked bar floats and is brought onto a screen only if it lands wholly off every screen.
    if (m_dock) {
        setDockedTo(nullptr);
        keepOnScreen(true);
        return;
    }
    const Zone zone = FloatPlan::zoneAt(size(), local, m_closeButton);
    // Double clicks on the frame edges or the close square do nothing.
    if (zone != Zone::Caption && zone != Zone::Client)
        return;
    // Into the default dock at the start of its first row, where it may go.
    TDock *target = m_defaultDock;
    if (!target || !mayEnter(target))
        return;
    m_dockRow = 0;
    m_dockPos = -8;
    setDockedTo(target);
}
