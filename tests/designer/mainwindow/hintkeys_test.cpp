/*
 * Gathers every hint key the designer can look up and checks that the shipped hint file gives each
 * one non-empty text. It also checks that pointing at a few controls shows exactly that text in
 * the assistant's memo. Keys come from HintTexts::keyOf on each window, control and action, and
 * from the inspector's, palette's and project format's own tables. The second test copies the hint
 * file into the program folder before making the window. It then shows the window and palette and
 * presses F2 before any pointing, since the assistant's memo is read from then on.
 */
#include "mainwindowfixture.h"

#include "about/aboutbox.h"
#include "alignment/aligndialog.h"
#include "checker/testrv3dialog.h"
#include "config/gencfgdialog.h"
#include "generation/generationdialog.h"
#include "inspector/inspectormodel.h"
#include "inspector/objectinspector.h"
#include "mainwindow/asystent.h"
#include "mainwindow/hinttexts.h"
#include "manager/projectmanager.h"
#include "menuoptions/menuoptionsdialog.h"
#include "objects/objectkinds.h"
#include "pathchange/pathdialog.h"
#include "pathchange/requiredfiles.h"
#include "sound/sounddialog.h"
#include "startscreen/startscreendialog.h"
#include "templates/templatedialog.h"
#include "surface/menusurface.h"
#include "undo/undowindow.h"

#include <buttons/menubutton.h>
#include <buttons/toolbarbutton.h>
#include <projectfile/projectformat.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kShippedHints = QStringLiteral(KALVORA_SHIPPED_HINTS);

void addKey(QSet<QString> &keys, const QString &key)
{
    // A control or action with no key looks nothing up, so only keys actually used reach the check
    // against the file.
    if (!key.isEmpty())
        keys.insert(key);
}

// The keys the pointer finds over a window: its controls' own keys and
// hints, and its menu items' hints.
void addWindowKeys(QSet<QString> &keys, QWidget &window)
{
    addKey(keys, HintTexts::keyOf(&window));
    // findChildren searches recursively, so controls nested in panels and tabs are collected too.
    for (const QWidget *control : window.findChildren<QWidget *>())
        addKey(keys, HintTexts::keyOf(control));
    for (const QAction *action : window.findChildren<QAction *>())
        addKey(keys, HintTexts::keyOf(action));
}

// Every dialog of the designer, built as its command builds it.
std::vector<std::unique_ptr<QWidget>> designerDialogs(TfrmGenerator &window)
{
    DesignerContext &context = window.context();
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<TfrmGeneruj>(&window, context, window.config()));
    dialogs.push_back(std::make_unique<TfrmDzwiek>(context, window.players(), &window));
    dialogs.push_back(std::make_unique<TfrmOpcje>(context, &window));
    dialogs.push_back(std::make_unique<TfrmTestRV3>(context, &window));
    dialogs.push_back(std::make_unique<TfrmMenadzer>(context, window.outsidePrograms(), ProjectOpener{}, &window));
    dialogs.push_back(std::make_unique<TfrmGen_CFG>(window.GeneratorCfg(), window.config(),
                                                    defaultGeneratorConfig(), QString(), &window));
    dialogs.push_back(std::make_unique<TfrmSzablon>(&window, window.templateChooserSetup()));
    dialogs.push_back(std::make_unique<TfrmSetEkran>(context, &window));
    dialogs.push_back(std::make_unique<TfrmSciezki>(
        PathChangeSetup{context.ProjectIni->fileName(), context.DriveRoot, [] { return true; },
                        [](const QString &) {}},
        &window));
    dialogs.push_back(std::make_unique<TfrmWymagane>(QList<RequiredLine>{}, &window));
    dialogs.push_back(std::make_unique<TfrmAlign>(&window));
    dialogs.push_back(std::make_unique<TfrmAbout>(&window));
    return dialogs;
}

// What clicks and the inspector's rows look up by keys of their own, and
// the hints objects are made with.
void addTableKeys(QSet<QString> &keys)
{
    for (InspectorModel::Row row : InspectorModel::allRows())
        addKey(keys, QString::fromUtf8(InspectorModel::specOf(row).hintKey));
    addKey(keys, QString::fromUtf8(PaletteKinds::CategoryHintKey));
    for (const PaletteKinds::ClickHint &hint : PaletteKinds::titleAndOthersHints())
        addKey(keys, QString::fromUtf8(hint.key));
    // Both id ranges are inclusive; newObjectHint gives the key an object of that id is created
    // with.
    for (int id = ProjectFormat::FirstFunctionId; id <= ProjectFormat::LastFunctionId; ++id)
        addKey(keys, ProjectFormat::newObjectHint(id));
    for (int id = ProjectFormat::ListId; id <= ProjectFormat::RozmiarId; ++id)
        addKey(keys, ProjectFormat::newObjectHint(id));
}

} // namespace

TEST_F(MainWindowFixture, TheShippedHintsExplainEveryKeyTheDesignerLooksUp)
{
    writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
    windowWith(QStringLiteral("MENU.KLV"));
    ASSERT_NE(window->context().Surface, nullptr);

    QSet<QString> keys;
    addWindowKeys(keys, *window);
    addWindowKeys(keys, window->palette());
    addWindowKeys(keys, *window->undoWindow());
    // The assistant is only read after this trigger, so its own controls can be collected.
    window->mnuPodpowiedzi->trigger();
    addWindowKeys(keys, *window->asystent());
    // The range-for keeps the temporary vector alive for the whole loop; every dialog is destroyed
    // when it ends.
    for (const std::unique_ptr<QWidget> &dialog : designerDialogs(*window))
        addWindowKeys(keys, *dialog);
    addTableKeys(keys);
    // The ones the issue names, so that a table that lost them is noticed.
    for (const char *named : {"RV3", "BMP", "Intro", "KliknięcieZaznacza", "Nowy", "Klawisz kategorii", "Maska",
                              "Ostatnio otwarte", "PlikiProjektu", "TestSounds"})
        EXPECT_TRUE(keys.contains(QString::fromUtf8(named))) << named;

    HintTexts shipped;
    shipped.load(kShippedHints);
    // An unreadable file would count every key as missing; this stops early and names the path
    // instead.
    ASSERT_GT(shipped.count(), 0) << qPrintable(kShippedHints);
    QStringList missing;
    for (const QString &key : keys) {
        // trimmed() makes a line of only spaces count as missing, just like an absent key.
        if (shipped.value(key).trimmed().isEmpty())
            missing.append(key);
    }
    // QSet order is unspecified, so sorting keeps the failure message the same from run to run.
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "HINTS.TXT has no line for: " << qPrintable(missing.join(QStringLiteral(" | ")));
}

TEST_F(MainWindowFixture, PointingAtControlsShowsTheirShippedHints)
{
    // The copy happens before the window is made, so it is in place when the window is built.
    QFile::copy(kShippedHints, path(QStringLiteral("KALVOR/HINTS.TXT")));
    writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
    windowWith(QStringLiteral("MENU.KLV"));
    window->show();
    window->palette().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window->palette()));
    QTest::keyClick(window.get(), Qt::Key_F2);
    // F2 is expected to have opened the assistant; without it the memo below does not exist.
    ASSERT_NE(window->asystent(), nullptr);
    const QPlainTextEdit *memo = window->asystent()->Memo1;
    HintTexts shipped;
    shipped.load(kShippedHints);

    TfrmObiekty &palette = window->palette();
    const auto pointAt = [](QWidget *control) {
        return [control] {
            // Moving to two points gives a real move inside the control, even if the pointer
            // already sat at the first point.
            QTest::mouseMove(control, QPoint(3, 3));
            QTest::mouseMove(control, QPoint(5, 5));
        };
    };
    const struct {
        const char *what;
        std::function<void()> act;
        const char *key;
    } cases[] = {
        {"the toolbar's Nowy", pointAt(window->speedNowy), "Nowy"},
        {"the toolbar's RV3", pointAt(window->speedDane), "RV3"},
        {"the click-selects switch", pointAt(window->speedUseKlamra), "KliknięcieZaznacza"},
        {"the inspector's width", pointAt(palette.edtSzer), "Szerokość"},
        {"the palette's Start",
         [&] {
             // Page 0 holds klwStart, and the short wait lets the page switch be processed before
             // pointing at it.
             palette.PageControl1->setCurrentIndex(0);
             QTest::qWait(1);
             pointAt(palette.findChild<QWidget *>(QStringLiteral("klwStart")))();
         },
         "Start"},
        {"a click on a category key",
         [&] { QTest::mouseClick(surfaceObject(*window, 1001), Qt::LeftButton, {}, QPoint(5, 5)); },
         "Klawisz kategorii"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the memo means text left by the previous case cannot satisfy the comparison.
        window->asystent()->showText({});
        c.act();
        EXPECT_EQ(memo->toPlainText(), shipped.value(QString::fromUtf8(c.key)));
        // If the file gave this key empty text, the equality above would pass on an untouched
        // memo, so emptiness is checked separately.
        EXPECT_FALSE(memo->toPlainText().isEmpty());
    }
}
