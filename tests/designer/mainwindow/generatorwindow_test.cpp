/*
 * Implements the helpers of MainWindowFixture and tests the designer's main window through its
 * menu actions, its recent-file list and drops. SetUp gives each test a temporary folder with a
 * registry storage file, an AUTORUN.INF and a KALVOR program folder. makeWindow builds a
 * TfrmGenerator whose program, settings and data paths all point into that folder. The tests queue
 * replies in dialogs.answers and dialogs.pathAnswers before triggering an action, which takes them
 * in order. They then check what was shown, the open project and the bytes on disk. Each
 * makeWindow or windowWith replaces the previous window.
 */
#include "mainwindowfixture.h"

#include "mainwindow/asystent.h"
#include "inspector/objectinspector.h"
#include "menuoptions/menuoptions.h"
#include "surface/menusurface.h"

#include <buttons/menubutton.h>
#include <buttons/toolbarbutton.h>
#include <dock/toolbar.h>
#include <menuobjects/menuobjects.h>
#include <mru/mrufilelist.h>
#include <cp1250.h>
#include <shell/filedrag.h>
#include <profilefile.h>
#include <registry.h>
#include <savenames.h>
#include <windowtitles.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <testsupport.h>

using Platform::MessageAnswer;

// Redirecting the registry into the temporary folder keeps the recent list of every test apart
// from the others and from the user's own store.
void MainWindowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    Platform::Registry::setStorageFile(path(QStringLiteral("registry.ini")));
    // The root folder gets an AUTORUN.INF, so projects written at the root lie in a folder that
    // has one; a test that needs a folder without it deletes it first.
    writeText(QStringLiteral("AUTORUN.INF"), QStringLiteral("[autorun]\n"));
    // KALVOR holds the program path given in makeWindow and the editor script made by
    // ToolsStartTheEditorsOfTheSettingsFile.
    QDir().mkpath(path(QStringLiteral("KALVOR")));
}

void MainWindowFixture::TearDown()
{
    // The window goes before the registry is unhooked, so anything it stores while being destroyed
    // still lands in the temporary file.
    window.reset();
    Platform::Registry::setStorageFile({});
}

QString MainWindowFixture::writeText(const QString &name, const QString &text) const
{
    // Projects on disk use CRLF line ends and the CP1250 encoding: "[A]\nk=1\n" is written as
    // "[A]\r\nk=1\r\n". The full path is returned so a test can name the file later, as the drop
    // test does with notes.txt.
    QString crlf = text;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    return TestSupport::writeFile(path(name), Platform::toCp1250(crlf));
}

QByteArray MainWindowFixture::readBytes(const QString &name) const
{
    // The raw bytes are returned undecoded, so comparisons see line ends and encoding exactly as
    // written.
    return TestSupport::readFile(path(name));
}

TfrmGenerator &MainWindowFixture::makeWindow(const QStringList &arguments)
{
    // Every path points into the temporary folder, so the settings file, user data and program
    // folder are all fresh for each test. Empty arguments mean no project is named.
    GeneratorSetup setup;
    setup.programPath = path(QStringLiteral("KALVOR/dodorurav"));
    setup.arguments = arguments;
    setup.configPath = configPath();
    setup.dataDir = path(QStringLiteral("userdata/"));
    // The new window is built before the assignment releases the previous one.
    window = std::make_unique<TfrmGenerator>(setup);
    // The counter lets the close tests tell an accepted close from a cancelled one.
    window->OnClosed = [this] { ++closings; };
    return *window;
}

TfrmGenerator &MainWindowFixture::windowWith(const QString &projectName)
{
    makeWindow({path(projectName)});
    // The command-line project is opened on activation, not in the constructor. processEvents lets
    // queued work from opening finish before the test looks.
    window->FormActivate();
    QApplication::processEvents();
    return *window;
}

bool MainWindowFixture::closeWindow()
{
    window->show();
    // The result is false when the close was refused, for example by Cancel at the save question.
    return window->close();
}

QWidget *surfaceObject(TfrmGenerator &window, int id)
{
    // A linear search by tag; nullptr when no object carries the id, and callers use the result at
    // once, so the id must exist in the design.
    for (QWidget *object : window.context().Surface->components()) {
        if (MenuObjects::tagOf(object) == id)
            return object;
    }
    return nullptr;
}

namespace {

// A one-key project. Tests that empty a file look for "Pierwszy" to prove the old content is gone.
const QString kProject = QStringLiteral("[ZELTRIN]\nCDROM_ID=Pierwszy\n");

QString openProjectName(TfrmGenerator &window)
{
    // An empty string stands for "no project open", which lets tests compare names without a null
    // check.
    return window.context().ProjectIni ? window.context().ProjectIni->fileName() : QString();
}

// The captions of the recent-file entries, in menu order.
QStringList recentCaptions(const TfrmGenerator &window)
{
    QStringList captions;
    for (TMRUMenuItem *item : window.MRU->menuItems()) {
        // The item at position 0 is the "Otwórz ponownie" submenu itself, so two files give three
        // menu items but two captions.
        if (item->position() > 0)
            captions.append(item->text());
    }
    return captions;
}

int questionsAsked(const TestSupport::RecordingDialogs &dialogs)
{
    int count = 0;
    for (const auto &message : dialogs.messages)
        count += message.text == QStringLiteral("Czy chcesz zachować zmiany?");
    return count;
}

} // namespace

TEST_F(MainWindowFixture, StartsWithoutProjectAndOpensTheCommandLineProjectOnce)
{
    // No arguments: activation alone must leave the window with no project and no design surface.
    makeWindow();
    window->FormActivate();
    EXPECT_EQ(openProjectName(*window), QString());
    EXPECT_FALSE(window->context().Surface);

    writeText(QStringLiteral("MENU.KLV"), kProject);
    windowWith(QStringLiteral("MENU.KLV"));
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("MENU.KLV")));
    EXPECT_TRUE(window->context().Surface);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Dodorurav KALVORA -> ") + path(QStringLiteral("MENU.KLV")));
    // A later activation (switching away and back) opens nothing again:
    // the change made since would be lost without a question.
    window->context().ProjectModified = true;
    // A second activation must keep the modified flag, which proves the project was not opened
    // again.
    window->FormActivate();
    EXPECT_TRUE(window->context().ProjectModified);
    EXPECT_EQ(window->MRU->files(), QStringList{path(QStringLiteral("MENU.KLV"))});

    // Shown on a desktop that never activates it, it opens the project as well.
    makeWindow({path(QStringLiteral("MENU.KLV"))});
    // This window is shown without FormActivate being called, so the project has to be opened on
    // the way to the screen.
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("MENU.KLV")));
    window->context().ProjectModified = true;
    // Hiding and showing again, then activating, must not reopen the project either.
    window->hide();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(window->context().ProjectModified);
}

// The desktop names every window by its caption and the application title;
// a caption that names the program stands alone.
TEST_F(MainWindowFixture, TheApplicationTitleReachesTheOpenWindowsAtOnceAndOnlyOnce)
{
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[CDROM]\nCD_TITLE=Stara płyta\nCD_CAPTION=Gry\n"));
    windowWith(QStringLiteral("MENU.KLV"));
    window->show();
    // The main window names the program already: its caption stands alone.
    const QString caption = QStringLiteral("Dodorurav KALVORA -> ") + path(QStringLiteral("MENU.KLV"));
    EXPECT_EQ(Platform::desktopTitleOf(*window), caption);
    // The surface title carries the CD_CAPTION and CD_TITLE values from the project.
    EXPECT_EQ(Platform::desktopTitleOf(*window->context().Surface), QStringLiteral("Gry — Dodorurav 2.1 -> Stara płyta"));
    // A message box captioned with DesignerCaption alone; the check at the end shows its title is
    // untouched by the change of the CD title.
    QMessageBox box(QMessageBox::Warning, DesignerCaption, QStringLiteral("Uwaga"));
    box.show();

    // "Opcje menu" confirmed with a new title.
    DesignerContext &context = window->context();
    // Reads the options from the design, changes the title and applies them, as a confirmed
    // options dialog would.
    MenuOptions options = MenuOptions::read(context.Design);
    options.title = QStringLiteral("Nowa płyta");
    options.apply(context);

    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(Platform::desktopTitleOf(*window), caption);
    EXPECT_EQ(Platform::desktopTitleOf(window->palette()), QStringLiteral("Obiekty menu — Dodorurav 2.0 -> Nowa płyta"));
    EXPECT_EQ(Platform::desktopTitleOf(*context.Surface), QStringLiteral("Gry — Dodorurav 2.0 -> Nowa płyta"));
    EXPECT_EQ(Platform::desktopTitleOf(box), QStringLiteral("Dodorurav 2.1"));
}

TEST_F(MainWindowFixture, NewCreatesTheChosenFileEmptyAndSaveWritesIt)
{
    writeText(QStringLiteral("OLD.KLV"), kProject);
    makeWindow();
    // The name without an extension gets ".KLV"; a name that exists is emptied.
    dialogs.pathAnswers = {path(QStringLiteral("NOWY")), path(QStringLiteral("OLD.KLV"))};
    window->mnuNowy->trigger();
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("NOWY.KLV")));
    // A new project starts as an empty file, not a template.
    EXPECT_EQ(readBytes(QStringLiteral("NOWY.KLV")), QByteArray());
    // The first dialog recorded has to be a save dialog, since it picks a file to create.
    EXPECT_TRUE(dialogs.dialogs.value(0).startsWith(QStringLiteral("save")));

    window->mnuNowy->trigger();
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("OLD.KLV")));
    // The old project is emptied: its CDROM_ID value is gone.
    EXPECT_FALSE(readBytes(QStringLiteral("OLD.KLV")).contains("Pierwszy"));

    window->context().ProjectModified = true;
    window->mnuZapisz->trigger();
    EXPECT_FALSE(window->context().ProjectModified);
    // Saving the new project writes the design, which includes a WIDTH= key.
    EXPECT_TRUE(readBytes(QStringLiteral("OLD.KLV")).contains("WIDTH="));

    // A cancelled dialog leaves everything as it was.
    window->mnuNowy->trigger();
    // pathAnswers has no third entry, so the third dialog is cancelled and the open project stays.
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("OLD.KLV")));
}

// "Nowy" with a name typed without its extension: the save dialog asked
// about no file of that name, so the project of the full name is asked
// about before it is emptied, and Enter keeps it.
TEST_F(MainWindowFixture, NewAsksBeforeEmptyingTheProjectOfTheFullName)
{
    writeText(QStringLiteral("OLD.KLV"), kProject);
    const QByteArray old = readBytes(QStringLiteral("OLD.KLV"));
    makeWindow();
    // Enter takes the default button of the replace question, and the bytes below show it keeps
    // the file.
    dialogs.pressedKey = TestSupport::RecordingDialogs::Key::Enter;
    dialogs.pathAnswers = {path(QStringLiteral("OLD"))};
    window->mnuNowy->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The question names OLD.KLV, the name after the extension was added, not the typed OLD.
    EXPECT_EQ(dialogs.messages.first().text, Platform::replaceFileQuestion(path(QStringLiteral("OLD.KLV"))));
    EXPECT_EQ(readBytes(QStringLiteral("OLD.KLV")), old);

    dialogs.pressedKey = TestSupport::RecordingDialogs::Key::None;
    // With Yes, the same request empties OLD.KLV and opens it.
    dialogs.answers = {MessageAnswer::Yes};
    dialogs.pathAnswers = {path(QStringLiteral("OLD"))};
    window->mnuNowy->trigger();
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("OLD.KLV")));
    EXPECT_FALSE(readBytes(QStringLiteral("OLD.KLV")).contains("Pierwszy"));
}

TEST_F(MainWindowFixture, TheSaveQuestionDecidesWhetherACommandGoesOn)
{
    struct Case {
        const char *name;
        MessageAnswer answer;
        bool saveFails;
        bool goesOn;
        bool projectWritten;
    };
    // Fields in order: the answer to the save question, whether saving fails, whether Open goes on
    // to OTHER.KLV, and whether the old project's bytes change.
    const Case cases[] = {
        {"yes", MessageAnswer::Yes, false, true, true},
        {"no", MessageAnswer::No, false, true, false},
        {"cancel", MessageAnswer::Cancel, false, false, false},
        {"yes, but the save fails", MessageAnswer::Yes, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        // The previous case may have left sub as a folder or as a file, so both are removed;
        // writeText below creates the folder again.
        QDir(path(QStringLiteral("sub"))).removeRecursively();
        QFile::remove(path(QStringLiteral("sub")));
        writeText(QStringLiteral("sub/MENU.KLV"), kProject);
        writeText(QStringLiteral("OTHER.KLV"), kProject);
        const QByteArray before = readBytes(QStringLiteral("sub/MENU.KLV"));
        windowWith(QStringLiteral("sub/MENU.KLV"));
        window->context().ProjectModified = true;
        if (c.saveFails) {
            // The project's folder has become a file: nothing can be written there.
            QDir(path(QStringLiteral("sub"))).removeRecursively();
            TestSupport::writeFile(path(QStringLiteral("sub")), "x");
        }
        dialogs.answers = {c.answer};
        dialogs.pathAnswers = {path(QStringLiteral("OTHER.KLV"))};
        window->mnuOtworz->trigger();
        // Each case asks exactly once, whatever the answer.
        EXPECT_EQ(questionsAsked(dialogs), 1);
        EXPECT_EQ(openProjectName(*window),
                  path(c.goesOn ? QStringLiteral("OTHER.KLV") : QStringLiteral("sub/MENU.KLV")));
        // In the failing case sub is a plain file and MENU.KLV no longer exists, so there are no
        // bytes to compare.
        if (!c.saveFails) {
            EXPECT_EQ(readBytes(QStringLiteral("sub/MENU.KLV")) != before, c.projectWritten);
        }
    }
}

TEST_F(MainWindowFixture, NoQuestionWithoutChanges)
{
    writeText(QStringLiteral("MENU.KLV"), kProject);
    writeText(QStringLiteral("OTHER.KLV"), kProject);
    windowWith(QStringLiteral("MENU.KLV"));
    // Opening from the recent list with an unmodified project must ask nothing.
    window->MRUMRUItemClick(path(QStringLiteral("OTHER.KLV")));
    EXPECT_EQ(questionsAsked(dialogs), 0);
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("OTHER.KLV")));
    // The recent list, newest first, each file once.
    EXPECT_EQ(window->MRU->files(),
              (QStringList{path(QStringLiteral("OTHER.KLV")), path(QStringLiteral("MENU.KLV"))}));
    QList<TMRUMenuItem *> items = window->MRU->menuItems();
    // The submenu plus one entry for each of the two files.
    ASSERT_EQ(items.size(), 3);
    // Entry 2 is the older file, MENU.KLV, since the list is newest first.
    items.at(2)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("MENU.KLV")));
}

TEST_F(MainWindowFixture, OpeningStartsTheUndoHistoryOverButNewDoesNot)
{
    // Counts calls to startOver instead of resetting anything, so the test can see which commands
    // restart the history.
    struct CountingUndo : UndoHistory {
        void startOver() override { ++startOvers; }
        int startOvers = 0;
    } undo;
    writeText(QStringLiteral("MENU.KLV"), kProject);
    windowWith(QStringLiteral("MENU.KLV"));
    // The history lives on this stack frame; it is unhooked at the end before it goes out of
    // scope.
    window->context().setUndo(&undo);
    // New takes the first answer and Open the second.
    dialogs.pathAnswers = {path(QStringLiteral("NOWY.KLV")), path(QStringLiteral("MENU.KLV"))};
    window->mnuNowy->trigger();
    EXPECT_EQ(undo.startOvers, 0);
    window->mnuOtworz->trigger();
    EXPECT_EQ(undo.startOvers, 1);
    window->MRUMRUItemClick(path(QStringLiteral("NOWY.KLV")));
    EXPECT_EQ(undo.startOvers, 2);
    window->context().setUndo(nullptr);
}

TEST_F(MainWindowFixture, RecentProjectsComeBackNewestFirstAfterARestart)
{
    for (const char *name : {"A.KLV", "B.KLV", "C.KLV"})
        writeText(QLatin1String(name), kProject);
    windowWith(QStringLiteral("A.KLV"));
    window->MRUMRUItemClick(path(QStringLiteral("B.KLV")));
    window->MRUMRUItemClick(path(QStringLiteral("C.KLV")));
    // Closing stores the recent list. The fresh window below reads it back from the registry file.
    EXPECT_TRUE(closeWindow());
    window.reset();

    makeWindow();
    // The submenu stands right after "Otwórz" in "Plik".
    const QList<QAction *> fileItems = window->mnuPlik->actions();
    const qsizetype open = fileItems.indexOf(window->mnuOtworz);
    ASSERT_GE(open, 0);
    // The submenu must be the action right after Otwórz in the Plik menu.
    auto *submenu = qobject_cast<TMRUMenuItem *>(fileItems.value(open + 1));
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->text(), QStringLiteral("&Otwórz ponownie"));
    EXPECT_EQ(recentCaptions(*window), (QStringList{QStringLiteral("&1 ") + path(QStringLiteral("C.KLV")),
                                                    QStringLiteral("&2 ") + path(QStringLiteral("B.KLV")),
                                                    QStringLiteral("&3 ") + path(QStringLiteral("A.KLV"))}));
    Platform::Registry registry;
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Zeltrin Software\\Dodorurav\\2.1\\Historia"), false));
    QStringList names = registry.valueNames();
    names.sort();
    // One value per file, F0 to F2, and F0 holds the newest, C.KLV.
    EXPECT_EQ(names, (QStringList{QStringLiteral("F0"), QStringLiteral("F1"), QStringLiteral("F2")}));
    EXPECT_EQ(registry.readString(QStringLiteral("F0")), path(QStringLiteral("C.KLV")));
}

TEST_F(MainWindowFixture, AChosenRecentProjectThatIsGoneLeavesTheListWithAWarning)
{
    writeText(QStringLiteral("MENU.KLV"), kProject);
    writeText(QStringLiteral("GONE.KLV"), kProject);
    windowWith(QStringLiteral("GONE.KLV"));
    window->MRUMRUItemClick(path(QStringLiteral("MENU.KLV")));
    QFile::remove(path(QStringLiteral("GONE.KLV")));
    dialogs.messages.clear();
    // entryClicked takes a 1-based number: with files [MENU.KLV, GONE.KLV], GONE.KLV sits at index
    // 1 and is clicked as entry 2.
    window->MRU->entryClicked(int(window->MRU->files().indexOf(path(QStringLiteral("GONE.KLV")))) + 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.at(0).caption, QStringLiteral("BRAK PLIKU !!!"));
    // The missing file drops out of the list, and the project that was open stays open.
    EXPECT_EQ(window->MRU->files(), QStringList{path(QStringLiteral("MENU.KLV"))});
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("MENU.KLV")));

    // The list outlives the designer.
    EXPECT_TRUE(closeWindow());
    makeWindow();
    EXPECT_EQ(window->MRU->files(), QStringList{path(QStringLiteral("MENU.KLV"))});
    EXPECT_EQ(recentCaptions(*window).size(), 1);
}

TEST_F(MainWindowFixture, ClosingWithNoLeavesTheProjectAloneAndWritesTheOptions)
{
    // The existing PLIKI entry is checked at the end to prove that writing OPCJE keeps the rest of
    // the file.
    writeText(QStringLiteral("config/Dodorurav.cfg"), QStringLiteral("[PLIKI]\nMENU=orvanta\n"));
    writeText(QStringLiteral("MENU.KLV"), kProject);
    const QByteArray before = readBytes(QStringLiteral("MENU.KLV"));
    windowWith(QStringLiteral("MENU.KLV"));
    window->context().ProjectModified = true;
    // The click turns the handle option off, which is stored below as Klamra=0.
    QTest::mouseClick(window->speedUseKlamra, Qt::LeftButton);
    // Without the toolbar the strip holds only the menu.
    const int withToolbar = window->height();
    EXPECT_EQ(window->Doki->height(), window->pasekPodstawowy->height());
    // Hiding the toolbar shrinks the window by exactly the toolbar's height, and the window keeps
    // a fixed height.
    window->mnuPasek->trigger();
    EXPECT_EQ(window->Doki->height(), 0);
    EXPECT_EQ(window->height(), withToolbar - window->pasekPodstawowy->height());
    EXPECT_EQ(window->minimumHeight(), window->maximumHeight());
    dialogs.answers = {MessageAnswer::No};
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(closings, 1);
    // No at the save question leaves the project's bytes as they were.
    EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), before);
    const Platform::ProfileFile cfg(configPath());
    EXPECT_EQ(cfg.readString(QStringLiteral("OPCJE"), QStringLiteral("Klamra"), {}), QStringLiteral("0"));
    EXPECT_EQ(cfg.readString(QStringLiteral("OPCJE"), QStringLiteral("PASEK"), {}), QStringLiteral("0"));
    // No colour was ever set, so the stored one is clBlack.
    EXPECT_EQ(cfg.readString(QStringLiteral("OPCJE"), QStringLiteral("Klamra_Kolor"), {}), QStringLiteral("clBlack"));
    EXPECT_EQ(cfg.readString(QStringLiteral("PLIKI"), QStringLiteral("MENU"), {}), QStringLiteral("orvanta"));
}

TEST_F(MainWindowFixture, ClosingWithCancelKeepsTheDesignerOpen)
{
    writeText(QStringLiteral("config/Dodorurav.cfg"), QStringLiteral("[PLIKI]\nMENU=orvanta\n"));
    writeText(QStringLiteral("MENU.KLV"), kProject);
    windowWith(QStringLiteral("MENU.KLV"));
    window->context().ProjectModified = true;
    dialogs.answers = {MessageAnswer::Cancel};
    // Cancel refuses the close: OnClosed is not called, the project stays open and no OPCJE
    // section is written.
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(window->context().ProjectIni);
    EXPECT_FALSE(Platform::ProfileFile(configPath()).sectionExists(QStringLiteral("OPCJE")));
}

TEST_F(MainWindowFixture, OptionsOfTheSettingsFileApplyAtStart)
{
    // Each of these keys must show in the window as soon as it is built.
    writeText(QStringLiteral("config/Dodorurav.cfg"),
              QStringLiteral("[OPCJE]\nKlamra=0\nPASEK=0\nKlamra_Kolor=clRed\nKlamra_KolorII=clBlue\n"));
    makeWindow();
    EXPECT_FALSE(window->context().ClickSelects);
    EXPECT_FALSE(window->speedUseKlamra->down());
    EXPECT_FALSE(window->pasekPodstawowy->isVisibleSet());
    EXPECT_EQ(window->Doki->height(), 0);
    EXPECT_FALSE(window->mnuPasek->isChecked());
    EXPECT_EQ(window->config().handleColor, Platform::clRed);
    EXPECT_EQ(window->config().handleColorII, Platform::clBlue);

    // A missing file is made from the defaults.
    QFile::remove(configPath());
    makeWindow();
    EXPECT_TRUE(window->context().ClickSelects);
    EXPECT_TRUE(window->speedUseKlamra->down());
    EXPECT_TRUE(QFile::exists(configPath()));
}

TEST_F(MainWindowFixture, DropsOpenTheFirstProjectOnlyAndRefuseOtherFiles)
{
    writeText(QStringLiteral("A.klv"), kProject);
    writeText(QStringLiteral("B.KLV"), kProject);
    const QString notes = writeText(QStringLiteral("notes.txt"), QStringLiteral("tekst\n"));
    const QByteArray notesBefore = readBytes(QStringLiteral("notes.txt"));
    makeWindow();
    // Of the three URLs only the two local files count, and only the first of them is opened.
    TestSupport::dropUrls(*window, {QUrl::fromLocalFile(path(QStringLiteral("A.klv"))), QUrl::fromLocalFile(path(QStringLiteral("B.KLV"))),
                   QUrl(QStringLiteral("http://example.com/C.KLV"))});
    EXPECT_EQ(window->FileDrag1->fileCount(), 2);
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("A.klv")));

    window->context().ProjectModified = true;
    dialogs.messages.clear();
    // A dropped file that is not a project brings one message naming it, and the project stays
    // open.
    TestSupport::dropUrls(*window, {QUrl::fromLocalFile(notes)});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.at(0).text.contains(notes));
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("A.klv")));
    // The save goes to A.klv, not to the dropped notes.txt.
    window->mnuZapisz->trigger();
    EXPECT_EQ(readBytes(QStringLiteral("notes.txt")), notesBefore);

    // Cancel at the question keeps the open project.
    window->context().ProjectModified = true;
    // Cancel at the save question keeps A.klv open despite the drop of B.KLV.
    dialogs.answers = {MessageAnswer::Cancel};
    TestSupport::dropUrls(*window, {QUrl::fromLocalFile(path(QStringLiteral("B.KLV")))});
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("A.klv")));
}

TEST_F(MainWindowFixture, EveryShortcutOnceAndFromEveryWindow)
{
    makeWindow();
    QSet<QKeySequence> seen;
    // No shortcut may belong to two commands. All but mnuZakoncz work application-wide, so they
    // also fire from the palette or the design surface.
    for (QAction *command : window->commands()) {
        if (command->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(command->shortcut())) << command->shortcut().toString().toStdString();
        seen.insert(command->shortcut());
        if (command != window->mnuZakoncz) {
            EXPECT_EQ(command->shortcutContext(), Qt::ApplicationShortcut) << command->text().toStdString();
        }
    }
    EXPECT_EQ(window->mnuSzablon->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(window->mnuDzwiek->shortcut().isEmpty());

    // Ctrl+S pressed on the design surface saves the project.
    writeText(QStringLiteral("MENU.KLV"), kProject);
    window->MRUMRUItemClick(path(QStringLiteral("MENU.KLV")));
    window->show();
    TfrmMenu *surface = window->context().Surface;
    ASSERT_TRUE(surface);
    surface->show();
    surface->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(surface));
    window->context().ProjectModified = true;
    // The key goes to the design surface, and saving clears the modified flag.
    QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->context().ProjectModified);
}

TEST_F(MainWindowFixture, TheSettingsCommandsAreOnAndAPluggedInOneWaitsForAProject)
{
    makeWindow();
    for (QAction *command : {window->mnuOpcjeMenu, window->mnuAutostart, window->mnuDzwiek,
                             window->mnuWymagane, window->mnuZmienSciezki})
        EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
    EXPECT_TRUE(window->speedAutoStart->isEnabled());
    EXPECT_TRUE(window->speedDzwiek->isEnabled());

    int runs = 0;
    auto *later = new QAction(window.get());
    later->setEnabled(false);
    // A command plugged in this way is enabled at once but runs its callback only once a project
    // is open.
    window->plugIn(later, [&runs] { ++runs; }, true);
    EXPECT_TRUE(later->isEnabled());
    later->trigger();
    EXPECT_EQ(runs, 0); // needs a project
    writeText(QStringLiteral("MENU.KLV"), kProject);
    window->MRUMRUItemClick(path(QStringLiteral("MENU.KLV")));
    later->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowFixture, ToolsStartTheEditorsOfTheSettingsFile)
{
    // An executable script in the program folder; the settings file names it as the ZAZAVA_RV3
    // editor.
    const QString editor = TestSupport::writeFile(path(QStringLiteral("KALVOR/zazava")), "#!/bin/sh\n");
    QFile::setPermissions(editor, QFile::permissions(editor) | QFile::ExeOwner);
    writeText(QStringLiteral("config/Dodorurav.cfg"), QStringLiteral("[PLIKI]\nZAZAVA_RV3=") + editor + u'\n');
    makeWindow();
    window->speedDane->click();
    // launcher records the program started by the toolbar button.
    EXPECT_EQ(launcher.started, QStringList{editor});
    // Generation needs a project: without one nothing is shown.
    window->mnuGeneruj->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowFixture, SourceOpensAsTextOnly)
{
    makeWindow();
    // Without a project nothing is opened.
    window->mnuZrodlo->trigger();
    EXPECT_TRUE(launcher.openedAsText.isEmpty());
    writeText(QStringLiteral("MENU.KLV"), kProject);
    window->MRUMRUItemClick(path(QStringLiteral("MENU.KLV")));
    window->mnuZrodlo->trigger();
    // With a project, the project file is opened as text and nothing is opened through the plain
    // open.
    EXPECT_EQ(launcher.openedAsText, QStringList{path(QStringLiteral("MENU.KLV"))});
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(MainWindowFixture, TheInspectorItemShowsAndHidesThePalette)
{
    makeWindow();
    window->mnuObiekty->trigger();
    // With no project the item cannot be checked.
    EXPECT_FALSE(window->mnuObiekty->isChecked()); // no project yet
    writeText(QStringLiteral("MENU.KLV"), kProject);
    window->MRUMRUItemClick(path(QStringLiteral("MENU.KLV")));
    EXPECT_TRUE(window->mnuObiekty->isChecked());
    EXPECT_TRUE(window->palette().isVisible());
    window->mnuObiekty->trigger();
    EXPECT_FALSE(window->palette().isVisible());
    window->mnuObiekty->trigger();
    EXPECT_TRUE(window->palette().isVisible());
    // Closing the palette directly unchecks the menu item too.
    window->palette().close();
    EXPECT_FALSE(window->mnuObiekty->isChecked());
}
