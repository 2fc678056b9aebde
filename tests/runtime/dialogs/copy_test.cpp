/*
 * Tests the copy dialog T_frmKopia in two layers: its static helpers proposedTarget, chosenTarget
 * and targetFolder as pure path functions, and the dialog itself built over a menu window. The
 * fixture writes a one-category project whose data file lists three programs with different
 * KATALOG and KOPIA entries. dialogFor reads that category, picks a program and builds the dialog
 * with home() as both folders. The tests then drive edtKatalog, dirtree1, chkPodkatalog and
 * klwOKClick. They check the messages recorded by the fixture's dialogs, the fake launcher's
 * started list, and the output of a real shell-script copier.
 */
#include "menufixture.h"
#include "modal.h"

#include <dialogs/copydialog.h>

#include <buttons/menubutton.h>
#include <menuwindow/subwindow.h>

#include <dirtree/dirtree.h>

#include <testsupport.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Category 1001 reads its programs from DANE\GRY.RV3, and function 10002 is switched on because
// the last test presses that button through KOPIUJ_PRG.
const QString kMenu = QStringLiteral("[NAMES]\n1001=Gry\n[DATA]\n1001=DANE\\GRY.RV3\n"
                                     "[FUNCTIONS]\n10002=1\n[OBJECTS]\nLIST=1\n");

class CopyTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        writeProject(kMenu);
        // Each program covers one proposal case: Szachy has a KOPIA name ("Szachy 2"), Warcaby has
        // an empty KOPIA and a KATALOG ending in "#3", and Saper has no KOPIA key at all.
        writeCdText(QStringLiteral("DANE/GRY.RV3"),
                    QStringLiteral("TITLE=Gry\n[Szachy]\nKATALOG=GRY\\SZACHY\\\nKOPIA=Szachy 2\n"
                                   "[Warcaby]\nKATALOG=GRY\\WARCABY\\#3\nKOPIA=\n[Saper]\nKATALOG=GRY\\SAPER\\\n"));
    }

    // A subfolder of the fixture's temporary folder; dialogFor creates it on demand.
    QString home() const { return dir.path() + QStringLiteral("/home"); }

    std::unique_ptr<T_frmKopia> dialogFor(const QString &program)
    {
        // Reuses the fixture's window if a test already built one, so calling this in a loop
        // builds the menu only once.
        TForm1 &menu = window ? *window : build();
        // The category must be read before CurrentProgram is set, so that choice() holds the
        // programs from the data file.
        menu.ODCZYTKATEGORI(menu.controls().categoryKeys.first());
        menu.choice().CurrentProgram = program;
        // Created before construction, so the folder that targets are proposed in exists when the
        // dialog opens.
        QDir().mkpath(home());
        return std::make_unique<T_frmKopia>(&menu, *context, menu.choice(), home(), home(), Platform::clBlack,
                                            Platform::clBlack);
    }
};

} // namespace

TEST(CopyTargets, ProposedChosenAndEdited)
{
    const QString home = QStringLiteral("/home/ola");
    // A KOPIA name gives home plus that name.
    EXPECT_EQ(T_frmKopia::proposedTarget(home, QStringLiteral("Szachy"), QStringLiteral("Gra")),
              QStringLiteral("/home/ola/Szachy"));
    // An empty KOPIA gives the CDROM folder itself, trailing slash included, without the program
    // name.
    EXPECT_EQ(T_frmKopia::proposedTarget(home, QString(), QStringLiteral("Gra")), QStringLiteral("/home/ola/CDROM/"));
    // A missing KOPIA (nullopt) places the third argument, the program name, under CDROM.
    EXPECT_EQ(T_frmKopia::proposedTarget(home, std::nullopt, QStringLiteral("Gra")),
              QStringLiteral("/home/ola/CDROM/Gra"));
    // Joining onto the root does not double the slash: "/" + "Gra" gives "/Gra".
    EXPECT_EQ(T_frmKopia::proposedTarget(QStringLiteral("/"), QStringLiteral("Gra"), {}), QStringLiteral("/Gra"));

    // The tree's folders end in "/" but need not; "?" is no folder.
    EXPECT_EQ(T_frmKopia::chosenTarget(QStringLiteral("/mnt/usb/"), true, QStringLiteral("Gra")),
              QStringLiteral("/mnt/usb/Gra"));
    // A folder without a trailing slash still gets exactly one separator before the subfolder.
    EXPECT_EQ(T_frmKopia::chosenTarget(QStringLiteral("/mnt/usb"), true, QStringLiteral("Gra")),
              QStringLiteral("/mnt/usb/Gra"));
    // With the subfolder off, the chosen folder is returned as given, with its slash kept.
    EXPECT_EQ(T_frmKopia::chosenTarget(QStringLiteral("/mnt/usb/"), false, QStringLiteral("Gra")),
              QStringLiteral("/mnt/usb/"));
    EXPECT_EQ(T_frmKopia::chosenTarget(QStringLiteral("?"), true, QStringLiteral("Gra")), std::nullopt);

    // targetFolder drops a trailing slash except on the root, and rejects relative, "?"-prefixed
    // and blank text.
    const std::pair<QString, std::optional<QString>> edited[] = {
        {QStringLiteral("/home/ola/Gra/"), QStringLiteral("/home/ola/Gra")},
        {QStringLiteral("/home/ola/Gra"), QStringLiteral("/home/ola/Gra")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("Gra"), std::nullopt},
        {QStringLiteral("?Gra"), std::nullopt},
        {QStringLiteral("  "), std::nullopt},
    };
    for (const auto &[text, target] : edited)
        EXPECT_EQ(T_frmKopia::targetFolder(text), target) << text.toStdString();
}

TEST_F(CopyTest, ProposesATargetFromKopiaOrTheName)
{
    // The expected proposals follow from the data file through proposedTarget, as traced in the
    // first test.
    const std::pair<QString, QString> proposals[] = {
        {QStringLiteral("Szachy"), home() + QStringLiteral("/Szachy 2")},
        {QStringLiteral("Warcaby"), home() + QStringLiteral("/CDROM/")},
        {QStringLiteral("Saper"), home() + QStringLiteral("/CDROM/Saper")},
    };
    for (const auto &[program, target] : proposals) {
        const auto dialog = dialogFor(program);
        // The name label shows the current program, and the subfolder box starts checked for every
        // case.
        EXPECT_EQ(dialog->lblNazwa->text(), program);
        EXPECT_EQ(dialog->edtKatalog->text(), target);
        EXPECT_TRUE(dialog->chkPodkatalog->isChecked());
    }
}

TEST_F(CopyTest, AFolderChosenInTheTreeTakesTheSubfolder)
{
    // Made before the dialog opens, so that OpenPath has a real folder to select.
    QDir().mkpath(home() + QStringLiteral("/Dysk"));
    const auto dialog = dialogFor(QStringLiteral("Szachy"));
    dialog->dirtree1->OpenPath(home() + QStringLiteral("/Dysk"));
    // With the box checked, the tree's folder gets the KOPIA name "Szachy 2" appended.
    EXPECT_EQ(dialog->edtKatalog->text(), home() + QStringLiteral("/Dysk/Szachy 2"));
    dialog->chkPodkatalog->setChecked(false);
    dialog->dirtree1->OpenPath(home());
    // Unchecked, the proposal is the tree's folder itself, which ends in "/".
    EXPECT_EQ(dialog->edtKatalog->text(), home() + u'/');
}

TEST_F(CopyTest, RefusesTargetsItCannotMakeAndStartsNothing)
{
    // A plain file named "plik", so that any path through it cannot become a folder.
    TestSupport::writeFile(home() + QStringLiteral("/plik"), "x");
    // A folder the system refuses comes with the system's reason.
    const struct {
        QString target;
        QString reason;
    } cases[] = {
        {QStringLiteral("Szachy"), {}},
        {home() + QStringLiteral("/plik/Szachy"), QStringLiteral("\nCzęść ścieżki nie jest katalogiem")},
        {QString(), {}},
    };
    for (const auto &[target, reason] : cases) {
        SCOPED_TRACE(target.toStdString());
        // A fresh dialog per case, so one case's text does not carry over to the next.
        const auto dialog = dialogFor(QStringLiteral("Szachy"));
        dialog->edtKatalog->setText(target);
        // Cleared so that only the message raised by this OK click is counted.
        dialogs.messages.clear();
        dialog->klwOKClick(dialog->klwOK);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Nie można utworzyć wskazanego katalogu:\n\"") + target + u'"' + reason);
        EXPECT_EQ(dialogs.messages[0].icon, Platform::MessageIcon::Warning);
        EXPECT_TRUE(launcher.started.isEmpty());
        // The relative target must not have been created in the current directory either.
        EXPECT_FALSE(QDir::current().exists(QStringLiteral("Szachy")));
    }
}

TEST_F(CopyTest, MissingCopierIsReported)
{
    // No copier file exists on the CD in this test, so OK reports that KOPIA.EXE cannot be opened
    // and does not accept the dialog.
    const auto dialog = dialogFor(QStringLiteral("Szachy"));
    dialog->klwOKClick(dialog->klwOK);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Nie udało się otworzyć pliku: \"") + cdPath(QStringLiteral("KOPIA.EXE")) + u'"');
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

// The copier beside the runtime gets the program's folder as stored and the
// target, made first, each behind its mark.
TEST_F(CopyTest, TheCopierGetsBothArgumentsInOrder)
{
    const QString log = dir.path() + QStringLiteral("/kopia.log");
    // The script writes each argument on its own line to a ".part" file and then renames it, so
    // the log appears only once it is complete.
    writeCdBytes(QStringLiteral("kopia.exe"),
                 "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$KOPIA_LOG.part\"\n"
                 "mv \"$KOPIA_LOG.part\" \"$KOPIA_LOG\"\n");
    // The owner execute bit lets the script run as a program.
    QFile(cdPath(QStringLiteral("kopia.exe"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script reads the log path from KOPIA_LOG.
    qputenv("KOPIA_LOG", log.toLocal8Bit());
    Platform::Launcher::setInstance(nullptr); // the real one starts the copier

    struct Case {
        QString program;
        QString katalog;
    } cases[] = {
        {QStringLiteral("Szachy"), QStringLiteral("GRY\\SZACHY\\")},
        // A folder of a music scan keeps its mark.
        {QStringLiteral("Warcaby"), QStringLiteral("GRY\\WARCABY\\#3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        // Removes the previous case's log, so the wait below sees only this run's output.
        QFile::remove(log);
        const auto dialog = dialogFor(c.program);
        const QString target = home() + QStringLiteral("/nowy/") + c.program;
        // Entered with a trailing slash; the dialog strips it, and the folder is created before
        // the copier starts (checked below).
        dialog->edtKatalog->setText(target + u'/');
        dialog->klwOKClick(dialog->klwOK);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(QFileInfo(target).isDir());
        QElapsedTimer waited;
        waited.start();
        // Polls for up to 10 s, letting events run every 20 ms while the copier process finishes.
        while (!QFile::exists(log) && waited.elapsed() < 10000)
            QTest::qWait(20);
        // For Szachy, the expected log is "#1" + DriveRoot + "GRY\SZACHY\" on the first line and
        // "#2" + home/nowy/Szachy on the second.
        EXPECT_EQ(TestSupport::readFile(log),
                  (QStringLiteral("#1") + context->DriveRoot + c.katalog + QStringLiteral("\n#2") + target + u'\n')
                      .toUtf8());
    }
    // Puts back the fake launcher and clears the variable for the tests that follow.
    Platform::Launcher::setInstance(&launcher);
    qunsetenv("KOPIA_LOG");
}

// The menu window's tree opens the user's own folder; the second window's
// keeps the tree's own start folder (the folder the runtime runs in). Both
// propose a target in the user's folder.
TEST_F(CopyTest, EachWindowsTreeOpensItsOwnStartFolder)
{
    // Category 1002 opens a next window configured from DRUGIE\DRUGIE.INI, which has the same
    // category and copy function as the menu.
    writeProject(QStringLiteral("[NAMES]\n1001=Gry\n1002=Więcej\n[DATA]\n1001=DANE\\GRY.RV3\n"
                                "[NEXT_WINDOW]\n1002=1\n[NEXT_WINDOW_INI]\n1002=DRUGIE\\DRUGIE.INI\n"
                                "[FUNCTIONS]\n10002=1\n[OBJECTS]\nLIST=1\n"));
    writeCdText(QStringLiteral("DRUGIE/DRUGIE.INI"),
                QStringLiteral("[NAMES]\n1001=Gry\n[DATA]\n1001=DANE\\GRY.RV3\n[FUNCTIONS]\n10002=1\n"
                               "[OBJECTS]\nLIST=1\n"));
    const QString running = cdPath(QStringLiteral("MENU"));
    QDir().mkpath(running);
    QDir().mkpath(home());
    // The runtime runs in the menu folder, the user's folder is home().
    struct Place {
        QString current = QDir::currentPath();
        QByteArray home = qgetenv("HOME");
        ~Place()
        {
            QDir::setCurrent(current);
            qputenv("HOME", home);
        }
    } restored;
    QDir::setCurrent(running);
    qputenv("HOME", home().toLocal8Bit());

    TForm1 &menu = build();
    menu.show();
    // Finds a window's button by its object name, "klw" followed by the id.
    const auto key = [](QWidget &window, int id) {
        return window.findChild<TMenuButton *>(QStringLiteral("klw%1").arg(id));
    };
    const auto copyFrom = [&key](TMenuWindowBase &window) {
        QString tree;
        QString target;
        // Registered before KOPIUJ_PRG opens the dialog modally. The handler reads the tree and
        // the proposal, then rejects, so that the call returns.
        whenModal<T_frmKopia>([&tree, &target](T_frmKopia &dialog) {
            tree = dialog.dirtree1->GetSelectedDir();
            target = dialog.edtKatalog->text();
            dialog.reject();
        });
        window.choice().CurrentProgram = QStringLiteral("Szachy");
        window.KOPIUJ_PRG(key(window, 10002));
        return std::pair(tree, target);
    };

    menu.ODCZYTKATEGORI(key(menu, 1001));
    // The menu window's tree shows home with a trailing slash.
    EXPECT_EQ(copyFrom(menu), std::pair(home() + u'/', home() + QStringLiteral("/Szachy 2")));

    // Key 1002 opens the second window, which the assertion below requires.
    menu.ODCZYTKATEGORI(key(menu, 1002));
    ASSERT_NE(menu.subWindow(), nullptr);
    TForm2 &second = *menu.subWindow();
    second.ODCZYTKATEGORI_2(key(second, 1001));
    // The second window's tree starts at the running folder, while the proposal still lies under
    // home.
    EXPECT_EQ(copyFrom(second), std::pair(running + u'/', home() + QStringLiteral("/Szachy 2")));
}
