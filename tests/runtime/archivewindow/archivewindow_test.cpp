// The archive window over the real unzip plug-in: the listing, a double
// click opening one entry, extraction through the folder dialog, Esc while
// the plug-in works and the conversion into a self-extracting program.

#include "testdoubles.h"
#include "testsupport.h"
#include "rarbuilder.h"
#include "zipbuilder.h"
#include "archive/archivewindow.h"
#include "archive/archivetexts.h"
#include "buttons/menubutton.h"
#include "dirtree/dirtree.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Records with every message what a progress bar shows behind it: its
// value, -1 while it is hidden.
class BarBehindMessages : public TestSupport::RecordingDialogs
{
public:
    // Runs for every message box the window raises: it records the bar's state first, then records
    // the message as the base class does.
    Platform::MessageAnswer message(QWidget *parent, const QString &text, const QString &caption,
                                    Platform::MessageButtons buttons, Platform::MessageIcon icon,
                                    std::optional<Platform::MessageAnswer> defaultAnswer) override
    {
        // The QPointer becomes null once the bar is destroyed, so a message after that records -1,
        // the same as a hidden bar.
        barBehind.append(bar && !bar->isHidden() ? bar->value() : -1);
        return RecordingDialogs::message(parent, text, caption, buttons, icon, defaultAnswer);
    }

    // A test sets this to the window's progress bar; while it is null, every message records -1.
    QPointer<QProgressBar> bar;
    QList<int> barBehind;
};

// Fixture: a program folder with links to the real unzip and unrar plug-ins and a copy of the
// self-extractor stub, plus a "cd" folder holding a three-entry SETUP.ZIP. The dialogs, launcher
// and volume doubles live as long as each test.
class ArchiveWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("program");
        QDir(dir.path()).mkpath("cd");
        ASSERT_TRUE(QFile::link(REAL_PLUGIN, dir.filePath("program/unzdll.dll")));
        ASSERT_TRUE(QFile::link(RAR_PLUGIN, dir.filePath("program/unrar.dll")));
        ASSERT_TRUE(QFile::copy(SFX_STUB, dir.filePath("program/zipsfx.bin")));
        // The entries are 3, 9 and 11 bytes long, the sizes the size column and the sort tests
        // read.
        archive = TestSupport::writeFile(
            dir.filePath("cd/SETUP.ZIP"),
            ZipBuilder::build({{"b.txt", "bee"},
                               {"sub/deep/a.txt", "deep text", 0, 20, 0, 0, 0x52216000},
                               {"C.TXT", "sea and sun"}}));
    }

    // Builds the window on the current archive, so a test that rewrites archive must do it before
    // calling this. "Tytuł CD" is the caption later expected on the window's messages.
    std::unique_ptr<TfrmZip> open(const QString &programDir = {})
    {
        auto window = std::make_unique<TfrmZip>(
            nullptr, ArchiveWindowSettings{archive, programDir.isEmpty() ? dir.filePath("program") : programDir,
                                           QStringLiteral("Tytuł CD")});
        return window;
    }

    // Row 0 is the header, so entries start at row 1; column 0 holds the names.
    QStringList names(TfrmZip &window) const
    {
        QStringList result;
        for (int row = 1; row < window.StringGrid1->RowCount(); ++row)
            result.append(window.StringGrid1->Cells(0, row));
        return result;
    }

    // Answers the extraction dialog once it shows.
    static void answerExtract(TfrmZip &window, const QString &folder, bool selected)
    {
        QTimer::singleShot(0, &window, [&window, folder, selected] {
            window.Extract->edtKatalog->setText(folder);
            window.Extract->RadioGroup3->button(selected ? 1 : 0)->setChecked(true);
            window.Extract->OKButClick(nullptr);
        });
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : dialogs.messages)
            texts.append(m.text);
        return texts;
    }

    QTemporaryDir dir;
    QString archive;
    BarBehindMessages dialogs;
    TestSupport::RecordingLauncher launcher;
    TestSupport::FakeVolumeSource volumes;
};

} // namespace

TEST_F(ArchiveWindowTest, ListsEntriesSortedByNameWithSizesAndDates)
{
    auto window = open();
    // The window's own title, not the CD caption.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Obsługa archiwów"));
    EXPECT_EQ(window->StringGrid1->Cells(3, 0), QStringLiteral("Data Czas"));
    // Names sort without regard to case (b.txt, C.TXT, then sub\deep\a.txt), and entry paths are
    // shown with backslashes.
    EXPECT_EQ(names(*window), (QStringList{"b.txt", "C.TXT", "sub\\deep\\a.txt"}));
    EXPECT_EQ(window->lblFileCount->text(), QStringLiteral("3"));
    EXPECT_EQ(window->ZipFName->text(), archive);
    // Row 3 is sub\deep\a.txt, and 9 is the byte length of "deep text".
    EXPECT_EQ(window->StringGrid1->Cells(2, 3), QStringLiteral("9"));
    EXPECT_EQ(window->StringGrid1->Cells(3, 3), QStringLiteral("01.01.2021  12:00"));
    EXPECT_EQ(window->StringGrid1->Cells(3, 1), QStringLiteral("01.01.2020  12:00"));
    // The first entry row is current once the window opens.
    EXPECT_EQ(window->StringGrid1->Row(), 1);
}

TEST_F(ArchiveWindowTest, EveryHeaderClickFlipsTheDirectionWhateverTheButton)
{
    auto window = open();
    window->show();
    // The header must be laid out on screen before section positions are valid places to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QHeaderView *header = window->StringGrid1->horizontalHeader();
    const auto click = [&](int col, Qt::MouseButton button) {
        QTest::mouseClick(header->viewport(), button, {},
                          QPoint(header->sectionViewportPosition(col) + 10, header->height() / 2));
    };
    // Column 2 is the size: b.txt 3, a.txt 9, C.TXT 11. Flipping from ascending gives 11, 9, 3,
    // which orders the rows C.TXT, sub\deep\a.txt, b.txt.
    click(2, Qt::LeftButton);
    // The first click flips the window's ascending start.
    EXPECT_EQ(names(*window), (QStringList{"C.TXT", "sub\\deep\\a.txt", "b.txt"}));
    // The second left click returns to ascending, so the smallest size, 3, comes first.
    click(2, Qt::LeftButton);
    EXPECT_EQ(window->StringGrid1->Cells(2, 1), QStringLiteral("3"));
    // A right click flips as well: the window's direction holds, not the
    // grid's own descending right click.
    click(2, Qt::RightButton);
    EXPECT_EQ(window->StringGrid1->Cells(2, 1), QStringLiteral("11"));
    click(2, Qt::RightButton);
    EXPECT_EQ(window->StringGrid1->Cells(2, 1), QStringLiteral("3"));
}

TEST_F(ArchiveWindowTest, DoubleClickOpensOnlyAnEntryReallyWritten)
{
    // The second entry's name climbs out of any folder it is written into.
    archive = TestSupport::writeFile(dir.filePath("cd/SETUP.ZIP"),
                                     ZipBuilder::build({{"sub/deep/a.txt", "deep text"}, {"../evil.txt", "evil"}}));
    auto window = open();
    struct Case {
        const char *name;
        bool onHeader;
        const char *entry;
        bool opens;
    } cases[] = {
        {"an entry in folders", false, "sub\\deep\\a.txt", true},
        {"a press on the header", true, "sub\\deep\\a.txt", false},
        {"a name leading out", false, "..\\evil.txt", false},
    };
    for (const Case &c : cases) {
        launcher.opened.clear();
        int row = 0;
        int col = 0;
        ASSERT_TRUE(window->StringGrid1->FindText(QString::fromUtf8(c.entry), col, row)) << c.name;
        window->StringGrid1->SelectCellAt(0, row);
        // The window checks the mouse-down row. Row 0 is the header, so the header case must not
        // open anything even though an entry is selected.
        window->StringGrid1->OnMouseDown(window->StringGrid1, Qt::LeftButton, 0, c.onHeader ? 0 : row);
        window->StringGrid1DblClick(window->StringGrid1);
        if (c.opens) {
            ASSERT_EQ(launcher.opened.size(), 1) << c.name;
            // The entry is written into the window's open folder with its subfolders and handed to
            // the launcher by its canonical path.
            EXPECT_EQ(launcher.opened[0], QDir(window->openFolder()).canonicalPath() + "/sub/deep/a.txt");
            EXPECT_EQ(TestSupport::readFile(launcher.opened[0]), "deep text");
            EXPECT_FALSE(launcher.opened[0].startsWith(dir.path())) << "a private folder, not the CD";
        } else {
            EXPECT_TRUE(launcher.opened.isEmpty()) << c.name;
        }
    }
    // Nothing was written one level above the open folder for the climbing name.
    EXPECT_FALSE(QFile::exists(QDir(window->openFolder()).filePath("../evil.txt")));

    // With the launcher set to fail, a real entry is double-clicked. Row 2 is sub\deep\a.txt,
    // because "..\\evil.txt" sorts first ('.' before 's').
    launcher.fail = true;
    window->StringGrid1->SelectCellAt(0, 2);
    window->StringGrid1->OnMouseDown(window->StringGrid1, Qt::LeftButton, 0, 2);
    window->StringGrid1DblClick(window->StringGrid1);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("Nie udało się uruchomić: ")));
    // The failure message carries the CD's caption from the window settings.
    EXPECT_EQ(dialogs.messages.last().caption, QStringLiteral("Tytuł CD"));
    // The open folder is removed by hand so that nothing is left behind.
    QDir(window->openFolder()).removeRecursively();
}

TEST_F(ArchiveWindowTest, ExtractionCountsWhatWasWrittenAndWantsASelection)
{
    auto window = open();
    const QString target = dir.filePath("out/new");

    // With no row selected, extracting the selection is refused before anything is written.
    window->StringGrid1->clearSelection();
    answerExtract(*window, target, true);
    window->ExtractButClick(nullptr);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Brak zaznaczonych plików!")});
    EXPECT_TRUE(QDir(target).isEmpty());

    dialogs.messages.clear();
    // Row 3 is sub\deep\a.txt, and its folders are made under the target.
    window->StringGrid1->SelectCellAt(0, 3);
    answerExtract(*window, target, true);
    window->ExtractButClick(nullptr);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Liczba plików rozpakowanych: 1")});
    EXPECT_EQ(TestSupport::readFile(target + "/sub/deep/a.txt"), "deep text");

    dialogs.messages.clear();
    // Button 0 extracts all three entries whatever the selection is.
    answerExtract(*window, target, false);
    window->ExtractButClick(nullptr);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Liczba plików rozpakowanych: 3")});
    EXPECT_EQ(TestSupport::readFile(target + "/C.TXT"), "sea and sun");
    // The bar is hidden again once the extraction ends.
    EXPECT_FALSE(window->ProgressBar1->isVisible());
}

// The buttons stay where they are while the progress bar shows and hides.
TEST_F(ArchiveWindowTest, TheButtonsStayPutWhenTheProgressBarShowsOrHides)
{
    auto window = open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Events are processed before each measurement, so any layout change caused by showing or
    // hiding the bar has already taken effect.
    const auto places = [&window] {
        QApplication::processEvents();
        QList<QRect> rects;
        for (const QWidget *button : {window->ExtractBut, window->ConvertBut, window->MenuButton1})
            rects.append(QRect(button->mapTo(window.get(), QPoint()), button->size()));
        return rects;
    };
    const QList<QRect> before = places();
    window->ProgressBar1->show();
    EXPECT_EQ(places(), before);
    window->ProgressBar1->hide();
    EXPECT_EQ(places(), before);
}

TEST_F(ArchiveWindowTest, AFolderThatCannotBeMadeKeepsTheDialogOpen)
{
    auto window = open();
    // A plain file stands where a folder of the path must be, so making "plainfile/below" fails.
    TestSupport::writeFile(dir.filePath("plainfile"), "x");
    window->Extract->show();
    window->Extract->edtKatalog->setText(dir.filePath("plainfile/below"));
    window->Extract->OKButClick(nullptr);
    // A folder that cannot be made keeps the dialog open and marks it as left without OK. The
    // message gives the path, then the reason after "\r".
    EXPECT_TRUE(window->Extract->isVisible());
    EXPECT_TRUE(window->Extract->LeftWithoutOk);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Nie udało się utworzyć katalogu: " + dir.filePath("plainfile/below")
                                            + QStringLiteral("\rCzęść ścieżki nie jest katalogiem"));
    // Closes the dialog so that it does not outlive the test.
    window->Extract->CancelButClick(nullptr);
}

TEST_F(ArchiveWindowTest, EscWhileThePlugInWorksStopsItAndKeepsTheWindow)
{
    // The slow plug-in keeps extraction running long enough for the timer to fire during it.
    auto window = open(SLOW_PLUGIN_DIR);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // After 150 ms, Esc and then a close request arrive while the plug-in is working: Esc stops
    // the extraction, and the close must not take the window away.
    QTimer::singleShot(150, window.get(), [&] {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        window->close();
    });
    answerExtract(*window, dir.filePath("out"), false);
    window->ExtractButClick(nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const QString count = dialogs.messages.last().text;
    // The window still reports how many files were written before the stop.
    ASSERT_TRUE(count.startsWith(ArchiveTexts::ExtractedCount));
    EXPECT_LT(count.mid(ArchiveTexts::ExtractedCount.size()).toInt(), 100);
    // Once extraction is over, Esc closes the window as usual.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ArchiveWindowTest, ConversionWritesTheProgramAtTheTypedPathAndKeepsTheArchive)
{
    // The archive's bytes before conversion, kept to show the conversion leaves it untouched.
    const QByteArray original = TestSupport::readFile(archive);
    struct Case {
        const char *name;
        QString program;
    } cases[] = {
        {"beside the archive", dir.filePath("cd/SETUP.exe")},
        {"another name elsewhere", dir.filePath("out/instaluj")},
    };
    QDir(dir.path()).mkpath("out");
    auto window = open();
    for (const Case &c : cases) {
        dialogs.messages.clear();
        // The SFX dialog is answered from a zero timer once ConvertButClick has shown it.
        QTimer::singleShot(0, window.get(), [&] {
            window->MakeSFX->edtSFXFileName->setText(c.program);
            window->MakeSFX->ExecButClick(nullptr);
        });
        window->ConvertButClick(nullptr);
        // There is exactly one message: the done text followed by the program's path.
        EXPECT_EQ(messageTexts(), QStringList{ArchiveTexts::ConvertDone + c.program}) << c.name;
        const QByteArray program = TestSupport::readFile(c.program);
        // The program must start with the stub's bytes.
        EXPECT_TRUE(program.startsWith(TestSupport::readFile(SFX_STUB))) << c.name;
        EXPECT_EQ(TestSupport::readFile(archive), original) << c.name;
        // After each conversion the tool still lists the original archive with its three entries.
        EXPECT_EQ(window->ZipTool1->ZipFilename(), archive) << c.name;
        EXPECT_EQ(window->ZipTool1->Count(), 3) << c.name;
    }
    // Only the first case writes into cd, next to the untouched archive.
    EXPECT_EQ(QDir(dir.filePath("cd")).entryList(QDir::Files, QDir::Name), (QStringList{"SETUP.ZIP", "SETUP.exe"}));

    dialogs.messages.clear();
    // The path lies in a folder that does not exist, so the write fails; the dialog is then
    // cancelled so that ConvertButClick returns.
    QTimer::singleShot(0, window.get(), [&] {
        window->MakeSFX->edtSFXFileName->setText(dir.filePath("missing/x.exe"));
        window->MakeSFX->ExecButClick(nullptr);
        window->MakeSFX->CancelButClick(nullptr);
    });
    window->ConvertButClick(nullptr);
    // The failure is reported once, with the copy-failed text.
    EXPECT_EQ(messageTexts(), QStringList{ArchiveTexts::CopyFailed});
}

TEST_F(ArchiveWindowTest, RarArchivesListExtractAndOpenTheirOwnEntries)
{
    // c.txt carries extra fields, among them the time that row 2 shows later.
    archive = TestSupport::writeFile(dir.filePath("cd/SETUP.rar"),
                                     RarBuilder::rar4({{"sub\\deep\\a.txt", "deep text"},
                                                       {"b.txt", "bee"},
                                                       {"c.txt", "sea", false, false, false, RarBuilder::NameForm::Utf8, 2,
                                                        0x20, 0x52216000}}));
    auto window = open();
    // Conversion into a self-extracting program is disabled for a RAR archive.
    EXPECT_FALSE(window->ConvertBut->isEnabled());
    EXPECT_EQ(names(*window), (QStringList{"b.txt", "c.txt", "sub\\deep\\a.txt"}));
    EXPECT_EQ(window->lblFileCount->text(), QStringLiteral("3"));
    EXPECT_EQ(window->StringGrid1->Cells(2, 1), QStringLiteral("3"));
    EXPECT_EQ(window->StringGrid1->Cells(3, 2), QStringLiteral("01.01.2021  12:00"));

    // After sorting, row 3 is sub\deep\a.txt.
    window->StringGrid1->SelectCellAt(0, 3);
    window->StringGrid1->OnMouseDown(window->StringGrid1, Qt::LeftButton, 0, 3);
    window->StringGrid1DblClick(window->StringGrid1);
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(TestSupport::readFile(launcher.opened[0]), "deep text");
    QDir(window->openFolder()).removeRecursively();

    // Two extractions in one window: the second writes only its own entry.
    const QString first = dir.filePath("first"), second = dir.filePath("second");
    answerExtract(*window, first, false);
    window->ExtractButClick(nullptr);
    // RAR counts carry the Polish word form that fits the number: "3 pliki.", "1 plik.", and "0
    // plików." in the failure test.
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Liczba plików rozpakowanych: 3 pliki."));
    EXPECT_EQ(TestSupport::readFile(first + "/c.txt"), "sea");
    window->StringGrid1->SelectCellAt(0, 1);
    answerExtract(*window, second, true);
    // The second extraction writes only b.txt (row 1), not the entries from the first run.
    window->ExtractButClick(nullptr);
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Liczba plików rozpakowanych: 1 plik."));
    EXPECT_EQ(QDir(second).entryList(QDir::Files), QStringList{"b.txt"});
}

TEST_F(ArchiveWindowTest, TheProposedFolderIsTheLastChosenElseHomeNeverTheDisc)
{
    // A folder chosen in one window is remembered by the next window, both for the proposed path
    // and for the folder tree.
    const QString chosen = dir.filePath("wybrany");
    {
        auto window = open();
        window->Extract->edtKatalog->setText(chosen);
        // OK creates the folder, which is why the later removeRecursively must succeed.
        window->Extract->OKButClick(nullptr);
    }
    {
        auto window = open();
        EXPECT_EQ(window->Extract->edtKatalog->text(), chosen);
        EXPECT_EQ(window->Extract->Dirs->InitialDirectory(), chosen);
    }
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    auto window = open();
    // Once the remembered folder is gone, the home folder is proposed, and never a path on the
    // disc.
    EXPECT_EQ(window->Extract->edtKatalog->text(), QDir::homePath());
    EXPECT_FALSE(window->Extract->edtKatalog->text().startsWith(dir.filePath("cd")));
}

// An extraction that writes less than asked is an error naming the folder
// and why, with the count of what was written, for both kinds: a folder on
// a read-only medium takes nothing, and a folder already standing where an
// entry's file should go takes all but that entry. The progress bar behind
// the message shows the files written (of the archive's 3), or is hidden.
TEST_F(ArchiveWindowTest, AnExtractionThatFailsIsAnErrorNamingTheFolderAndWhy)
{
    const QString zip = archive;
    // A RAR with the same three names, so that both formats meet the same blocked folder and
    // read-only mount.
    const QString rar = TestSupport::writeFile(
        dir.filePath("cd/SETUP.rar"), RarBuilder::rar4({{"sub\\deep\\a.txt", "deep text"}, {"b.txt", "bee"}, {"C.TXT", "sea"}}));
    const QString blocked = dir.filePath("blocked");
    // A folder named b.txt inside the blocked folder, standing where the entry b.txt's file would
    // go.
    QDir(blocked).mkpath("b.txt");
    const TestSupport::TestMount readOnly;
    // Mounting can fail without root; the read-only cases are then skipped rather than failed.
    const bool readOnlyMounted = readOnly.makeReadOnly();
    const struct {
        const char *name;
        QString archive;
        QString folder;
        QString text; // {folder}
        // What the bar showed when the message appeared: the zip path shows the count it wrote,
        // while the RAR path has the bar hidden.
        int barBehind;
    } cases[] = {
        {"zip, read-only", zip, readOnly.path(),
         "Nie udało się rozpakować plików do katalogu:\r{folder}\rNośnik jest tylko do odczytu\r"
         "Liczba plików rozpakowanych: 0",
         0},
        {"rar, read-only", rar, readOnly.path(),
         "Nie udało się rozpakować plików do katalogu:\r{folder}\rNośnik jest tylko do odczytu\r"
         "Liczba plików rozpakowanych: 0 plików.",
         -1},
        {"zip, one entry blocked", zip, blocked,
         "Nie wszystkie pliki udało się rozpakować do katalogu:\r{folder}\r"
         "b.txt: istnieje już folder o tej nazwie\rLiczba plików rozpakowanych: 2",
         2},
        {"rar, one entry blocked", rar, blocked,
         "Nie wszystkie pliki udało się rozpakować do katalogu:\r{folder}\rNie udało się utworzyć pliku\r"
         "Liczba plików rozpakowanych: 2 pliki.",
         -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder == readOnly.path() && !readOnlyMounted)
            continue; // a read-only mount needs root
        archive = c.archive;
        auto window = open();
        dialogs.messages.clear();
        dialogs.barBehind.clear();
        // Points the recorder at this window's bar before extracting, so the bar's state behind
        // the single message is recorded.
        dialogs.bar = window->ProgressBar1;
        answerExtract(*window, c.folder, false);
        window->ExtractButClick(nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1);
        // The folder placeholder is filled in with the case's folder before the texts are
        // compared.
        EXPECT_EQ(dialogs.messages[0].text, QString(c.text).replace("{folder}", c.folder));
        EXPECT_EQ(dialogs.barBehind, QList<int>{c.barBehind});
        EXPECT_TRUE(window->ProgressBar1->isHidden());
        EXPECT_EQ(dialogs.messages[0].icon, Platform::MessageIcon::Error);
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Tytuł CD"));
    }
    // "sea" is the RAR's C.TXT. The zip case before it wrote "sea and sun", so the RAR extraction
    // went on past the blocked b.txt and overwrote that file.
    EXPECT_EQ(TestSupport::readFile(blocked + "/C.TXT"), "sea");
    // The skip comes last, so the blocked cases are still checked when mounting is impossible.
    if (!readOnlyMounted)
        GTEST_SKIP() << "the read-only cases need root to mount";
}
