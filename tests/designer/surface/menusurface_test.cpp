/*
 * Tests the menu design surface by sending synthetic mouse and key events to its widgets. The
 * scenarios are placing palette kinds where the pointer clicks, undo steps, dragging the window,
 * selecting and freeing the background, Shift and Escape handling, refused closes, the stretch
 * selection frame, and the size hints given to the window manager. The helpers deliver events
 * synchronously, so each handler has finished before the next line checks the result. Most tests
 * start by loading an empty project, which records one undo step.
 */
#include "designerfixture.h"

#include <objects/designedits.h>
#include <objects/objectkinds.h>
#include <selection/stretchselection.h>

#include <buttons/menubutton.h>
#include <menuobjects/imagewidget.h>
#include <menuobjects/menuobjects.h>
#include <transplist/transplist.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <optional>

using namespace ProjectFormat;
using MenuObjects::tagOf;

namespace {

// Builds a mouse event with a local position and a global one mapped from it.
// `QApplication::sendEvent` delivers it synchronously, so the handler has run when this returns.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}

// The button that changed is passed, but the held-buttons set is empty, as it is after a real
// release.
void release(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Press then release only. No double-click event is produced, so a test wanting one sends it
// explicitly.
void click(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    press(widget, at, button);
    release(widget, at, button);
}

} // namespace

using Surface = DesignerFixture;

// `at` is in the coordinates of the pressed control and `expected` is on the surface. Bottom
// strip: (30,20) becomes (30,450), so the strip starts at 430. Offset background at (100,50):
// (10,20) becomes (110,70).
TEST_F(Surface, AClickPlacesTheObjectUnderThePointerWhateverWasPressed)
{
    const struct {
        const char *name;
        const char *project;
        bool onStrip;
        QPoint at;       // in the pressed control
        QPoint expected; // on the surface
    } cases[] = {
        {"background filling the window", "", false, {200, 150}, {200, 150}},
        {"background below a top strip", "[OBJECTS]\nTOOLS=1\n", false, {200, 150}, {200, 150}},
        {"the top strip", "[OBJECTS]\nTOOLS=1\n", true, {300, 20}, {300, 20}},
        {"a bottom strip", "[OBJECTS]\nTOOLS=1\n[WINDOW]\nTOOLS_ALIGN=3\n", true, {30, 20}, {30, 450}},
        {"a background placed off the corner",
         "[WINDOW]\nBACK_ALIGN=0\n[LEFT]\nBACK=100\n[TOP]\nBACK=50\n[WIDTH]\nBACK=300\n[HEIGHT]\nBACK=200\n",
         false, {10, 20}, {110, 70}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row writes its own project text and reloads it, so the list from an earlier row
        // does not carry over.
        writeText(QStringLiteral("P.KLV"), QString::fromUtf8(row.project));
        load(QStringLiteral("P.KLV"));
        // `palette.pressed` holds the kinds the next click will create.
        palette.pressed = {int(ListId)};
        QWidget *pressed = row.onStrip ? static_cast<QWidget *>(context.Objects.tools) : surface().Image1;
        ASSERT_TRUE(pressed);
        click(pressed, row.at);
        ASSERT_TRUE(context.Objects.list);
        EXPECT_EQ(context.Objects.list->pos(), row.expected);
        EXPECT_EQ(context.ClickPoint, row.expected);
    }
}

TEST_F(Surface, TwoPressedKindsGiveTwoObjectsAndOneUndoStep)
{
    loadEmpty();
    // A key category plus the start key. The key takes tag 1001 as the first key, and both land at
    // the clicked point.
    palette.pressed = {PaletteKinds::CategoryKey, int(StartId)};
    click(surface().Image1, QPoint(40, 60));
    const QList<QWidget *> objects = surface().components();
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(tagOf(objects[0]), 1001);
    EXPECT_EQ(tagOf(objects[1]), int(StartId));
    EXPECT_EQ(objects[0]->pos(), QPoint(40, 60));
    EXPECT_EQ(objects[1]->pos(), QPoint(40, 60));
    // Load records the first step. Both new objects together add one step, not one each.
    EXPECT_EQ(undo.steps, (QStringList{QStringLiteral("Projekt otwarty"), QStringLiteral("Dodanie obiektu/klawisza")}));
    EXPECT_TRUE(context.ProjectModified);
    // After creating, the palette's pressed kinds are cleared and released once.
    EXPECT_TRUE(palette.pressed.isEmpty());
    EXPECT_EQ(palette.releases, 1);

    // Start again: nothing new, so no step either.
    palette.pressed = {int(StartId)};
    click(surface().Image1, QPoint(100, 100));
    EXPECT_EQ(surface().components().size(), 2);
    EXPECT_EQ(undo.steps.size(), 2);
}

TEST_F(Surface, AClickWithoutAKindOrWithTheRightButtonCreatesNothing)
{
    loadEmpty();
    // A click with no pressed kind creates nothing. The right button then starts a drag rather
    // than creating a list, even with a kind pressed.
    click(surface().Image1, QPoint(40, 60));
    palette.pressed = {int(ListId)};
    press(surface().Image1, QPoint(40, 60), Qt::RightButton);
    EXPECT_TRUE(surface().DragActive);
    EXPECT_EQ(surface().DragOrigin, QPoint(40, 60));
    release(surface().Image1, QPoint(40, 60), Qt::RightButton);
    EXPECT_FALSE(surface().DragActive);
    EXPECT_TRUE(surface().components().isEmpty());
    // Only the load step remains, and the project is left unmodified.
    EXPECT_EQ(undo.steps.size(), 1);
    EXPECT_FALSE(context.ProjectModified);
}

TEST_F(Surface, DraggingTheBackgroundMovesTheWindowUnlessTheBackgroundIsSelected)
{
    loadEmpty();
    const QPoint start = surface().pos();
    // Moving from (10,10) to (30,25) moves the window by (20,15). The window follows the pointer's
    // offset from the press point.
    press(surface().Image1, QPoint(10, 10));
    sendMouse(surface().Image1, QEvent::MouseMove, QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(surface().pos(), start + QPoint(20, 15));
    release(surface().Image1, QPoint(30, 25));

    // Once the background is itself selected, the same drag no longer moves the window.
    context.selection().attach(surface().Image1);
    const QPoint held = surface().pos();
    press(surface().Image1, QPoint(10, 10));
    sendMouse(surface().Image1, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(surface().pos(), held);
}

TEST_F(Surface, ObjectClicksSelectAndTheBackgroundDoubleClickFreesIt)
{
    loadEmpty();
    palette.pressed = {PaletteKinds::CategoryKey};
    click(surface().Image1, QPoint(40, 60));
    QWidget *key = surface().components().first();
    click(key, QPoint(5, 5));
    EXPECT_EQ(context.selection().selected(0), key);
    EXPECT_EQ(context.CurrentObject, key);

    // A click on the background empties the selection and makes the background current.
    click(surface().Image1, QPoint(300, 300));
    EXPECT_EQ(context.selection().selectedCount(), 0);
    EXPECT_EQ(context.CurrentObject, surface().Image1);

    // A double-click selects the background and turns off its alignment to the window.
    sendMouse(surface().Image1, QEvent::MouseButtonDblClick, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(context.selection().selected(0), surface().Image1);
    EXPECT_FALSE(surface().backgroundAligned());

    // With clicks not selecting, a click only makes the object current.
    context.ClickSelects = false;
    click(surface().Image1, QPoint(300, 300));
    click(key, QPoint(5, 5));
    EXPECT_EQ(context.CurrentObject, key);
    EXPECT_EQ(context.selection().selectedCount(), 0);
}

TEST_F(Surface, ShiftIsHeldUntilAnyKeyIsReleasedAndEscStopsTheDrag)
{
    loadEmpty();
    // Shift down sets `ShiftHeld`. Releasing any key, here A, clears it.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&surface(), &shiftDown);
    EXPECT_TRUE(surface().ShiftHeld);
    QKeyEvent otherUp(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier);
    QApplication::sendEvent(&surface(), &otherUp);
    EXPECT_FALSE(surface().ShiftHeld);

    // The press starts a drag, and Escape sent to the window ends it.
    press(surface().Image1, QPoint(5, 5));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&surface(), &escape);
    EXPECT_FALSE(surface().DragActive);
}

TEST_F(Surface, EveryCloseRequestIsRefused)
{
    loadEmpty();
    // `close()` returns false when the close event is refused, and the window stays shown.
    EXPECT_FALSE(surface().close());
    EXPECT_TRUE(surface().isVisible());
}

TEST_F(Surface, TheSelectionFrameTakesClickedObjectsAndItsMovesAreEdits)
{
    // The frame needs a parent widget. `owner` supplies one, and the frame is checked below to
    // have moved onto the surface.
    QWidget owner;
    TStretchSelection klamra(context, &owner);
    context.setSelection(&klamra);
    loadEmpty();
    palette.pressed = {PaletteKinds::CategoryKey};
    click(surface().Image1, QPoint(40, 60));
    QWidget *key = surface().components().first();
    context.ProjectModified = false;

    click(key, QPoint(5, 5));
    TStretchHandle *frame = klamra.Klamra();
    ASSERT_EQ(klamra.selectedCount(), 1);
    EXPECT_EQ(klamra.selected(0), key);
    EXPECT_EQ(frame->parentWidget(), &surface());

    // The key's centre expressed in the frame's coordinates, so the press lands inside the frame
    // over the key.
    const QPoint inside = key->geometry().center() - frame->pos();
    press(frame, inside);
    sendMouse(frame, QEvent::MouseMove, inside + QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
    release(frame, inside + QPoint(10, 5));
    // The frame was dragged by (10,5), so the key moves from (40,60) to (50,65). The move counts
    // as an edit and marks the project.
    EXPECT_EQ(key->pos(), QPoint(50, 65));
    EXPECT_TRUE(context.ProjectModified);

    // A new load lets go of the old surface's objects first.
    loadEmpty(QStringLiteral("DRUGI.KLV"));
    EXPECT_EQ(klamra.selectedCount(), 0);
    EXPECT_TRUE(klamra.Klamra());
}

TEST_F(Surface, TheWindowManagerGetsTheDesignSizeAsFixedAndNoMaximising)
{
    writeText(QStringLiteral("P.KLV"), QStringLiteral("[WINDOW]\nWIDTH=300\nHEIGHT=200\n"));
    load(QStringLiteral("P.KLV"));
    TfrmMenu &window = surface();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Treats the size as fixed only when the native window's minimum and maximum sizes match. With
    // no native window the result is empty.
    auto fixedSize = [&window]() -> std::optional<QSize> {
        const QWindow *native = window.windowHandle();
        if (!native || native->minimumSize() != native->maximumSize())
            return std::nullopt;
        return native->maximumSize();
    };
    EXPECT_EQ(fixedSize(), QSize(300, 200));

    // The designer's own edits still size it, and the fixed size follows.
    DesignEdits::setBounds(context, &window, QRect(window.pos(), QSize(320, 240)));
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(fixedSize(), QSize(320, 240));

    // A frame put back comes with a new native window.
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    window.show();
    window.setWindowFlags(window.windowFlags() & ~Qt::FramelessWindowHint);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(fixedSize(), QSize(320, 240));
}
