/*
 * Tests the music scan window over a temporary CD with four songs in three folders, two of them
 * named Rock, while the editor has GRY.RV3 open with its one program, Szachy. Each test first runs
 * searchAll, then selects rows and presses OK (klOKClick) or the full automaton
 * (klwFullAutoClick). sectionsOf reads back what was written, and the recording dialogs supply
 * queued answers and keep each message shown. The form owns the state the tests share and is built
 * in SetUp only after the CD files exist.
 */
#include "searchfixture.h"

#include <disksearch/searchmessages.h>
#include <disksearch/znajdz.h>
#include <filelist/filelistview.h>
#include <mainwindow/datmain.h>
#include <mainwindow/editormessages.h>
#include <mainwindow/zazavaconfig.h>
#include <musicscan/musicscan.h>
#include <datafile/datafile.h>
#include <paths.h>
#include <registry.h>
#include <systemerror.h>
#include <testdoubles.h>
#include <testsupport.h>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::MessageAnswer;

// Returns a data file's program names in file order, so a test can compare what a save wrote
// without caring about the other fields.
QStringList sectionsOf(const QString &file)
{
    const DataFile::ReadResult read = DataFile::read(file);
    QStringList names;
    for (const DataFile::Program &program : read.category.programs)
        names << program.name;
    return names;
}

// A CD with three music folders (two of them named alike) and the data
// file the editor has open.
class MusicScanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the registry the form writes in the temporary settings folder.
        Platform::Registry::setStorageFile(settings.filePath("registry.ini"));
        // The fake volume source lists one fixed drive at "/" and no other.
        volumes.list = {Platform::Volume{QStringLiteral("/"), {}, QStringLiteral("root"), Platform::VolumeKind::Fixed}};
        root = dir.path() + QStringLiteral("/cd/");
        TestSupport::writeFile(root + "AUTORUN.INF", "[autorun]\r\n");
        // The data file starts with the single program Szachy, which the tests later expect to
        // stay first.
        dataFile = TestSupport::writeFile(root + "DANE/GRY.RV3",
                                          "TITLE=Gry\r\nDESC=\r\n\r\n[Szachy]\r\nSETUP=PROGS\\setup.exe\r\n");
        // Four songs give the four rows searchAll expects by default: a and b in MUZYKA/Rock, c in
        // MUZYKA/Jazz and d in INNE/Rock.
        TestSupport::writeFile(root + "MUZYKA/Rock/a.mp3", QByteArray(1024, 'x'));
        TestSupport::writeFile(root + "MUZYKA/Rock/b.mp3", QByteArray(2048, 'x'));
        TestSupport::writeFile(root + "MUZYKA/Jazz/c.mp3", QByteArray(10, 'x'));
        TestSupport::writeFile(root + "INNE/Rock/d.mp3", QByteArray(10, 'x'));
        // The form reads and writes Zazava.cfg in the settings folder, and LoadINI makes GRY.RV3
        // its open document.
        form = std::make_unique<T_Form1>(settings.filePath("Zazava.cfg"));
        form->show();
        form->LoadINI(dataFile);
        // A raw pointer into the form, valid only until TearDown resets it.
        scan = form->frmMP3;
        // The folder that holds GRY.RV3, so a save named GRY.RV3 goes into the open file.
        out = root + QStringLiteral("DANE/");
    }

    void TearDown() override
    {
        // With the flag cleared, destroying the form asks no save question that would need a
        // queued answer.
        form->document().setModified(false);
        form.reset();
    }

    // A data file that could not be written is told as one, even when the
    // write failed because the file could not be read first.
    static void expectNotWritten(const QString &message, const QString &file)
    {
        // The path is matched in native separators, as the message shows it.
        EXPECT_TRUE(message.contains(QStringLiteral("Nie można zapisać \"%1\"").arg(QDir::toNativeSeparators(file))))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("odczyt"))) << message.toStdString();
    }

    // Starts at the CD root, writes into out, and waits for the search to finish. An ASSERT
    // failure here returns only from this helper, not from the test.
    void searchAll(int rows = 4)
    {
        scan->edtRozpocznij->setText(root);
        scan->edtKatRV3->setText(out);
        scan->klwZnajdz->click();
        ASSERT_TRUE(SearchFixture::waitForIdle(*scan));
        ASSERT_EQ(scan->listaMP3->count(), rows);
    }

    void selectRows(const QList<int> &rows)
    {
        // Clearing first makes the given rows the whole selection. A selection change can rename
        // the data file when auto naming is on.
        QItemSelectionModel *selection = scan->listaMP3->listView()->selectionModel();
        selection->clear();
        for (const int row : rows)
            selection->select(scan->listaMP3->model()->index(row, 0), QItemSelectionModel::Select);
    }

    QTemporaryDir dir;
    QTemporaryDir settings;
    QString root;
    QString dataFile;
    QString out;
    TestSupport::RecordingDialogs dialogs;
    TestSupport::RecordingLauncher launcher;
    TestSupport::FakeVolumeSource volumes;
    std::unique_ptr<T_Form1> form;
    T_frmMP3 *scan = nullptr;
};

TEST_F(MusicScanTest, StartsInTheProgramFolderAndWritesToTheUsersDataFolder)
{
    // Before any search the window starts in the program folder, writes to the user's data folder,
    // has a single blank as its name and offers the mp3 and vqf masks.
    EXPECT_EQ(QDir::fromNativeSeparators(scan->edtRozpocznij->text()), Platform::programDir());
    EXPECT_EQ(QDir::fromNativeSeparators(scan->edtKatRV3->text()), Platform::userDataDir());
    EXPECT_EQ(scan->edtRV3->text(), QStringLiteral(" "));
    EXPECT_EQ(scan->Combo->currentText(), QStringLiteral("*.mp3;*.vqf;"));
    // The full automaton stays disabled until a search has found rows.
    EXPECT_FALSE(scan->klwFullAuto->isEnabled());
    form->mnuSkanujMP3->trigger();
    EXPECT_TRUE(scan->isVisible());
    searchAll();
    EXPECT_TRUE(scan->klwFullAuto->isEnabled());

    // Its own mask lists stay its own: the disk search's in Zazava.cfg are
    // left as they are.
    form->frmZnajdz->Combo->addItem(QStringLiteral("*.exe"));
    // Closing the disk search stores its masks; closing the scan stores none of its own, so
    // "*.ogg" never reaches Zazava.cfg.
    form->frmZnajdz->close();
    scan->Combo->addItem(QStringLiteral("*.ogg"));
    scan->close();
    EXPECT_FALSE(scan->isVisible());
    EXPECT_EQ(ZazavaConfig::readFilters(settings.filePath("Zazava.cfg")), QStringList{"*.exe"});
}

// Each button's hint reads as two lines in its tool tip.
TEST_F(MusicScanTest, ButtonHintsShowTwoLines)
{
    const struct {
        QPushButton *button;
        QStringList lines;
    } hints[] = {
        {scan->klwAuto, {"Automatyczne ustalanie nazwy dla pliku", "- nazwa katalogu z plikami mp3"}},
        {scan->klOK, {"Zaznaczone pliki zostaną wpisane do pliku danych", "o nazwie widocznej obok"}},
        {scan->klwFullAuto, {"Cały proces generowania plików danych", "zostanie wykonany automatycznie"}},
    };
    // The tool tip is split on its newline and compared line by line with the two expected lines.
    for (const auto &hint : hints)
        EXPECT_EQ(hint.button->toolTip().split(u'\n'), hint.lines) << hint.button->text().toStdString();
}

TEST_F(MusicScanTest, SaveWritesTheSelectedRowsOfTwoFoldersIntoOneFile)
{
    searchAll();
    // The blank the name starts with is no name.
    scan->klOKClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text, SearchMessages::noDataFileName());

    // Auto names the file after the selected row's folder.
    scan->klwAuto->setChecked(true);
    selectRows({0});
    // Auto naming takes the folder of selected row 0, "MUZYKA/Rock", as the file name.
    EXPECT_EQ(scan->edtRV3->text(), QStringLiteral("Rock.rv3"));
    scan->edtRV3->setText(QStringLiteral("Zbiór.rv3"));
    selectRows({1, 3});
    // The name is typed again after the new selection because auto naming may have replaced it.
    scan->edtRV3->setText(QStringLiteral("Zbiór.rv3"));
    scan->klOKClick();
    // Still one message: this save added none.
    EXPECT_EQ(dialogs.messages.size(), 1);
    const QStringList sections = sectionsOf(out + "Zbiór.rv3");
    // Each song and each folder gets a program, so two rows from two folders give 2 × 2 = 4
    // sections. The row order decides which folders those are, so only one of Jazz or Rock is
    // required.
    EXPECT_EQ(sections.size(), 4) << sections.join(u',').toStdString();
    EXPECT_TRUE(sections.contains(QStringLiteral("Jazz")) || sections.contains(QStringLiteral("Rock")));
}

TEST_F(MusicScanTest, SaveIntoTheOpenModifiedDataFileAsksFirstAndReloads)
{
    searchAll();
    form->document().setTitle(QStringLiteral("Zmieniony"));
    ASSERT_TRUE(form->document().isModified());
    selectRows({0, 1, 2, 3});
    scan->edtRV3->setText(QStringLiteral("GRY.RV3"));

    // Cancel at the save-changes question stops the scan, and GRY.RV3 keeps only Szachy.
    dialogs.answers = {MessageAnswer::Cancel};
    scan->klOKClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text, EditorMessages::saveChanges());
    EXPECT_EQ(sectionsOf(dataFile), QStringList{"Szachy"});

    dialogs.answers = {MessageAnswer::Yes};
    scan->klOKClick();
    // The second folder named Rock would merge into the first one's program.
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages.last().text, SearchMessages::namesSkipped(1));
    EXPECT_FALSE(form->document().isModified());
    // The saved title survives the reload, and Szachy plus the added songs and folders make at
    // least 5 programs.
    EXPECT_EQ(form->document().category().title, QStringLiteral("Zmieniony"));
    EXPECT_GE(form->document().count(), 5);
    EXPECT_EQ(sectionsOf(dataFile).first(), QStringLiteral("Szachy"));
}

TEST_F(MusicScanTest, FullAutomatonWritesOneFilePerFolder)
{
    searchAll();
    scan->klwFullAutoClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // One information message names the output folder in native separators.
    EXPECT_EQ(dialogs.messages.first().text, SearchMessages::allDataFilesWritten(QDir::toNativeSeparators(out)));
    EXPECT_EQ(dialogs.messages.first().icon, Platform::MessageIcon::Information);
    // Two folders named Rock get two files.
    EXPECT_EQ(sectionsOf(out + "Jazz.rv3"), (QStringList{"c", "Jazz"}));
    const QStringList first = sectionsOf(out + "Rock.rv3");
    const QStringList second = sectionsOf(out + "Rock (2).rv3");
    // The Rock folders give 2 songs + 1 folder = 3 and 1 song + 1 folder = 2, so 5 in all. Which
    // folder gets "Rock (2).rv3" is not fixed.
    EXPECT_EQ(first.size() + second.size(), 5) << first.join(u',').toStdString() << " / "
                                                << second.join(u',').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Rock")) && second.contains(QStringLiteral("Rock")));
    // Each opens in the editor with its songs and its folder.
    form->LoadINI(out + "Jazz.rv3");
    ASSERT_EQ(form->document().count(), 2);
    // Stored paths are relative to the CD root with backslashes, and the folder program's katalog
    // ends in a backslash.
    EXPECT_EQ(form->document().programs().first().setup, QStringLiteral("MUZYKA\\Jazz\\c.mp3"));
    EXPECT_EQ(form->document().programs().last().katalog, QStringLiteral("MUZYKA\\Jazz\\"));
}

// A data file there in another letter case is the one written: on a CD the
// two names are one. The open one asks about its changes first.
TEST_F(MusicScanTest, ADataFileThereInAnotherLetterCaseIsTheOneWritten)
{
    searchAll();
    const QString jazz = TestSupport::writeFile(out + "JAZZ.RV3", "TITLE=Jazz\r\nDESC=\r\n\r\n");
    scan->klwFullAutoClick();
    // JAZZ.RV3 keeps its header and gains Jazz's song and folder; no separate Jazz.rv3 is created.
    EXPECT_EQ(DataFile::readHeader(jazz).title, QStringLiteral("Jazz"));
    EXPECT_EQ(sectionsOf(jazz), (QStringList{"c", "Jazz"}));

    form->document().setTitle(QStringLiteral("Zmieniony"));
    selectRows({0});
    scan->edtRV3->setText(QStringLiteral("gry.rv3"));
    dialogs.messages.clear();
    // "No" discards the edit, yet "gry.rv3" still writes into GRY.RV3: Szachy stays first and row
    // 0's song and folder follow it.
    dialogs.answers = {MessageAnswer::No};
    scan->klOKClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text, EditorMessages::saveChanges());
    EXPECT_EQ(sectionsOf(dataFile).first(), QStringLiteral("Szachy"));
    EXPECT_GE(sectionsOf(dataFile).size(), 3);
    // The listing shows no lower-case twin of either file.
    EXPECT_EQ(QDir(out).entryList({"*.rv3", "*.RV3"}, QDir::Files, QDir::Name),
              (QStringList{"GRY.RV3", "JAZZ.RV3", "Rock (2).rv3", "Rock.rv3"}));
}

TEST_F(MusicScanTest, FullAutomatonThatCannotWriteNamesTheFileAndClaimsNoSuccess)
{
    searchAll();
    // A folder of that name makes the write fail, so the error message must name it.
    QDir().mkpath(out + "Jazz.rv3"); // a folder where a data file should go
    scan->klwFullAutoClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().icon, Platform::MessageIcon::Error);
    expectNotWritten(dialogs.messages.first().text, out + "Jazz.rv3");

    dialogs.messages.clear();
    scan->edtKatRV3->setText(QStringLiteral("wzgledny/katalog"));
    scan->klwFullAutoClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    // A relative output folder is refused before anything is written.
    EXPECT_EQ(dialogs.messages.first().text, SearchMessages::dataFolderNotAbsolute("wzgledny/katalog"));

    dialogs.messages.clear();
    // The data file is a plain file, so a folder below it cannot be created.
    scan->edtKatRV3->setText(dataFile + "/pod");
    scan->klwFullAutoClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text,
              QStringLiteral("Nie można utworzyć katalogu:\n\"%1/pod\"\nCzęść ścieżki nie jest katalogiem").arg(dataFile));
}

// A folder whose data file cannot be written (its name and ".rv3" are
// longer than a name may be) does not keep the folders after it from
// theirs; the end names it with the system's reason.
TEST_F(MusicScanTest, FullAutomatonGoesOnPastAFolderThatFailsAndTellsIt)
{
    // 252 letters plus ".rv3" make 256, one past the usual 255-byte limit for a name, so the write
    // fails with ENAMETOOLONG while the folder itself can still exist.
    const QString longName(252, u'A');
    TestSupport::writeFile(root + "MUZYKA/" + longName + "/0.mp3", "x");
    // The extra song is a fifth row.
    searchAll(5);
    scan->klwFullAutoClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString text = dialogs.messages.first().text;
    EXPECT_EQ(dialogs.messages.first().icon, Platform::MessageIcon::Error);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(root + "MUZYKA/" + longName))) << text.toStdString();
    EXPECT_TRUE(text.contains(Platform::systemErrorText(ENAMETOOLONG))) << text.toStdString();
    expectNotWritten(text, out + longName + ".rv3");
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(out))) << text.toStdString();
    // The final message must not claim that every file was written, yet the other folders' files
    // are checked to be complete.
    EXPECT_FALSE(text.contains(SearchMessages::allDataFilesWritten(QString()).trimmed())) << text.toStdString();
    EXPECT_EQ(sectionsOf(out + "Jazz.rv3"), (QStringList{"c", "Jazz"}));
    EXPECT_EQ(sectionsOf(out + "Rock.rv3").size() + sectionsOf(out + "Rock (2).rv3").size(), 5);
}

} // namespace
