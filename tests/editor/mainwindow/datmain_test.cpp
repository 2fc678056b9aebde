#include <mainwindow/datmain.h>
#include <mainwindow/editormessages.h>
#include <buttons/toolbarbutton.h>
#include <cp1250.h>
#include <displaytext.h>
#include <filestamp.h>
#include <dock/floatplan.h>
#include <dock/toolbar.h>
#include <mru/mrufilelist.h>
#include <dirtree/dirtree.h>
#include <filelist/filelistview.h>
#include <inlineedit/inedit.h>
#include <lists/horlistbox.h>
#include <registry.h>
#include <savenames.h>
#include <testdoubles.h>
#include <testsupport.h>

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using Platform::MessageAnswer;

namespace {

// The category as it came from the old editor: Windows-1250, CRLF, Polish
// names.
const char *const kFixture =
    "TITLE=Gry logiczne\r\n"
    "DESC=Opisy\\gry.txt\r\n"
    "\r\n"
    "[Szachy Żółwia]\r\n"
    "SETUP=PROGS\\SZACHY\\setup.exe\r\n"
    "OPIS=Gra w szachy\r\n"
    "KATALOG=PROGS\\SZACHY\\\r\n"
    "KOPIA=SZACHY\r\n"
    "NUMER=\r\n"
    "SYSTEM=Windows 95\r\n"
    "ROZMIAR=12 KB\r\n"
    "INFO=Zeltrin\r\n"
    "AMBITNY=\r\n"
    "ZRZUT=\r\n"
    "[Łamigłówki]\r\n"
    "SETUP=OLD\\setup.exe\r\n"
    "OPIS=Stary opis\r\n"
    "KATALOG=OLD\\\r\n"
    "KOPIA=Łamigłówki\r\n"
    "NUMER=123-456\r\n"
    "SYSTEM=DOS\r\n"
    "ROZMIAR=1 KB\r\n"
    "INFO=Autor Ćma\r\n"
    "AMBITNY=Opisy\\lam.rtf\r\n"
    "ZRZUT=Zrzuty\\lam.jpg\r\n"
    "[Usuwany]\r\n"
    "SETUP=X\\x.exe\r\n"
    "OPIS=\r\n"
    "KATALOG=X\\\r\n"
    "KOPIA=X\r\n"
    "NUMER=\r\n"
    "SYSTEM=\r\n"
    "ROZMIAR=\r\n"
    "INFO=\r\n"
    "AMBITNY=\r\n"
    "ZRZUT=\r\n";

// After: a program added from the file list and renamed in place, one
// deleted, one refreshed in corrections mode and freed of its DISK1 level.
const char *const kGolden =
    "TITLE=Gry logiczne\r\n"
    "DESC=Opisy\\gry.txt\r\n"
    "\r\n"
    "[Szachy Żółwia]\r\n"
    "SETUP=PROGS\\SZACHY\\setup.exe\r\n"
    "OPIS=Gra w szachy\r\n"
    "KATALOG=PROGS\\SZACHY\\\r\n"
    "KOPIA=SZACHY\r\n"
    "NUMER=\r\n"
    "SYSTEM=Windows 95\r\n"
    "ROZMIAR=12 KB\r\n"
    "INFO=Zeltrin\r\n"
    "AMBITNY=\r\n"
    "ZRZUT=\r\n"
    "[Łamigłówki]\r\n"
    "SETUP=PROGS\\Łamigłówka\\DISK1\\instaluj.exe\r\n"
    "OPIS=Informacje z pliku File_ID.DIZ nie są dostępne\r\n"
    "KATALOG=PROGS\\Łamigłówka\\\r\n"
    "KOPIA=Łamigłówka\r\n"
    "NUMER=123-456\r\n"
    "SYSTEM=DOS\r\n"
    "ROZMIAR=1 KB\r\n"
    "INFO=Autor Ćma\r\n"
    "AMBITNY=Opisy\\lam.rtf\r\n"
    "ZRZUT=Zrzuty\\lam.jpg\r\n"
    "[Warcaby Mistrzów]\r\n"
    "SETUP=PROGS\\Warcaby\\SETUP.EXE\r\n"
    "OPIS=PROGS\\Warcaby\\file_id.diz\r\n"
    "KATALOG=PROGS\\Warcaby\\\r\n"
    "KOPIA=Warcaby\r\n"
    "NUMER=\r\n"
    "SYSTEM=\r\n"
    "ROZMIAR=2 KB\r\n"
    "INFO=\r\n"
    "AMBITNY=\r\n"
    "ZRZUT=\r\n";

class ZazavaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Platform::Registry::setStorageFile(settings.filePath("registry.ini"));
        volumes.list = {Platform::Volume{QStringLiteral("/"), {}, QStringLiteral("root"), Platform::VolumeKind::Fixed}};
        root = dir.path() + u'/';
        TestSupport::writeFile(root + "AUTORUN.INF", "[autorun]\r\nopen=orvanta\r\n");
        dataFile = TestSupport::writeFile(root + "DANE/GRY.RV3", Platform::toCp1250(QString::fromUtf8(kFixture)));
        TestSupport::writeFile(root + "PROGS/Warcaby/SETUP.EXE", QByteArray(2048, 'x'));
        TestSupport::writeFile(root + "PROGS/Warcaby/file_id.diz", "Warcaby 1.0\r\n");
        TestSupport::writeFile(root + "PROGS/Łamigłówka/DISK1/instaluj.exe", QByteArray(1000, 'y'));
        form = std::make_unique<T_Form1>(settings.filePath("Zazava.cfg"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        // Nothing asks at the end of a test.
        form->document().setModified(false);
        form.reset();
    }

    // Shows folder in the file list and selects the entry of that name.
    void selectInFiles(const QString &folder, const QString &name)
    {
        form->Files->setDirectory(folder);
        for (int row = 0; row < form->Files->count(); ++row) {
            if (form->Files->model()->entry(row).caption == name)
                form->Files->selectRow(row);
        }
        ASSERT_EQ(QFileInfo(form->selectedFile()).fileName(), name);
    }

    void enterInBox(QComboBox *box, const QString &text = {})
    {
        if (!text.isNull())
            box->setEditText(text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    // The fixture opened afresh, NUMER 777 typed for its first program and
    // not saved yet.
    void openWithAnEdit()
    {
        form->document().setModified(false);
        TestSupport::writeFile(dataFile, Platform::toCp1250(QString::fromUtf8(kFixture)));
        form->LoadINI(dataFile);
        form->selectProgram(0);
        enterInBox(form->edtNumer, QStringLiteral("777"));
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &message : dialogs.messages)
            texts << message.text;
        return texts;
    }

    QTemporaryDir dir;
    QTemporaryDir settings;
    QString root;
    QString dataFile;
    TestSupport::RecordingDialogs dialogs;
    TestSupport::RecordingLauncher launcher;
    TestSupport::FakeVolumeSource volumes;
    std::unique_ptr<T_Form1> form;
};

} // namespace

TEST_F(ZazavaTest, EditingSessionWritesTheExpectedBytes)
{
    form->LoadINI(dataFile);
    ASSERT_EQ(form->lstNazwy->count(), 3);
    // The path as it is on disk: in capitals it would name another file.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zazava RV3 1.1 - ") + dataFile);
    EXPECT_EQ(form->edtNazwaKat->text(), QStringLiteral("Gry logiczne"));

    // Added from the file list; its File_ID.DIZ found in lower case.
    selectInFiles(root + "PROGS/Warcaby", "SETUP.EXE");
    form->DodajNowyClick();
    ASSERT_EQ(form->lstNazwy->count(), 4);
    EXPECT_EQ(form->lstNazwy->currentRow(), 3);
    EXPECT_EQ(form->edtKat_PRG->currentText(), QStringLiteral("PROGS\\Warcaby\\"));

    // Renamed in place.
    form->editNameInPlace(3);
    ASSERT_TRUE(form->InEdit2->isVisible());
    form->InEdit2->setText(QStringLiteral("Warcaby Mistrzów"));
    QTest::keyClick(form->InEdit2, Qt::Key_Return);
    EXPECT_FALSE(form->InEdit2->isVisible());
    EXPECT_EQ(form->lstNazwy->item(3)->text(), QStringLiteral("Warcaby Mistrzów"));

    // Deleted: the row before it is selected.
    form->selectProgram(2);
    form->UsunClick();
    EXPECT_EQ(form->lstNazwy->count(), 3);
    EXPECT_EQ(form->lstNazwy->currentRow(), 1);

    // Corrections mode refreshes the folder facts of the current program
    // and keeps the rest; then the DISK1 level goes.
    form->btnPopraw->setDown(true);
    selectInFiles(root + "PROGS/Łamigłówka/DISK1", "instaluj.exe");
    form->DodajNowyClick();
    EXPECT_EQ(form->lstNazwy->count(), 3);
    EXPECT_EQ(form->lstNazwy->item(1)->text(), QStringLiteral("Łamigłówki"));
    form->UsunDisk1Click();
    EXPECT_EQ(form->edtKat_PRG->currentText(), QStringLiteral("PROGS\\Łamigłówka\\"));
    enterInBox(form->edtKat_PRG);
    enterInBox(form->edtKat_KOPI);

    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(TestSupport::readFile(dataFile), Platform::toCp1250(QString::fromUtf8(kGolden)));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join("\n").toStdString();
}

// A file that fails to read leaves the previous one current, so a save
// cannot overwrite the file that failed.
TEST_F(ZazavaTest, SaveAfterAFailedOpenLeavesThatFileUnchanged)
{
    form->LoadINI(dataFile);
    const QString bad = root + "DANE/ZLY.RV3";
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TITLE=Zły\r\n");
        ASSERT_TRUE(file.resize(65 * 1024 * 1024)); // beyond what a data file may be
    }
    form->LoadINI(bad);
    ASSERT_EQ(messageTexts(), QStringList{DataFile::Messages::readError()});
    EXPECT_EQ(dialogs.messages.first().icon, Platform::MessageIcon::Error);
    EXPECT_EQ(form->document().fileName(), dataFile);
    EXPECT_EQ(form->lstNazwy->count(), 3);

    form->selectProgram(0);
    enterInBox(form->edtNumer, QStringLiteral("777"));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QFileInfo(bad).size(), 65 * 1024 * 1024);
    QFile check(bad);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.read(11), QByteArray("TITLE=Zły\r\n").left(11));
    EXPECT_TRUE(TestSupport::readFile(dataFile).contains("NUMER=777\r\n"));
}

TEST_F(ZazavaTest, CancelOnCloseKeepsTheWindowAndTheChanges)
{
    form->LoadINI(dataFile);
    form->selectProgram(1);
    enterInBox(form->edtInfo, QStringLiteral("Nowy autor"));
    ASSERT_TRUE(form->document().isModified());
    dialogs.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(form->close());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text, EditorMessages::saveChangesInFile(dataFile));
    EXPECT_EQ(dialogs.messages.first().buttons, Platform::MessageButtons::YesNoCancel);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_EQ(form->edtInfo->currentText(), QStringLiteral("Nowy autor"));
    EXPECT_EQ(TestSupport::readFile(dataFile), Platform::toCp1250(QString::fromUtf8(kFixture)));
}

// "Yes, save" that cannot write stops the open or the close that asked.
TEST_F(ZazavaTest, FailedSaveStopsTheOpenAndTheCloseThatAsked)
{
    const QString other = TestSupport::writeFile(root + "INNY/INNY.RV3", "TITLE=Inny\r\n");
    form->LoadINI(dataFile);
    form->selectProgram(0);
    enterInBox(form->edtInfo, QStringLiteral("zmiana"));
    QDir(root + "DANE").removeRecursively();

    dialogs.answers = {MessageAnswer::Yes};
    form->LoadINI(other);
    EXPECT_EQ(form->document().fileName(), dataFile);
    EXPECT_TRUE(form->document().isModified());
    ASSERT_EQ(dialogs.messages.size(), 2);
    // The system's reason in Polish follows the message.
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(DataFile::Messages::writeError(dataFile) + u'\n'));
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("Nie ma takiego pliku ani katalogu")))
        << dialogs.messages[1].text.toStdString();

    dialogs.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->document().isModified());
}

// Category texts set before any file is open are saved under a name the
// user gives, not written to an empty name.
TEST_F(ZazavaTest, CategoryNameWithoutAFileAsksForAName)
{
    dialogs.textAnswers = {QStringLiteral("Edukacja")};
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_EQ(form->edtNazwaKat->text(), QStringLiteral("Edukacja"));
    ASSERT_TRUE(form->document().isModified());

    dialogs.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(form->close()); // the name dialog was cancelled
    EXPECT_EQ(dialogs.dialogs.last(), QStringLiteral("save: Zapisz jako"));

    const QString named = root + "DANE/EDU";
    dialogs.pathAnswers = {named};
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(TestSupport::readFile(named + ".RV3"), QByteArray("TITLE=Edukacja\r\nDESC=\r\n\r\n"));
    EXPECT_EQ(form->document().fileName(), named + ".RV3");
}

TEST_F(ZazavaTest, DuplicateNameOpensTheRenameEditorOnTheProgramThatHasIt)
{
    TestSupport::writeFile(root + "PROGS/SZACHY ŻÓŁWIA/setup.exe", "s");
    form->LoadINI(dataFile);
    selectInFiles(root + "PROGS/SZACHY ŻÓŁWIA", "setup.exe");
    form->DodajNowyClick();
    EXPECT_EQ(messageTexts(), QStringList{EditorMessages::duplicateName()});
    EXPECT_EQ(form->lstNazwy->count(), 3);
    EXPECT_TRUE(form->InEdit2->isVisible());
    EXPECT_EQ(form->InEdit2->text(), QStringLiteral("Szachy Żółwia"));
    EXPECT_FALSE(form->mnuUsun->isEnabled());
    QTest::keyClick(form->InEdit2, Qt::Key_Escape);
    EXPECT_FALSE(form->document().isModified());
}

// The in-place editor writes to the row it was opened on, even when
// another row was selected meanwhile; a refused name keeps it open.
TEST_F(ZazavaTest, InPlaceEditorCommitsToItsOwnRow)
{
    form->LoadINI(dataFile);
    form->editNameInPlace(2);
    form->InEdit2->setText(QStringLiteral("ŁAMIGŁÓWKI"));
    QTest::keyClick(form->InEdit2, Qt::Key_Return);
    EXPECT_TRUE(form->InEdit2->isVisible());
    EXPECT_EQ(messageTexts(), QStringList{EditorMessages::duplicateName()});

    form->InEdit2->setText(QStringLiteral("Nowa nazwa"));
    form->document().setCurrent(0);
    QTest::keyClick(form->InEdit2, Qt::Key_Return);
    EXPECT_EQ(form->document().programs()[2].name, QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(form->document().programs()[0].name, QStringLiteral("Szachy Żółwia"));

    form->editDescriptionInPlace(1);
    form->InEdit1->setText(QStringLiteral("Nowy opis"));
    QTest::keyClick(form->InEdit1, Qt::Key_Return);
    EXPECT_EQ(form->document().programs()[1].opis, QStringLiteral("Nowy opis"));
    EXPECT_EQ(form->lstOpis->item(1)->text(), QStringLiteral("Nowy opis"));
}

// Enter stores the box's text in the current program, even when another
// program has the same text; choosing from the drop-down list selects.
TEST_F(ZazavaTest, FieldBoxesStoreOnEnterAndSelectFromTheirLists)
{
    form->LoadINI(dataFile);
    form->selectProgram(2);
    enterInBox(form->edtSystem, QStringLiteral("Windows 95"));
    EXPECT_EQ(form->document().current(), 2);
    EXPECT_EQ(form->document().programs()[2].system, QStringLiteral("Windows 95"));
    EXPECT_EQ(form->edtSystem->itemText(2), QStringLiteral("Windows 95"));
    EXPECT_TRUE(form->document().isModified());

    form->edtNumer->activated(1);
    EXPECT_EQ(form->document().current(), 1);
    EXPECT_EQ(form->lstNazwy->currentRow(), 1);
    EXPECT_EQ(form->lstOpis->currentRow(), 1);
    EXPECT_EQ(form->edtKat_KOPI->currentText(), QStringLiteral("Łamigłówki"));
}

// A program's name and fields are as long as whoever made the data file
// wanted: the lists and the boxes' lists show their bounded part, while
// the program keeps them whole and a box's edit takes the whole value.
TEST_F(ZazavaTest, LongNamesAndValuesShowBoundedLines)
{
    const QString name(100000, u'n');
    const QString setup = QStringLiteral("PROGS\\") + QString(20000, u's') + QStringLiteral(".exe");
    const QString data = TestSupport::writeFile(
        root + "DANE/DLUGIE.RV3",
        Platform::toCp1250(QStringLiteral("TITLE=Gry\r\nDESC=\r\n\r\n[%1]\r\nSETUP=%2\r\n").arg(name, setup)));
    form->LoadINI(data);
    ASSERT_EQ(form->lstNazwy->count(), 1);
    EXPECT_EQ(form->lstNazwy->item(0)->text(), name);
    const int bounded = form->lstNazwy->fontMetrics().horizontalAdvance(QString(Platform::MaxDisplayLength + 20, u'n'));
    EXPECT_LT(form->lstNazwy->visualItemRect(form->lstNazwy->item(0)).width(), bounded);
    const QAbstractItemModel &lines = *form->edtSetup->view()->model();
    EXPECT_EQ(lines.data(lines.index(0, 0)).toString(), Platform::boundedForDisplay(setup));
    EXPECT_EQ(form->edtSetup->currentText(), setup);
    EXPECT_EQ(form->document().programs()[0].setup, setup);
}

// The tree and the file list show the data file's drive: its root, the
// folders on the way to it and those below it; the tree stands at the data
// file's own folder.
TEST_F(ZazavaTest, TreeAndFileListShowTheDataFilesDrive)
{
    form->LoadINI(dataFile);
    const QString folder = QFileInfo(dataFile).absolutePath() + u'/';
    EXPECT_EQ(form->Dirs->GetSelectedDir(), folder);
    EXPECT_EQ(form->Files->directories(), QStringList{folder});
    const struct {
        QString path;
        bool shown;
    } cases[] = {
        {root + "PROGS/", true},
        {root, true},
        {QFileInfo(dir.path()).absolutePath() + u'/', true},
        {dir.path() + "x/", false},
        {QStringLiteral("/usr/"), false},
    };
    for (const auto &c : cases) {
        bool doAdd = true;
        form->Dirs->OnAddDir(form->Dirs, c.path, doAdd);
        EXPECT_EQ(doAdd, c.shown) << c.path.toStdString();
    }
}

// At the default window size the tree shows the whole names of a CD's
// program folders as deep as they lie in a CD folder in a user's home
// (/home/ania/Płyta CD/PROGRAMY/Gry logiczne/Warcaby).
TEST_F(ZazavaTest, TreeShowsWholeFolderNamesAtTheDefaultSize)
{
    const QString cd = root + "Płyta CD/";
    TestSupport::writeFile(cd + "AUTORUN.INF", "[autorun]\r\n");
    const QString data = TestSupport::writeFile(cd + "DANE/GRY.RV3", "TITLE=Gry\r\n");
    TestSupport::writeFile(cd + "PROGRAMY/Gry logiczne/Warcaby/setup.exe", "x");
    form->LoadINI(data);
    ASSERT_TRUE(form->Dirs->OpenPath(cd + "PROGRAMY/Gry logiczne/Warcaby/"));
    ASSERT_EQ(form->Dirs->GetSelectedDir(), cd + "PROGRAMY/Gry logiczne/Warcaby/");
    ASSERT_EQ(form->size(), QSize(640, 480));
    // What the visible nodes need: indentation, icon and name.
    const QAbstractItemView *tree = form->Dirs;
    EXPECT_LE(tree->sizeHintForColumn(0), tree->viewport()->width());
}

// The file list's commands put stored paths into the current program and
// the category; a file outside the drive root is refused with a message.
TEST_F(ZazavaTest, FileListCommandsStorePathsBelowTheDriveRootOnly)
{
    form->LoadINI(dataFile);
    form->selectProgram(2);
    selectInFiles(root + "PROGS/Warcaby", "file_id.diz");
    form->DodajJakoPole(&DataFile::Program::ambitny);
    form->DodajJakoPole(&DataFile::Program::opis);
    form->OpisKategoriClick();
    const DataFile::Program &program = form->document().programs()[2];
    EXPECT_EQ(program.ambitny, QStringLiteral("PROGS\\Warcaby\\file_id.diz"));
    EXPECT_EQ(program.opis, QStringLiteral("PROGS\\Warcaby\\file_id.diz"));
    EXPECT_EQ(form->lstOpis->item(2)->text(), program.opis);
    EXPECT_EQ(form->edtOpisKategorii->text(), QStringLiteral("PROGS\\Warcaby\\file_id.diz"));

    std::unique_ptr<QMenu> menu(form->buildFilesMenu());
    QStringList enabledSetups;
    for (QAction *action : menu->actions()) {
        if (action->menu() && action->text() == QStringLiteral("SETUP")) {
            for (QAction *setup : action->menu()->actions()) {
                if (setup->isEnabled())
                    enabledSetups << setup->text();
            }
        }
    }
    EXPECT_EQ(enabledSetups, QStringList{"setup.exe"}); // SETUP.EXE in any letter case

    QTemporaryDir outside;
    TestSupport::writeFile(outside.path() + "/Obcy/setup.exe", "o");
    selectInFiles(outside.path() + "/Obcy", "setup.exe");
    form->DodajNowyClick();
    form->DodajJakoPole(&DataFile::Program::zrzut);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("poza katalogiem głównym")));
    EXPECT_EQ(form->document().count(), 3);
    EXPECT_TRUE(form->document().programs()[2].zrzut.isEmpty());
}

// "Nowy" creates the chosen file empty, replacing what was there, and a
// close writes the window's settings.
TEST_F(ZazavaTest, NewFileAndSettingsAtClose)
{
    const QString fresh = TestSupport::writeFile(root + "DANE/NOWY.RV3", "TITLE=Stary\r\n");
    dialogs.pathAnswers = {fresh};
    form->NowyClick();
    EXPECT_EQ(form->document().fileName(), fresh);
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_EQ(form->lstNazwy->count(), 0);
    EXPECT_EQ(form->Dirs->GetSelectedDir(), root + "DANE/");

    form->mnuPasek->trigger();
    form->mnuOpcjonalne->trigger();
    EXPECT_TRUE(form->close());
    const ZazavaConfig saved = ZazavaConfig::read(settings.filePath("Zazava.cfg"));
    EXPECT_TRUE(saved.toolbar);
    EXPECT_TRUE(saved.optional);
    EXPECT_EQ(saved.width, form->width());
}

// Started, shown and closed with the splitters untouched, again and again,
// the window stores the pane widths it was given: the defaults (no file) and
// odd ones, in windows of several sizes.
TEST_F(ZazavaTest, PaneWidthsSurviveStartsAndClosesUntouched)
{
    struct Case {
        const char *cfg; // [Split] and [WINDOW] as stored, nothing for none
        int pion;
        int pion1;
    };
    const Case cases[] = {
        {"", 250, 199},
        {"[Split]\r\nPion=169\r\nPion_1=199\r\n", 169, 199},
        {"[Split]\r\nPion=210\r\nPion_1=246\r\n", 210, 246},
        {"[Split]\r\nPion=233\r\nPion_1=151\r\n[WINDOW]\r\nW=701\r\nH=433\r\n", 233, 151},
        {"[Split]\r\nPion=301\r\nPion_1=97\r\n[WINDOW]\r\nW=1003\r\nH=611\r\nOPCJONALNE=1\r\n", 301, 97},
    };
    const QString cfg = settings.filePath("Zazava.cfg");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cfg);
        QFile::remove(cfg);
        if (*c.cfg)
            TestSupport::writeFile(cfg, c.cfg);
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            T_Form1 window(cfg);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_EQ(window.splitPion->sizes().first(), c.pion);
            EXPECT_EQ(window.splitNazwy->sizes().first(), c.pion1);
            ASSERT_TRUE(window.close());
            const ZazavaConfig saved = ZazavaConfig::read(cfg);
            EXPECT_EQ(saved.pion, c.pion);
            EXPECT_EQ(saved.pion1, c.pion1);
        }
    }
}

// The optional fields need more room than a 640 pixels wide window leaves
// beside the left panel's 250: the panel gives way while the window is that
// narrow, but its width is what a dragged splitter made it.
TEST_F(ZazavaTest, PaneWidthsAreKeptThroughANarrowWindowAndStoredAsDragged)
{
    const QString cfg = settings.filePath("Zazava.cfg");
    TestSupport::writeFile(cfg, "[WINDOW]\r\nW=640\r\nH=480\r\nOPCJONALNE=1\r\n");
    {
        T_Form1 window(cfg);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_LT(window.splitPion->sizes().first(), 250);
        ASSERT_TRUE(window.close());
        EXPECT_EQ(ZazavaConfig::read(cfg).pion, 250);
    }
    T_Form1 window(cfg);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(1000, 600);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.splitPion->sizes().first() == 250; }));

    // Dragged 40 pixels to the left, then the name list 30 to the right.
    const auto drag = [](QSplitter *splitter, int by) {
        QSplitterHandle *handle = splitter->handle(1);
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(by, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(by, 0));
    };
    drag(window.splitPion, -40);
    drag(window.splitNazwy, 30);
    ASSERT_EQ(window.splitPion->sizes().first(), 210);
    ASSERT_EQ(window.splitNazwy->sizes().first(), 229);
    ASSERT_TRUE(window.close());
    const ZazavaConfig saved = ZazavaConfig::read(cfg);
    EXPECT_EQ(saved.pion, 210);
    EXPECT_EQ(saved.pion1, 229);
}

// Closed by its square while floating, the toolbar unticks its menu item,
// and a restart keeps it hidden.
TEST_F(ZazavaTest, ToolbarClosedByItsSquareUnticksItsItem)
{
    form->mnuPasek->trigger();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Pasek->setDockedTo(nullptr);
    ASSERT_TRUE(form->Pasek->isVisible());
    const QPoint square = FloatPlan::closeSquare(form->Pasek->size()).center();
    QTest::mousePress(form->Pasek, Qt::LeftButton, {}, square);
    QTest::mouseRelease(form->Pasek, Qt::LeftButton, {}, square);
    EXPECT_FALSE(form->Pasek->isVisible());
    EXPECT_FALSE(form->mnuPasek->isChecked());
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(ZazavaConfig::read(settings.filePath("Zazava.cfg")).toolbar);
    form = std::make_unique<T_Form1>(settings.filePath("Zazava.cfg"));
    EXPECT_FALSE(form->mnuPasek->isChecked());
    EXPECT_FALSE(form->Pasek->isVisibleSet());
}

TEST_F(ZazavaTest, ToolbarStandsInTheDockWithTheCategoryFields)
{
    // Hidden by default (Zazava.cfg PASEK 0): the dock takes no room.
    EXPECT_FALSE(form->Pasek->isVisibleSet());
    EXPECT_EQ(form->Doki->height(), 0);
    form->mnuPasek->trigger();
    EXPECT_EQ(form->Pasek->dockedTo(), form->Doki);
    EXPECT_EQ(form->Doki->height(), form->Pasek->height());
    EXPECT_EQ(form->btnNew->pos(), QPoint(11, 2 + (form->Pasek->height() - 4 - form->btnNew->height()) / 2));
    // The fields follow the buttons on the same row.
    EXPECT_GT(form->edtNazwaKat->x(), form->btnSkanuj->geometry().right());
    EXPECT_GT(form->edtOpisKategorii->x(), form->edtNazwaKat->geometry().right());
    EXPECT_EQ(form->edtNazwaKat->y() + form->edtNazwaKat->height() / 2, form->Pasek->height() / 2);

    form->LoadINI(dataFile);
    EXPECT_EQ(form->edtNazwaKat->text(), QStringLiteral("Gry logiczne"));
    // The switch stays down until pressed again; the scan opens its window.
    QTest::mouseClick(form->btnPopraw, Qt::LeftButton);
    EXPECT_TRUE(form->btnPopraw->down());
    QTest::mouseClick(form->btnPopraw, Qt::LeftButton);
    EXPECT_FALSE(form->btnPopraw->down());
    EXPECT_TRUE(form->btnSkanuj->isEnabled());
    // A button runs its command: "Zapisz" writes the file.
    QFile::remove(dataFile);
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(dataFile));
}

TEST_F(ZazavaTest, RecentDataFilesComeBackNewestFirstAfterARestart)
{
    QStringList files;
    for (const char *name : {"A.RV3", "B.RV3", "C.RV3"})
        files.append(TestSupport::writeFile(root + "DANE/" + name, kFixture));
    for (const QString &file : files)
        form->LoadINI(file);
    EXPECT_TRUE(form->close());
    form.reset();

    form = std::make_unique<T_Form1>(settings.filePath("Zazava.cfg"));
    EXPECT_EQ(form->MRU->files(), (QStringList{files.at(2), files.at(1), files.at(0)}));
    Platform::Registry registry;
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\ZELTRIN Software\\Dodorurav\\2.0\\Dane\\Historia"), false));
    QStringList names = registry.valueNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("F0"), QStringLiteral("F1"), QStringLiteral("F2")}));

    // The submenu stands in front of "Zapisz"; its entries open their files.
    QMenu *plik = form->menuBar()->actions().first()->menu();
    const QList<QAction *> items = plik->actions();
    const qsizetype save = items.indexOf(form->mnuZapisz);
    ASSERT_GE(save, 1);
    auto *submenu = qobject_cast<TMRUMenuItem *>(items.at(save - 1));
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->text(), QStringLiteral("Otwórz ponownie"));
    ASSERT_EQ(submenu->menu()->actions().size(), 3);
    submenu->menu()->actions().at(2)->trigger();
    EXPECT_EQ(form->document().fileName(), files.at(0));
    EXPECT_EQ(form->MRU->files().first(), files.at(0));
}

TEST_F(ZazavaTest, CommandsNeedingAFileWarnWithoutOne)
{
    selectInFiles(root + "PROGS/Warcaby", "SETUP.EXE");
    form->DodajNowyClick();
    form->NotatnikClick();
    EXPECT_EQ(messageTexts(), (QStringList{EditorMessages::noDataFile(), EditorMessages::noDataFile()}));
    EXPECT_TRUE(launcher.openedAsText.isEmpty());
    EXPECT_EQ(form->document().count(), 0);

    // Enter in a box with no program chosen stores nothing.
    enterInBox(form->edtInfo, QStringLiteral("nikt"));
    EXPECT_FALSE(form->document().isModified());
}

TEST_F(ZazavaTest, NotepadProgramIndexAndFileIdDiz)
{
    form->LoadINI(dataFile);
    QTest::keyClick(form.get(), Qt::Key_F4);
    EXPECT_EQ(launcher.openedAsText, QStringList{dataFile});

    const QString index = root + "spis.txt";
    dialogs.pathAnswers = {index};
    form->SpisClick(&DataFile::Program::numer, QStringLiteral(" - Spis numerów"));
    EXPECT_EQ(TestSupport::readFile(index),
              Platform::toCp1250(QStringLiteral("Szachy Żółwia - \r\nŁamigłówki - 123-456\r\nUsuwany - \r\n")));

    form->Files->setDirectory(root + "PROGS/Łamigłówka");
    form->UtworzDizClick();
    EXPECT_TRUE(QFileInfo::exists(root + "PROGS/Łamigłówka/File_ID.DIZ"));
    form->UtworzDizClick();
    EXPECT_EQ(messageTexts(), QStringList{EditorMessages::dizExists()});
    EXPECT_EQ(launcher.openedAsText.size(), 3);
}

// A name on the command line or chosen in "Otwórz" that leads nowhere, or
// to a menu project, a text or a picture, is refused by name: the data file open so far stays
// open, and the project keeps its bytes through the save that follows. A
// data file whose program is called as a project's section still opens.
TEST_F(ZazavaTest, AFileThatIsNotThereOrIsAProjectOpensNothing)
{
    const QString missing = root + "DANE/BRAK.RV3";
    const QString project = TestSupport::writeFile(
        root + "MENU.KLV", "[NAMES]\r\n1001=Gry\r\n[DATA]\r\n1001=DANE\\GRY.RV3\r\n[WINDOW]\r\nCOLOR=clBlack\r\n"
                           "[OBJECTS]\r\nINFO=1\r\n[LEFT]\r\nROZMIAR=10\r\nSYSTEM=20\r\n");
    const QByteArray projectBytes = TestSupport::readFile(project);
    struct Case {
        const char *name;
        QString file;
        bool byDialog;
        QString message;
    };
    const QString text = TestSupport::writeFile(root + "teksty/PLYTA.TXT", Platform::toCp1250(QStringLiteral("Płyta\r\n")));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = root + "TLO.BMP";
    ASSERT_TRUE(image.save(picture, "BMP"));
    const Case cases[] = {
        {"missing, command line", missing, false, EditorMessages::fileMissing(missing)},
        {"missing, Otwórz", missing, true, EditorMessages::fileMissing(missing)},
        {"a project, command line", project, false, EditorMessages::projectNotData(project)},
        {"a project, Otwórz", project, true, EditorMessages::projectNotData(project)},
        {"a text, Otwórz", text, true, EditorMessages::notDataFile(text)},
        {"a picture, command line", picture, false, EditorMessages::notDataFile(picture)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray fileBytes = TestSupport::readFile(c.file);
        form->LoadINI(dataFile);
        dialogs.messages.clear();
        if (c.byDialog) {
            dialogs.pathAnswers = {c.file};
            form->mnuOtworz->trigger();
        } else {
            form->LoadINI(c.file);
        }
        EXPECT_EQ(messageTexts(), QStringList{c.message});
        EXPECT_EQ(form->document().fileName(), dataFile);
        EXPECT_EQ(form->lstNazwy->count(), 3);
        form->selectProgram(0);
        enterInBox(form->edtNumer, QStringLiteral("1"));
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(TestSupport::readFile(project), projectBytes);
        if (c.file != missing) {
            EXPECT_EQ(TestSupport::readFile(c.file), fileBytes);
        }
    }

    const QString window = TestSupport::writeFile(
        root + "DANE/OKNA.RV3", "TITLE=Okna\r\nDESC=\r\n\r\n[WINDOW]\r\nSETUP=OKNA\\setup.exe\r\nKATALOG=OKNA\\\r\n");
    dialogs.messages.clear();
    form->LoadINI(window);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join("\n").toStdString();
    EXPECT_EQ(form->document().fileName(), window);
    ASSERT_EQ(form->lstNazwy->count(), 1);
    EXPECT_EQ(form->lstNazwy->item(0)->text(), QStringLiteral("WINDOW"));
}

// Another program changed the open file, put another in its place, or
// removed it and wrote it anew: Ctrl+S names the file and asks. "Nie"
// writes nothing and keeps the changes, so the closing question's "Tak"
// does not close as if saved; "Tak" writes, and the file is the editor's
// again.
TEST_F(ZazavaTest, ASaveAsksBeforeWritingOverAFileChangedSinceItWasRead)
{
    const QByteArray added = "[Nowy program]\r\nSETUP=NOWY\\setup.exe\r\nKATALOG=NOWY\\\r\n";
    const QByteArray theirs = Platform::toCp1250(QString::fromUtf8(kFixture)) + added;
    for (const TestSupport::OutsideChange &change : TestSupport::outsideChanges) {
        SCOPED_TRACE(change.name);
        TestSupport::writeFile(dataFile, Platform::toCp1250(QString::fromUtf8(kFixture)));
        form->LoadINI(dataFile);
        form->selectProgram(0);
        enterInBox(form->edtNumer, QStringLiteral("777"));
        change.apply(dataFile, added);
        ASSERT_EQ(TestSupport::readFile(dataFile), theirs);

        dialogs.messages.clear();
        dialogs.answers = {MessageAnswer::No};
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(messageTexts(), QStringList{Platform::changedSinceReadQuestion(dataFile)});
        EXPECT_EQ(dialogs.messages.value(0).buttons, Platform::MessageButtons::YesNo);
        EXPECT_EQ(TestSupport::readFile(dataFile), theirs);
        EXPECT_TRUE(form->document().isModified());

        // Closing: "Tak" to saving, "Nie" to writing over it.
        dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
        EXPECT_FALSE(form->close());
        EXPECT_EQ(TestSupport::readFile(dataFile), theirs);

        dialogs.answers = {MessageAnswer::Yes};
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(form->document().isModified());
        EXPECT_TRUE(TestSupport::readFile(dataFile).contains("NUMER=777\r\n"));

        dialogs.messages.clear();
        enterInBox(form->edtNumer, QStringLiteral("778"));
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join("\n").toStdString();
    }
}

// Ctrl+S asks by the file's bytes: the same bytes back in another file or
// at another time (a stick pulled and plugged in again, a copy put in
// place) write without a question; one letter changed within FAT's time
// step, size and time as they were, asks, and Enter keeps it.
TEST_F(ZazavaTest, ASaveAsksOnlyWhenTheBytesChanged)
{
    dialogs.pressedKey = TestSupport::RecordingDialogs::Key::Enter;
    for (const TestSupport::OutsideWrite &write : TestSupport::outsideWrites) {
        SCOPED_TRACE(write.name);
        openWithAnEdit();
        write.apply(dataFile);
        const QByteArray theirs = TestSupport::readFile(dataFile);

        dialogs.messages.clear();
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        if (write.changesBytes) {
            EXPECT_EQ(messageTexts(), QStringList{Platform::changedSinceReadQuestion(dataFile)});
            EXPECT_EQ(TestSupport::readFile(dataFile), theirs);
            EXPECT_TRUE(form->document().isModified());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join("\n").toStdString();
            EXPECT_TRUE(TestSupport::readFile(dataFile).contains("NUMER=777\r\n"));
            EXPECT_FALSE(form->document().isModified());
        }
    }
}

// "Zapisz jako" onto the open file, by the name it was opened under or
// through a link to it, checks as Ctrl+S does: another program's program
// added meanwhile is not written over without a question, and Enter at
// the question keeps it; "Tak" writes.
TEST_F(ZazavaTest, SaveAsOntoTheOpenFileAsksAsASaveDoes)
{
    const QString link = root + "DANE/LACZE.RV3";
    ASSERT_TRUE(QFile::link(dataFile, link));
    const QByteArray added = "[Nowy program]\r\nSETUP=NOWY\\setup.exe\r\nKATALOG=NOWY\\\r\n";
    for (const QString &name : {dataFile, link}) {
        SCOPED_TRACE(name.toStdString());
        openWithAnEdit();
        TestSupport::outsideChanges[0].apply(dataFile, added);
        const QByteArray theirs = TestSupport::readFile(dataFile);

        dialogs.messages.clear();
        dialogs.pressedKey = TestSupport::RecordingDialogs::Key::Enter;
        dialogs.pathAnswers = {name};
        form->ZapiszJakoClick();
        EXPECT_EQ(messageTexts(), QStringList{Platform::changedSinceReadQuestion(dataFile)});
        EXPECT_EQ(TestSupport::readFile(dataFile), theirs);
        EXPECT_TRUE(form->document().isModified());

        dialogs.pressedKey = TestSupport::RecordingDialogs::Key::None;
        dialogs.answers = {MessageAnswer::Yes};
        dialogs.pathAnswers = {name};
        form->ZapiszJakoClick();
        EXPECT_TRUE(TestSupport::readFile(dataFile).contains("NUMER=777\r\n"));
        EXPECT_EQ(form->document().fileName(), dataFile);
        EXPECT_FALSE(form->document().isModified());
    }
}

// The real question box at Ctrl+S over another program's change: Enter
// and Escape keep the file as the other program left it, Alt+T writes.
TEST_F(ZazavaTest, EnterAndEscapeKeepAFileAnotherProgramChangedAltTWrites)
{
    const QByteArray added = "[Nowy program]\r\nSETUP=NOWY\\setup.exe\r\nKATALOG=NOWY\\\r\n";
    for (const TestSupport::QuestionKey &row : TestSupport::changedFileKeys) {
        SCOPED_TRACE(row.name);
        openWithAnEdit();
        TestSupport::outsideChanges[0].apply(dataFile, added);
        const QByteArray theirs = TestSupport::readFile(dataFile);

        Platform::Dialogs::setInstance(nullptr);
        TestSupport::pressInNextMessageBox(row.key, row.modifiers);
        form->ZapiszClick();
        Platform::Dialogs::setInstance(&dialogs);
        EXPECT_EQ(TestSupport::readFile(dataFile) != theirs, row.writes);
        EXPECT_EQ(TestSupport::readFile(dataFile).contains("NUMER=777\r\n"), row.writes);
        EXPECT_EQ(form->document().isModified(), !row.writes);
    }
}

// A name typed without its extension: the save dialog asked about no file
// of it, so the file of the full name that is there is asked about before
// "Nowy", "Zapisz jako" or a program index replaces it, and Enter keeps it.
TEST_F(ZazavaTest, ANameWithoutItsExtensionAsksBeforeReplacingTheFileOfTheFullName)
{
    form->LoadINI(dataFile);
    const struct {
        const char *name;
        QString typed;
        std::function<void()> command;
    } rows[] = {
        {"Nowy", root + "DANE/INNE", [&] { form->NowyClick(); }},
        {"Zapisz jako", root + "DANE/INNE", [&] { form->ZapiszJakoClick(); }},
        {"a program index", root + "spis", [&] {
             form->SpisClick(&DataFile::Program::numer, QStringLiteral(" - Spis numerów"));
         }},
    };
    dialogs.pressedKey = TestSupport::RecordingDialogs::Key::Enter;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString existing = row.typed + (row.typed.endsWith("spis") ? ".txt" : ".RV3");
        TestSupport::writeFile(existing, "TITLE=Inne\r\n");
        dialogs.messages.clear();
        dialogs.pathAnswers = {row.typed};
        row.command();
        EXPECT_EQ(messageTexts(), QStringList{Platform::replaceFileQuestion(existing)});
        EXPECT_EQ(TestSupport::readFile(existing), "TITLE=Inne\r\n");
        EXPECT_EQ(form->document().fileName(), dataFile);
    }
}

// Two editor windows on one data file: the program one adds is not lost
// by the other's save without a question.
TEST_F(ZazavaTest, TwoWindowsOnOneFileAskBeforeDroppingEachOthersPrograms)
{
    QTemporaryDir otherSettings;
    T_Form1 second(otherSettings.filePath("Zazava.cfg"));
    form->LoadINI(dataFile);
    second.LoadINI(dataFile);

    selectInFiles(root + "PROGS/Warcaby", "SETUP.EXE");
    form->DodajNowyClick();
    ASSERT_EQ(form->lstNazwy->count(), 4);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray withWarcaby = TestSupport::readFile(dataFile);
    ASSERT_TRUE(withWarcaby.contains("[Warcaby]\r\n"));

    second.selectProgram(1);
    second.edtInfo->setEditText(QStringLiteral("Inny autor"));
    QTest::keyClick(second.edtInfo->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(second.document().isModified());
    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::No};
    second.ZapiszClick();
    EXPECT_EQ(messageTexts(), QStringList{Platform::changedSinceReadQuestion(dataFile)});
    EXPECT_EQ(TestSupport::readFile(dataFile), withWarcaby);
    second.document().setModified(false);
}
