#include "mainwindowfixture.h"

#include "inspector/objectinspector.h"
#include "surface/menusurface.h"

#include <dock/dock.h>
#include <dock/toolbar.h>

#include <QAction>
#include <QApplication>
#include <QScreen>

#include <functional>

namespace {

// The first screen line under the main window's frame.
int lineBelow(const TfrmGenerator &window)
{
    return window.frameGeometry().bottom() + 1;
}

} // namespace

TEST_F(MainWindowFixture, TheSurfaceAndTheInspectorStandUnderTheMainWindowAndFollowItsToolbar)
{
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[WINDOW]\nWIDTH=300\nHEIGHT=200\n"));
    windowWith(QStringLiteral("MENU.KLV"));
    window->show();
    QApplication::processEvents();
    TfrmMenu &surface = *window->context().Surface;
    TfrmObiekty &inspector = window->palette();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(surface.frameGeometry().topRight(), QPoint(work.right(), lineBelow(*window)));
    EXPECT_EQ(inspector.pos(), QPoint(0, lineBelow(*window)));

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
        ASSERT_NE(lineBelow(*window), before);
        EXPECT_EQ(surface.y(), lineBelow(*window));
        EXPECT_EQ(inspector.y(), lineBelow(*window));
    }

    // A window the user moved stays where it was put.
    inspector.move(40, 500);
    window->mnuPasek->trigger();
    QApplication::processEvents();
    EXPECT_EQ(inspector.pos(), QPoint(40, 500));
    EXPECT_EQ(surface.y(), lineBelow(*window));
}
