// The designer writes only over the file it read: a project that is not
// there, or a file that is not a project, opens nothing, and a save over a
// file another program changed since asks first.
#include "mainwindowfixture.h"

#include "inspector/objectinspector.h"
#include "mainwindow/mainwindowmessages.h"
#include "objects/designedits.h"
#include "project/designermessages.h"

#include <checkbox/bitcheckbox.h>
#include <filestamp.h>
#include <profilefile.h>
#include <testsupport.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <functional>

using Platform::MessageAnswer;

namespace {

// A data file of one program, as the data editor writes it.
const QString kDataFile = QStringLiteral("TITLE=Gry\nDESC=\n\n[Szachy]\nSETUP=GRY\\SZACHY\\setup.exe\nOPIS=\n"
                                         "KATALOG=GRY\\SZACHY\\\nKOPIA=SZACHY\nNUMER=\nSYSTEM=\nROZMIAR=\nINFO=\n"
                                         "AMBITNY=\nZRZUT=\n");

QString openProjectName(TfrmGenerator &window)
{
    return window.context().ProjectIni ? window.context().ProjectIni->fileName() : QString();
}

void moveKey(TfrmGenerator &window)
{
    QWidget *key = surfaceObject(window, 1001);
    DesignEdits::setBounds(window.context(), key, QRect(QPoint(50, 20), key->size()));
    window.context().ProjectModified = true;
}

} // namespace

// The name on the command line, typed into "Otwórz" or dropped: nothing is
// bound to a file that is not there, so the save that follows once it is
// there again cannot write an empty design over it.
TEST_F(MainWindowFixture, AProjectThatIsNotThereOpensNothing)
{
    const QString demo = path(QStringLiteral("projekt/DEMO.KLV"));
    struct Case {
        const char *name;
        bool projectOpenBefore;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the command line", false, [&] { windowWith(QStringLiteral("projekt/DEMO.KLV")); }},
        {"Otwórz", true, [&] {
             dialogs.pathAnswers = {demo};
             window->mnuOtworz->trigger();
         }},
        {"a dropped file", true, [&] { TestSupport::dropUrls(*window, {QUrl::fromLocalFile(demo)}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(demo);
        const QString before = c.projectOpenBefore ? writeText(QStringLiteral("MENU.KLV"), kOneKeyProject) : QString();
        if (c.projectOpenBefore)
            windowWith(QStringLiteral("MENU.KLV"));
        dialogs.messages.clear();
        c.open();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.first().text, MainWindowMessages::projectMissing(demo));
        EXPECT_EQ(openProjectName(*window), before);

        // The stick is back.
        writeText(QStringLiteral("projekt/DEMO.KLV"), kOneKeyProject);
        const QByteArray real = readBytes(QStringLiteral("projekt/DEMO.KLV"));
        window->mnuZapisz->trigger();
        EXPECT_EQ(readBytes(QStringLiteral("projekt/DEMO.KLV")), real);
        window.reset();
    }
}

// Another program changed the open file, put another in its place, or
// removed it and wrote it anew: the save names the file and asks. "Nie"
// writes nothing and keeps the changes, so the closing question's "Tak"
// does not close as if saved; "Tak" writes the design over the file as it
// is now, after which the file is the designer's again.
TEST_F(MainWindowFixture, ASaveAsksBeforeWritingOverAFileChangedSinceItWasRead)
{
    const QString menu = path(QStringLiteral("MENU.KLV"));
    for (const TestSupport::OutsideChange &change : TestSupport::outsideChanges) {
        SCOPED_TRACE(change.name);
        writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
        windowWith(QStringLiteral("MENU.KLV"));
        moveKey(*window);
        change.apply(menu, "[OBCY]\r\nklucz=1\r\n");
        const QByteArray theirs = readBytes(QStringLiteral("MENU.KLV"));

        dialogs.messages.clear();
        dialogs.answers = {MessageAnswer::No};
        window->mnuZapisz->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.first().text, Platform::changedSinceReadQuestion(menu));
        EXPECT_EQ(dialogs.messages.first().buttons, Platform::MessageButtons::YesNo);
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), theirs);
        EXPECT_TRUE(window->context().ProjectModified);

        // Closing: "Tak" to saving, "Nie" to writing over it.
        dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
        EXPECT_FALSE(closeWindow());
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), theirs);

        dialogs.messages.clear();
        dialogs.answers = {MessageAnswer::Yes};
        window->mnuZapisz->trigger();
        EXPECT_EQ(dialogs.messages.size(), 1);
        EXPECT_FALSE(window->context().ProjectModified);
        const Platform::ProfileFile saved(menu);
        EXPECT_EQ(saved.readString(QStringLiteral("LEFT"), QStringLiteral("1001"), {}), u"50");
        EXPECT_EQ(saved.readString(QStringLiteral("OBCY"), QStringLiteral("klucz"), {}), u"1");

        dialogs.messages.clear();
        moveKey(*window);
        window->mnuZapisz->trigger();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        window.reset();
    }
}

// The save asks by the file's bytes: the same bytes back in another file
// or at another time (a stick pulled and plugged in again, a copy put in
// place) write without a question; one letter changed within FAT's time
// step, size and time as they were, asks, and Enter keeps it.
TEST_F(MainWindowFixture, ASaveAsksOnlyWhenTheBytesChanged)
{
    const QString menu = path(QStringLiteral("MENU.KLV"));
    for (const TestSupport::OutsideWrite &write : TestSupport::outsideWrites) {
        SCOPED_TRACE(write.name);
        writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
        windowWith(QStringLiteral("MENU.KLV"));
        moveKey(*window);
        write.apply(menu);
        const QByteArray theirs = readBytes(QStringLiteral("MENU.KLV"));

        dialogs.messages.clear();
        dialogs.pressedKey = TestSupport::RecordingDialogs::Key::Enter;
        window->mnuZapisz->trigger();
        dialogs.pressedKey = TestSupport::RecordingDialogs::Key::None;
        if (write.changesBytes) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages.first().text, Platform::changedSinceReadQuestion(menu));
            EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), theirs);
            EXPECT_TRUE(window->context().ProjectModified);
            window->context().ProjectModified = false;
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
            const Platform::ProfileFile saved(menu);
            EXPECT_EQ(saved.readString(QStringLiteral("LEFT"), QStringLiteral("1001"), {}), u"50");
            EXPECT_FALSE(window->context().ProjectModified);
        }
        window.reset();
    }
}

// The real question box at Ctrl+S over another program's change: Enter
// and Escape keep the file as the other program left it, Alt+T writes.
TEST_F(MainWindowFixture, EnterAndEscapeKeepAFileAnotherProgramChangedAltTWrites)
{
    const QString menu = path(QStringLiteral("MENU.KLV"));
    for (const TestSupport::QuestionKey &row : TestSupport::changedFileKeys) {
        SCOPED_TRACE(row.name);
        writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
        windowWith(QStringLiteral("MENU.KLV"));
        moveKey(*window);
        TestSupport::outsideChanges[0].apply(menu, "[OBCY]\r\nklucz=1\r\n");
        const QByteArray theirs = readBytes(QStringLiteral("MENU.KLV"));

        Platform::Dialogs::setInstance(nullptr);
        TestSupport::pressInNextMessageBox(row.key, row.modifiers);
        window->mnuZapisz->trigger();
        Platform::Dialogs::setInstance(&dialogs);
        const Platform::ProfileFile saved(menu);
        EXPECT_EQ(saved.readString(QStringLiteral("LEFT"), QStringLiteral("1001"), {}) == u"50", row.writes);
        EXPECT_EQ(saved.readString(QStringLiteral("OBCY"), QStringLiteral("klucz"), {}), u"1");
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")) == theirs, !row.writes);
        EXPECT_EQ(window->context().ProjectModified, !row.writes);
        window->context().ProjectModified = false;
        window.reset();
    }
}

// What the designer itself writes at once (the second-window tick, its
// undo) leaves the file its own: the next save does not ask.
TEST_F(MainWindowFixture, TheDesignersOwnWritesLetTheSaveGoOnWithoutAsking)
{
    writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
    windowWith(QStringLiteral("MENU.KLV"));
    TfrmObiekty &inspector = window->palette();
    inspector.showProperties(surfaceObject(*window, 1001));
    inspector.chkUseNextIni->click();
    window->mnuCofnij->trigger();
    moveKey(*window);
    dialogs.messages.clear();
    window->mnuZapisz->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    EXPECT_FALSE(window->context().ProjectModified);
}

// A data file holds sections, none of them a project's: it is refused by
// name, nothing is bound to it and it keeps its bytes. An empty file is a
// project not written yet and opens.
TEST_F(MainWindowFixture, AFileOfOtherSectionsIsRefusedAndAnEmptyOneOpens)
{
    const QString data = writeText(QStringLiteral("dane/GRY.RV3"), kDataFile);
    const QByteArray dataBytes = readBytes(QStringLiteral("dane/GRY.RV3"));
    windowWith(QStringLiteral("dane/GRY.RV3"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text, MainWindowMessages::notAProjectFile(data));
    EXPECT_EQ(openProjectName(*window), QString());

    writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
    window->MRUMRUItemClick(path(QStringLiteral("MENU.KLV")));
    moveKey(*window);
    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::Yes};
    dialogs.pathAnswers = {data};
    window->mnuOtworz->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2); // the save question, the refusal
    EXPECT_EQ(dialogs.messages.last().text, MainWindowMessages::notAProjectFile(data));
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("MENU.KLV")));
    window->mnuZapisz->trigger();
    EXPECT_EQ(readBytes(QStringLiteral("dane/GRY.RV3")), dataBytes);

    writeText(QStringLiteral("PUSTY.KLV"), QString());
    dialogs.messages.clear();
    dialogs.pathAnswers = {path(QStringLiteral("PUSTY.KLV"))};
    window->mnuOtworz->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    EXPECT_EQ(openProjectName(*window), path(QStringLiteral("PUSTY.KLV")));
}

namespace {

// The bytes of a small 24-bit BMP.
QByteArray bmpBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// Files that are no project, reached by every road a file takes into the
// designer: each is refused by name, nothing is bound to it, and Ctrl+S
// after the refusal adds nothing to it. A project open before stays open
// and is the only file the save writes.
TEST_F(MainWindowFixture, AFileThatIsNoProjectIsRefusedOnEveryRoadAndKeepsItsBytes)
{
    const QString emptyCategory = writeText(QStringLiteral("dane/PUSTA.RV3"), QStringLiteral("TITLE=\nDESC=\n\n"));
    const QString bonus = writeText(QStringLiteral("dane/BONUS.RV3"),
                                    QStringLiteral("TITLE=Dodatki\nDESC=\n\n[Bonus]\nSETUP=BONUS\\setup.exe\nOPIS=\n"
                                                   "KATALOG=BONUS\\\nKOPIA=BONUS\nNUMER=\nSYSTEM=\nROZMIAR=\nINFO=\n"
                                                   "AMBITNY=\nZRZUT=\n"));
    const QString music = writeText(QStringLiteral("dane/muzyka.KLV"),
                                    QStringLiteral("[data]\nSETUP=MUZYKA\\data.mp3\nKATALOG=MUZYKA\\data#3\nKOPIA=MUZYKA\n"));
    const QString text = writeText(QStringLiteral("teksty/PLYTA.TXT"), QStringLiteral("Płyta z programami.\n"));
    const QString picture = TestSupport::writeFile(path(QStringLiteral("obrazy/TLO.BMP")), bmpBytes());
    const QString menu = path(QStringLiteral("MENU.KLV"));
    struct Road {
        const char *name;
        bool projectOpenBefore;
        std::function<void(const QString &)> open;
    };
    const Road roads[] = {
        {"the command line", false, [&](const QString &file) {
             makeWindow({file});
             window->FormActivate();
             QApplication::processEvents();
         }},
        {"Otwórz", true, [&](const QString &file) {
             dialogs.pathAnswers = {file};
             window->mnuOtworz->trigger();
         }},
        {"the recent files", true, [&](const QString &file) { window->MRUMRUItemClick(file); }},
        {"a dropped file", true, [&](const QString &file) { TestSupport::dropUrls(*window, {QUrl::fromLocalFile(file)}); }},
    };
    for (const Road &road : roads) {
        for (const QString &file : {emptyCategory, bonus, music, text, picture}) {
            SCOPED_TRACE(std::string(road.name) + ": " + file.toStdString());
            writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
            if (road.projectOpenBefore)
                windowWith(QStringLiteral("MENU.KLV"));
            const QByteArray bytes = TestSupport::readFile(file);
            dialogs.messages.clear();

            road.open(file);

            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().text.contains(file)) << dialogs.messages.first().text.toStdString();
            EXPECT_EQ(openProjectName(*window), road.projectOpenBefore ? menu : QString());
            if (road.projectOpenBefore)
                moveKey(*window);
            window->show();
            QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(TestSupport::readFile(file), bytes);
            if (road.projectOpenBefore) {
                EXPECT_FALSE(window->context().ProjectModified);
                EXPECT_EQ(Platform::ProfileFile(menu).readString(QStringLiteral("LEFT"), QStringLiteral("1001"), {}),
                          u"50");
            }
            window.reset();
        }
    }
}

// Another program put a file of another kind where the open project was:
// even a "Tak" to writing over it adds no project to it, nor does a
// second-window tick; the user is told why.
TEST_F(MainWindowFixture, AProjectReplacedByAFileOfAnotherKindIsNotWrittenInto)
{
    const QString menu = path(QStringLiteral("MENU.KLV"));
    for (const QByteArray &theirs : {QByteArray("TITLE=Gry\r\nDESC=\r\n\r\n"), bmpBytes()}) {
        writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
        windowWith(QStringLiteral("MENU.KLV"));
        moveKey(*window);
        TestSupport::writeFile(menu, theirs);

        dialogs.messages.clear();
        dialogs.answers = {MessageAnswer::Yes};
        window->mnuZapisz->trigger();
        ASSERT_EQ(dialogs.messages.size(), 2); // the changed-file question, then the refusal
        EXPECT_EQ(dialogs.messages.last().text, DesignerMessages::saveFailed(menu, DesignerMessages::noLongerAProject()));
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), theirs);
        EXPECT_TRUE(window->context().ProjectModified);

        dialogs.messages.clear();
        TfrmObiekty &inspector = window->palette();
        inspector.showProperties(surfaceObject(*window, 1001));
        inspector.chkUseNextIni->click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().text.contains(DesignerMessages::noLongerAProject()));
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), theirs);
        dialogs.answers = {MessageAnswer::No};
        EXPECT_TRUE(closeWindow());
        window.reset();
    }
}

// An undo that takes back one key's second-window tick writes that key
// alone: the ticks another program changed on other keys meanwhile stay.
TEST_F(MainWindowFixture, AnUndoOfATickLeavesTheTicksAnotherProgramSetOnOtherKeys)
{
    writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[NAMES]\n1001=Gry\n1002=Nauka\n1003=Muzyka\n"
                                                         "[NEXT_WINDOW]\n1003=1\n"));
    windowWith(QStringLiteral("MENU.KLV"));
    TfrmObiekty &inspector = window->palette();
    inspector.showProperties(surfaceObject(*window, 1001));
    inspector.chkUseNextIni->click();

    Platform::ProfileFile other(path(QStringLiteral("MENU.KLV")));
    other.writeString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1002"), QStringLiteral("1"));
    other.writeString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1003"), QStringLiteral("0"));
    ASSERT_TRUE(other.flush());

    dialogs.messages.clear();
    window->mnuCofnij->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    const Platform::ProfileFile written(path(QStringLiteral("MENU.KLV")));
    EXPECT_FALSE(written.valueExists(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1001")));
    EXPECT_EQ(written.readString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1002"), {}), u"1");
    EXPECT_EQ(written.readString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1003"), {}), u"0");
}
