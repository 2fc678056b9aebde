// A save that fails (a full disk) changes nothing: neither the file on disk
// nor what a later write of the open project carries there, nor which file
// the project is bound to.
#include "mainwindowfixture.h"

#include "inspector/objectinspector.h"
#include "objects/designedits.h"
#include "project/designermessages.h"
#include "surface/menusurface.h"
#include "undo/undowindow.h"

#include <checkbox/bitcheckbox.h>
#include <lists/horlistbox.h>
#include <menuobjects/menuobjects.h>
#include <profilefile.h>
#include <testsupport.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

using Platform::MessageAnswer;

namespace {

// The author drags key 1001 elsewhere: an edit and its undo step.
void moveKey(TfrmGenerator &window)
{
    QWidget *key = surfaceObject(window, 1001);
    DesignEdits::setBounds(window.context(), key, QRect(QPoint(50, 20), key->size()));
    window.context().ProjectModified = true;
    window.context().undo().SaveUndo(QStringLiteral("Przesunięcie"));
}

} // namespace

// The second-window tick writes its one key at once, and so does the undo
// of the tick; neither may carry the design of a save that failed before.
TEST_F(MainWindowFixture, AWriteAfterAFailedSaveCarriesOnlyItsOwnKey)
{
    struct Case {
        const char *name;
        bool undone;
    };
    for (const Case &c : {Case{"the tick", false}, Case{"the tick undone", true}}) {
        SCOPED_TRACE(c.name);
        writeText(QStringLiteral("MENU.KLV"), kOneKeyProject);
        windowWith(QStringLiteral("MENU.KLV"));
        moveKey(*window);
        dialogs.messages.clear();
        {
            TestSupport::FileSizeLimit fullDisk(64);
            window->mnuZapisz->trigger();
        }
        ASSERT_EQ(dialogs.messages.size(), 1); // the failed save is told

        TfrmObiekty &inspector = window->palette();
        inspector.showProperties(surfaceObject(*window, 1001));
        ASSERT_FALSE(inspector.chkUseNextIni->checked());
        inspector.chkUseNextIni->click();
        if (c.undone)
            window->mnuCofnij->trigger();
        EXPECT_EQ(dialogs.messages.size(), 1); // both writes went through
        dialogs.answers = {MessageAnswer::No};
        EXPECT_TRUE(closeWindow());
        window.reset();

        writeText(QStringLiteral("EXPECTED.KLV"), kOneKeyProject);
        Platform::ProfileFile expected(path(QStringLiteral("EXPECTED.KLV")));
        expected.writeString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1001"), QStringLiteral("1"));
        if (c.undone)
            expected.deleteKey(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1001"));
        ASSERT_TRUE(expected.flush());
        EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), readBytes(QStringLiteral("EXPECTED.KLV")));
    }
}

// "Zapisz jako" that cannot write the new file leaves the project bound to
// its old one, still modified: the title, the next save and the closing
// question all concern the old file, and the new name is left as it was.
TEST_F(MainWindowFixture, AFailedSaveAsLeavesTheProjectWhereItWas)
{
    struct Case {
        const char *name;
        QByteArray copyBefore; // KOPIA.KLV before the save as; null for none
    };
    for (const Case &c : {Case{"a new file", {}}, Case{"a file replaced", "[stary]\r\nklucz=1\r\n"}}) {
        SCOPED_TRACE(c.name);
        const QString copy = path(QStringLiteral("KOPIA.KLV"));
        QFile::remove(copy);
        if (!c.copyBefore.isNull())
            TestSupport::writeFile(copy, c.copyBefore);
        writeText(QStringLiteral("DEMO.KLV"), kOneKeyProject);
        windowWith(QStringLiteral("DEMO.KLV"));
        const QByteArray before = readBytes(QStringLiteral("DEMO.KLV"));
        moveKey(*window);
        dialogs.messages.clear();
        dialogs.pathAnswers = {copy};
        {
            // Room for a copy of the old file, none for the design.
            TestSupport::FileSizeLimit fullDisk(before.size());
            window->mnuZapiszJako->trigger();
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("KOPIA.KLV")))
            << dialogs.messages.first().text.toStdString();
        EXPECT_EQ(QFileInfo::exists(copy), !c.copyBefore.isNull());
        if (!c.copyBefore.isNull()) {
            EXPECT_EQ(TestSupport::readFile(copy), c.copyBefore);
        }
        EXPECT_EQ(window->context().ProjectIni->fileName(), path(QStringLiteral("DEMO.KLV")));
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("DEMO.KLV")))
            << window->windowTitle().toStdString();
        EXPECT_TRUE(window->context().ProjectModified);

        // Closing asks first; Cancel stays.
        dialogs.messages.clear();
        dialogs.answers = {MessageAnswer::Cancel};
        EXPECT_FALSE(closeWindow());
        EXPECT_EQ(dialogs.messages.size(), 1);

        window->mnuZapisz->trigger();
        const Platform::ProfileFile saved(path(QStringLiteral("DEMO.KLV")));
        EXPECT_EQ(saved.readString(QStringLiteral("LEFT"), QStringLiteral("1001"), {}), u"50");
        EXPECT_EQ(QFileInfo::exists(copy), !c.copyBefore.isNull());
        EXPECT_FALSE(window->context().ProjectModified);
        window.reset();
    }
}

// "Zapisz jako" into no CD folder offers one and writes its AUTORUN.INF; when
// the project cannot be written there, that AUTORUN.INF goes too, and the
// next try offers the folder again.
TEST_F(MainWindowFixture, AFailedSaveAsLeavesNoCdFolderBehind)
{
    writeText(QStringLiteral("DEMO.KLV"), kOneKeyProject);
    windowWith(QStringLiteral("DEMO.KLV"));
    const QString driveRoot = window->context().DriveRoot;
    QFile::remove(path(QStringLiteral("AUTORUN.INF"))); // the new file lies in no CD folder
    QDir().mkpath(path(QStringLiteral("plyta")));
    const QString copy = path(QStringLiteral("plyta/KOPIA.KLV"));
    const QString autorun = path(QStringLiteral("plyta/AUTORUN.INF"));
    moveKey(*window);
    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::Yes}; // make plyta/ the CD folder
    dialogs.pathAnswers = {copy};
    {
        TestSupport::FileSizeLimit fullDisk(readBytes(QStringLiteral("DEMO.KLV")).size());
        window->mnuZapiszJako->trigger();
    }
    ASSERT_EQ(dialogs.messages.size(), 2); // the offer, then the failure
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("KOPIA.KLV")));
    EXPECT_FALSE(QFileInfo::exists(autorun));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(window->context().DriveRoot, driveRoot);
    EXPECT_EQ(window->context().ProjectIni->fileName(), path(QStringLiteral("DEMO.KLV")));

    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::Yes};
    dialogs.pathAnswers = {copy};
    window->mnuZapiszJako->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(autorun));
    EXPECT_EQ(window->context().ProjectIni->fileName(), copy);
    EXPECT_EQ(window->context().DriveRoot, path(QStringLiteral("plyta/")));
}

// An undo step that brings several second-window ticks back writes them in
// one write: a full disk keeps all of them as they were and is told once.
TEST_F(MainWindowFixture, AnUndoOfSeveralTicksWritesThemAllOrNone)
{
    const QList<int> keys{1001, 1002, 1003};
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "room");
        writeText(QStringLiteral("MENU.KLV"), QStringLiteral("[NAMES]\n1001=Gry\n1002=Nauka\n1003=Muzyka\n"));
        windowWith(QStringLiteral("MENU.KLV"));
        TfrmObiekty &inspector = window->palette();
        for (int id : keys) {
            inspector.showProperties(surfaceObject(*window, id));
            inspector.chkUseNextIni->click();
        }
        const QByteArray ticked = readBytes(QStringLiteral("MENU.KLV"));
        ASSERT_EQ(Platform::ProfileFile(path(QStringLiteral("MENU.KLV"))).keyNames(QStringLiteral("NEXT_WINDOW")).size(),
                  keys.size());
        dialogs.messages.clear();
        TfrmUndo &history = *window->undoWindow();
        history.ListaUndo->setCurrentRow(0); // the project as it was opened
        {
            std::optional<TestSupport::FileSizeLimit> limit;
            if (fullDisk)
                limit.emplace(ticked.size() / 2);
            history.mnuCofnij->trigger();
        }
        const Platform::ProfileFile written(path(QStringLiteral("MENU.KLV")));
        if (fullDisk) {
            EXPECT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(readBytes(QStringLiteral("MENU.KLV")), ticked);
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_TRUE(written.keyNames(QStringLiteral("NEXT_WINDOW")).isEmpty());
        }
        dialogs.answers = {MessageAnswer::No};
        EXPECT_TRUE(closeWindow());
        window.reset();
    }
}
