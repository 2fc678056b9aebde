/*
 * Checks where the designer's windows stand around the main window: the surface and inspector just
 * below its frame, the hint and history windows apart, a toolbar floated for the first time over
 * none of them, and modal dialogs below it. The fixture tests show a real main window and make one
 * change at a time. After each change they call QApplication::processEvents so the moves take
 * effect, then compare frame geometries against lineBelow. Two plain tests give
 * AroundMainWindow::clearOf and dialogPlace fixed rectangles on a 1024x768 work area, so each
 * expected point can be checked by hand. whereTheModalOpened catches a modal dialog from inside
 * its own event loop and closes it.
 */
#include "mainwindowfixture.h"

#include "inspector/objectinspector.h"
#include "surface/menusurface.h"

#include <dock/dock.h>
#include <dock/toolbar.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <dialogs.h>

#include <project/aroundmainwindow.h>
#include <mainwindow/asystent.h>
#include <undo/undowindow.h>

#include <functional>

namespace {

// The first screen line under the main window's frame.
int lineBelow(const TfrmGenerator &window)
{
    // QRect::bottom() is top + height - 1, so adding one gives the first free line: a frame at y 0
    // with height 75 has bottom 74, which gives 75.
    return window.frameGeometry().bottom() + 1;
}

} // namespace

TEST_F(MainWindowFixture, TheSurfaceAndTheInspectorStandUnderTheMainWindowAndFollowItsToolbar)
{
    // A small window size is given so the surface and inspector have a known project to lay out
    // under the main window.
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[WINDOW]\nWIDTH=300\nHEIGHT=200\n"));
    windowWith(QStringLiteral("MENU.KLV"));
    window->show();
    QApplication::processEvents();
    TfrmMenu &surface = *window->context().Surface;
    TfrmObiekty &inspector = window->palette();
    // availableGeometry leaves out areas the desktop reserves, such as panels; right() is the last
    // usable pixel column, where the surface's frame must end.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(surface.frameGeometry().topRight(), QPoint(work.right(), lineBelow(*window)));
    EXPECT_EQ(inspector.pos(), QPoint(0, lineBelow(*window)));

    // mnuPasek is triggered twice so the bar ends up shown again, and floating then docking to
    // Doki puts it back. Each step is a real change from the one before, which the loop below
    // relies on.
    const struct {
        const char *what;
        std::function<void()> change;
    } changes[] = {
        {"the toolbar hidden", [this] { window->mnuPasek->trigger(); }},
        {"the toolbar shown again", [this] { window->mnuPasek->trigger(); }},
        {"the toolbar floated", [this] { window->pasekPodstawowy->setDockedTo(nullptr); }},
        {"the toolbar docked again", [this] { window->pasekPodstawowy->setDockedTo(window->Doki); }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        const int before = lineBelow(*window);
        c.change();
        QApplication::processEvents();
        // Without this guard, a change that left the line where it was would let the two following
        // checks pass without showing that anything followed.
        ASSERT_NE(lineBelow(*window), before);
        EXPECT_EQ(surface.y(), lineBelow(*window));
        EXPECT_EQ(inspector.y(), lineBelow(*window));
    }

    // A window the user moved stays where it was put.
    inspector.move(40, 500);
    // One more toggle still moves the surface, while the inspector, moved by hand to (40,500),
    // must stay put.
    window->mnuPasek->trigger();
    QApplication::processEvents();
    EXPECT_EQ(inspector.pos(), QPoint(40, 500));
    EXPECT_EQ(surface.y(), lineBelow(*window));
}

TEST(AroundMainWindow, AWindowThatWouldCoverAnotherGoesUnderItOrBesideIt)
{
    const QRect work(0, 0, 1024, 768);
    // The history spans x 784..1023 and y 75..444, so the first line under it is 445. A 240-wide
    // window beside it starts at 784 - 240 = 544.
    const QRect history(784, 75, 240, 370);
    const struct {
        const char *what;
        QRect window;
        QPoint expected;
    } cases[] = {
        {"apart: stays", QRect(500, 75, 240, 165), QPoint(500, 75)},
        {"touching its bottom: stays", QRect(784, 445, 240, 165), QPoint(784, 445)},
        {"over it: under it", QRect(784, 75, 240, 165), QPoint(784, 445)},
        {"overlapping a corner: under it, at its left", QRect(900, 400, 240, 165), QPoint(784, 445)},
        {"no room under it: beside it", QRect(784, 75, 240, 400), QPoint(544, 75)},
    };
    // Traces: "over it" keeps x 784 and drops to 445. The corner case covers x 900..1139 and y
    // 400..564, and lands at 784,445, aligned to the history's left. With no room, a 400-high
    // window at 445 would end at 844, past 767, so it goes beside the history at 544 and keeps y
    // 75. Touching at 445 shares no pixel, so it stays.
    for (const auto &c : cases)
        EXPECT_EQ(AroundMainWindow::clearOf(c.window, history, work), c.expected) << c.what;
}

TEST_F(MainWindowFixture, TheHintWindowAndTheHistoryNeverCoverEachOther)
{
    makeWindow();
    window->show();
    QApplication::processEvents();
    // On failure it prints both top-left corners, so the report shows which window moved.
    const auto apart = [this] {
        const QRect hints = window->asystent()->frameGeometry();
        const QRect history = window->undoWindow()->frameGeometry();
        EXPECT_FALSE(hints.intersects(history)) << "hints " << hints.x() << "," << hints.y() << " history "
                                                << history.x() << "," << history.y();
    };
    // Both opening orders run on one main window; each round closes both windows at its end, so
    // the next order starts with neither shown.
    const struct {
        const char *what;
        std::function<void()> open;
    } orders[] = {
        {"history first", [this] {
             window->mnuHistoria->trigger();
             window->mnuPodpowiedzi->trigger();
         }},
        {"hints first", [this] {
             window->mnuPodpowiedzi->trigger();
             window->mnuHistoria->trigger();
         }},
    };
    for (const auto &order : orders) {
        SCOPED_TRACE(order.what);
        order.open();
        QApplication::processEvents();
        // asystent() is looked up only after mnuPodpowiedzi has fired, so it is checked for null
        // here rather than before.
        ASSERT_NE(window->asystent(), nullptr);
        ASSERT_TRUE(window->undoWindow()->isVisible());
        // Both keep the right edge of the screen, the history on top.
        EXPECT_EQ(window->asystent()->frameGeometry().right(), window->undoWindow()->frameGeometry().right());
        apart();

        // The history moves with the toolbar; the hints make room again.
        for (int toggle = 0; toggle < 2; ++toggle) {
            window->mnuPasek->trigger();
            QApplication::processEvents();
            apart();
        }
        window->asystent()->close();
        window->undoWindow()->close();
        QApplication::processEvents();
    }
}

TEST_F(MainWindowFixture, TheToolbarFloatedTheFirstTimeCoversNoWindowOfTheDesigner)
{
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[WINDOW]\nWIDTH=300\nHEIGHT=200\n"));
    windowWith(QStringLiteral("MENU.KLV"));
    window->show();
    // Waiting for exposure makes sure the window is mapped and laid out before the mouse event is
    // sent to the bar.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TToolbar *bar = window->pasekPodstawowy;
    ASSERT_EQ(bar->dockedTo(), window->Doki);

    // A double click on its grip.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(6, bar->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(bar->dockedTo(), nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QRect floating = bar->frameGeometry();
    // Each of these must also be visible, since a hidden window's frame would pass the
    // intersection check without proving anything.
    const QList<QWidget *> others{window.get(), &window->palette(), window->context().Surface.data()};
    for (QWidget *other : others) {
        ASSERT_TRUE(other->isVisible()) << qPrintable(other->objectName());
        EXPECT_FALSE(floating.intersects(other->frameGeometry()))
            << qPrintable(other->objectName()) << ": the bar floats at " << floating.x() << "," << floating.y();
    }
    // contains needs the whole floating frame inside the available area, not just a part of it.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(floating));
}

namespace {

// Runs open, which shows a modal dialog; closes the dialog as Escape would
// and tells where its frame stood.
QRect whereTheModalOpened(const std::function<void()> &open)
{
    // shown stays a null QRect when no modal is ever seen, which the caller treats as a failure.
    QRect shown;
    QTimer watch;
    // A modal dialog's exec runs a nested event loop, so this timer keeps firing every 5 ms while
    // open() is still blocked inside it.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopping first keeps a later tick from reaching the closed dialog or another modal that
        // opens after it.
        watch.stop();
        shown = modal->frameGeometry();
        // reject ends a QDialog's exec with Rejected, as Escape does; other modal widgets are
        // simply closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    // The timer has to run before open(), because open() does not return until the dialog is gone.
    watch.start();
    open();
    return shown;
}

} // namespace

TEST(AroundMainWindow, ADialogOverTheStripOpensUnderIt)
{
    // On 1024x768, the centred case keeps x 412, which is (1024 - 200) / 2. The expected tops show
    // 75 as the line a dialog reaching above it is moved to.
    const AroundMainWindow::Strip strip{75, QMargins(1, 24, 1, 1)};
    const QRect work(0, 0, 1024, 768);
    const struct {
        const char *what;
        QRect dialog;
        QPoint expected;
    } cases[] = {
        {"centred on the strip: under it", QRect(412, 0, 200, 120), QPoint(412, 75)},
        {"already under it: stays", QRect(100, 300, 200, 120), QPoint(100, 300)},
        {"reaching past the screen's right: inside it", QRect(900, 10, 200, 120), QPoint(824, 75)},
        {"reaching past the screen's bottom: up", QRect(100, 700, 200, 120), QPoint(100, 648)},
        {"too tall for the room under it: as low as the screen lets it", QRect(0, 0, 400, 720), QPoint(0, 48)},
        {"taller than the screen: at its top", QRect(0, 0, 400, 900), QPoint(0, 0)},
    };
    // Right edge: 1024 - 200 = 824. Bottom: 768 - 120 = 648. Too tall: 768 - 720 = 48, which lies
    // above 75. A frame taller than 768 is pinned at 0.
    for (const auto &c : cases)
        EXPECT_EQ(AroundMainWindow::dialogPlace(c.dialog, strip, work), c.expected) << c.what;
}

TEST_F(MainWindowFixture, MessagesAndDialogsOpenUnderTheMainWindow)
{
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[WINDOW]\nWIDTH=300\nHEIGHT=200\n"));
    windowWith(QStringLiteral("MENU.KLV"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The dialogs the user sees, not the test's stand-ins.
    Platform::Dialogs::setInstance(nullptr);
    const struct {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        {"Czy chcesz zachować zmiany?",
         [this] {
             // The flag is set so saveQuestion has a change to ask about, then cleared again so it
             // does not carry into the next case.
             window->context().ProjectModified = true;
             window->saveQuestion();
             window->context().ProjectModified = false;
         }},
        {"a message box", [this] { Platform::showMessage(window.get(), QStringLiteral("Brak pliku"), QStringLiteral("Dodorurav 2.1")); }},
        {"Opcje menu", [this] { window->mnuOpcjeMenu->trigger(); }},
        {"Nowy projekt", [this] { window->mnuNowy->trigger(); }},
    };
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case blocks here until its modal is caught and rejected.
        const QRect shown = whereTheModalOpened(c.open);
        ASSERT_FALSE(shown.isNull());
        // The top must be at or below the main window's frame, and the sides inside the work area.
        EXPECT_GE(shown.top(), lineBelow(*window)) << "at " << shown.x() << "," << shown.y();
        EXPECT_GE(shown.left(), work.left());
        EXPECT_LE(shown.right(), work.right());
        // A message box still fits its size to its text once shown.
        if (shown.width() < work.width()) {
            EXPECT_NEAR(shown.center().x(), window->frameGeometry().center().x(), 32) << "centred on the strip";
        }
    }
    // Hands dialogs back to the fixture's recorder, so later code records messages again.
    Platform::Dialogs::setInstance(&dialogs);
}
