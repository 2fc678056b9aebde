/*
 * Tests the property editors' file pickers: how a chosen or typed path becomes a path relative to
 * the project drive, and what each editor then stores, redraws, records as an undo step or
 * refuses. PickedPaths is checked directly against a temporary drive that holds a symlink leading
 * out of it. The FilePickers fixture drives PropertyEditors through recording dialogs, whose
 * queued path answers and message answers play the user's part. Refusals are expected to show one
 * message and to leave the design, the undo steps and the modified flag untouched. Mask cases
 * check that a picture of more than 1 bit is converted only after Yes, with the original kept as
 * .OLD, and launcher cases check that outside editors receive the full path as one argument.
 */
#include "outside/outsidefixture.h"

#include <objects/designedits.h>
#include <designreading.h>
#include <surface/designobjects.h>
#include <propertyeditors/onebitmask.h>
#include <propertyeditors/pickedpaths.h>
#include <propertyeditors/propertyeditors.h>

#include <buttons/menubutton.h>
#include <datafile/datafile.h>
#include <menuobjects/imagewidget.h>
#include <shaper/controlshaper.h>
#include <shaper/maskbitmap.h>

#include <paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThread>

#include <unistd.h>

namespace {

// The exact text of the conversion question for a mask of more than 1 bit. Tests compare a message
// with it whole or by prefix, and one test uses equality with it to tell which case converted.
const QString kConvertQuestion = QStringLiteral(
    "Wybrana bitmapa nie jest w odpowiednim formacie - 1BIT!\n\nCzy chcesz przekonwertować ją do 1BIT?\n"
    "(wyjściowa bitmapa zostanie zachowana z rozszerzeniem .OLD)");

} // namespace

// fromChosenFile turns a dialog's full path into a backslash path relative to root, or returns an
// empty path with an error. fromTypedPath is expected to keep an accepted path exactly as it was
// typed.
TEST(PickedPaths, FilesOutsideTheDriveAreRefused)
{
    QTemporaryDir drive;
    QTemporaryDir elsewhere;
    // root ends with a slash. The sibling case, drive.path() + "x/TLO.BMP", starts with
    // drive.path() but not with root, and it is expected to be refused.
    const QString root = drive.path() + u'/';
    QDir().mkpath(drive.path() + QStringLiteral("/MENU"));
    TestSupport::writeFile(drive.path() + QStringLiteral("/MENU/TLO.BMP"), "x");
    TestSupport::writeFile(elsewhere.path() + QStringLiteral("/OBCY.BMP"), "x");
    // WYJSCIE lies inside the drive by name but points at the other temporary folder, so paths
    // through it resolve outside the drive. Both the chosen and the typed rows expect them
    // refused. symlink returns 0 on success.
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(),
                        QFile::encodeName(drive.path() + QStringLiteral("/WYJSCIE")).constData()),
              0);

    const struct {
        const char *name;
        QString chosen;
        QString stored; // empty: refused
    } chosen[] = {
        {"below the root", drive.path() + QStringLiteral("/MENU/TLO.BMP"), QStringLiteral("MENU\\TLO.BMP")},
        {"with dots on the way", drive.path() + QStringLiteral("/MENU/../MENU/TLO.BMP"), QStringLiteral("MENU\\TLO.BMP")},
        {"another folder", elsewhere.path() + QStringLiteral("/OBCY.BMP"), {}},
        {"a sibling whose name starts like the root", drive.path() + QStringLiteral("x/TLO.BMP"), {}},
        {"a link out of the root", drive.path() + QStringLiteral("/WYJSCIE/OBCY.BMP"), {}},
    };
    for (const auto &c : chosen) {
        SCOPED_TRACE(c.name);
        const PickedPaths::Stored stored = PickedPaths::fromChosenFile(root, c.chosen);
        EXPECT_EQ(stored.path, c.stored);
        // ok() must agree with whether a path was stored: true exactly when the expected stored
        // path is non-empty.
        EXPECT_EQ(stored.ok(), !c.stored.isEmpty());
        if (!stored.ok()) {
            // Every refusal has to name the chosen full path in its error text.
            EXPECT_TRUE(stored.error.contains(c.chosen));
        }
    }

    // Typed rows: a drive letter and a file that does not exist yet are both accepted. Dots are
    // allowed while they stay under the root, and any net climb above it is refused, even when it
    // comes after a descent, as in MENU\..\..\etc.
    const struct {
        const char *name;
        QString typed;
        bool accepted;
    } typed[] = {
        {"empty", {}, true},
        {"below the root", QStringLiteral("MENU\\TLO.BMP"), true},
        {"a file not there yet", QStringLiteral("MENU\\NOWY.BMP"), true},
        {"with a drive", QStringLiteral("D:\\MENU\\TLO.BMP"), true},
        {"dots that stay inside", QStringLiteral("MENU\\..\\MENU\\TLO.BMP"), true},
        {"dots that climb out", QStringLiteral("..\\OBCY.BMP"), false},
        {"dots that climb out later", QStringLiteral("MENU\\..\\..\\etc\\passwd"), false},
        {"a link out of the root", QStringLiteral("WYJSCIE\\OBCY.BMP"), false},
    };
    for (const auto &c : typed) {
        SCOPED_TRACE(c.name);
        const PickedPaths::Stored stored = PickedPaths::fromTypedPath(root, c.typed);
        EXPECT_EQ(stored.ok(), c.accepted);
        // An accepted path comes back unchanged, so "MENU\..\MENU\TLO.BMP" is not normalised. A
        // refused one comes back empty.
        EXPECT_EQ(stored.path, c.accepted ? c.typed : QString());
    }
}

// Each test starts from an empty project loaded as MENU/PROJEKT.KLV, with one key added and the
// key already in place before the test's own edits.
class FilePickers : public OutsideFixture
{
protected:
    void SetUp() override
    {
        OutsideFixture::SetUp();
        loadEmpty(QStringLiteral("MENU/PROJEKT.KLV"));
        // Later tests read this key's files under id 1001 while it is the current object.
        key = creators.DodajKlawisz();
        // Gives the editors the fixture's programs, which the launcher tests configure and then
        // watch.
        editors.setOutsidePrograms(&programs);
        // Loading and adding the key may leave undo steps and the modified flag set. Both are
        // cleared so that expectNothingChanged sees only what the test itself does.
        undo.steps.clear();
        context.ProjectModified = false;
    }

    // A 24-bit background: white, with a red block.
    void writeBackground(const QString &name)
    {
        // A 24-bit 30x20 picture, so the mask picker asks to convert it. The red block at (5,5),
        // 10x8, is the region the converted mask and the surface's outline are expected to match
        // exactly.
        QImage picture(30, 20, QImage::Format_RGB888);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(QRect(5, 5, 10, 8), Qt::red);
        // Makes the parent folder, so nested names such as obrazy/TLO.BMP can be saved.
        QDir().mkpath(QFileInfo(drivePath(name)).absolutePath());
        ASSERT_TRUE(picture.save(drivePath(name), "BMP"));
    }

    // The check after every refusal: no undo step recorded and the project not marked modified.
    void expectNothingChanged()
    {
        EXPECT_TRUE(undo.steps.isEmpty());
        EXPECT_FALSE(context.ProjectModified);
    }

    // creators and editors share the fixture's context, so an object the creators add is the one
    // the editors change once it is set as CurrentObject.
    DesignObjectCreators creators{context};
    PropertyEditors editors{context};
    TMenuButton *key = nullptr;
    // A folder outside the drive, the source of files that must be refused.
    QTemporaryDir elsewhere;
};

// The dialog answers with a full path under the drive. The editor returns it relative with
// backslashes, stores it as the key's glyph file, loads the glyph and records one undo step.
TEST_F(FilePickers, AChosenGlyphIsStoredRelativeToTheDrive)
{
    writePicture(QStringLiteral("obrazy/gry.bmp"), 16, 16, Qt::green);
    context.CurrentObject = key;
    dialogs.pathAnswers = {drivePath(QStringLiteral("obrazy/gry.bmp"))};

    EXPECT_EQ(editors.edtBitmapaButtonClick({}), QStringLiteral("obrazy\\gry.bmp"));
    EXPECT_EQ(DesignEdits::keyFile(context, 1001, DesignEdits::KeyFile::Glyph), u"obrazy\\gry.bmp");
    EXPECT_FALSE(key->glyph().isNull());
    EXPECT_EQ(undo.steps, QStringList{QStringLiteral("Zmiana bitmapy")});
}

// Valid settings are stored first, so each refusal can be shown to keep them. obcy.bmp is a byte
// copy of a good picture, so its only fault is where it lies.
TEST_F(FilePickers, AFileOutsideTheDriveOrAPictureThatDoesNotLoadChangesNothing)
{
    writeBackground(QStringLiteral("obrazy/tlo.bmp"));
    TestSupport::writeFile(drivePath(QStringLiteral("obrazy/zepsuty.bmp")), "BM not a picture");
    TestSupport::writeFile(elsewhere.path() + QStringLiteral("/obcy.bmp"),
                           TestSupport::readFile(drivePath(QStringLiteral("obrazy/tlo.bmp"))));
    DesignEdits::setSetting(context, QStringLiteral("Tlo"), QStringLiteral("obrazy\\tlo.bmp"));
    DesignEdits::setSetting(context, QStringLiteral("Maska"), QStringLiteral("obrazy\\tlo.bmp"));
    DesignEdits::setKeyFile(context, 1001, DesignEdits::KeyFile::Glyph, QStringLiteral("obrazy\\tlo.bmp"));
    const QStringList settingsBefore = DesignReading::settingLines(context.Design);
    const QStringList glyphsBefore = DesignReading::keyFileLines(context.Design, &ProjectFormat::DesignKey::glyphFile);
    const QString outside = elsewhere.path() + QStringLiteral("/obcy.bmp");
    const QString broken = drivePath(QStringLiteral("obrazy/zepsuty.bmp"));
    // The setup edits above may set the flag, so it is reset before any case runs.
    context.ProjectModified = false;

    // Each row names the current object, the commit to try, and the text the one message must
    // contain. For typed rows that text is only the file name at the end of the climbing path.
    const struct {
        const char *name;
        QWidget *current;
        std::function<bool()> commit;
        QString named; // the message names it
    } cases[] = {
        {"glyph outside", key, [&] { return bool(editors.edtBitmapaButtonClick({})); }, outside},
        {"background outside", surface().Image1, [&] { return bool(editors.edtBitmapaButtonClick({})); }, outside},
        {"mask outside", surface().Image1, [&] { return bool(editors.edtMaskaButtonClick({})); }, outside},
        {"data file outside", key, [&] { return bool(editors.edtDaneButtonClick({})); }, outside},
        {"glyph that does not load", key, [&] { return bool(editors.edtBitmapaButtonClick({})); }, broken},
        {"mask that does not load", surface().Image1, [&] { return bool(editors.edtMaskaButtonClick({})); }, broken},
        {"typed glyph out of the drive", key,
         [&] { return editors.edtBitmapaKeyDown(QStringLiteral("..\\..\\obcy.bmp")); }, QStringLiteral("obcy.bmp")},
        {"typed mask out of the drive", surface().Image1,
         [&] { return editors.edtMaskaKeyDown(QStringLiteral("obrazy\\..\\..\\x.bmp")); }, QStringLiteral("x.bmp")},
        {"tiling a picture that does not load", surface().Image1,
         [&] { return editors.edtTypUlozeniaClick(1, QStringLiteral("obrazy\\zepsuty.bmp")); }, QStringLiteral("zepsuty")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        // The dialog's answer is picked by the row's name: names with "outside" get the outside
        // file, all others the broken one. The typed and tiling rows pass their path directly.
        dialogs.pathAnswers = {QString(c.name).contains(QStringLiteral("outside")) ? outside : broken};
        context.CurrentObject = c.current;

        // Button clicks return an optional path; converted to bool, a refusal reads as false.
        EXPECT_FALSE(c.commit());

        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].text.contains(c.named)) << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(DesignReading::settingLines(context.Design), settingsBefore);
        EXPECT_EQ(DesignReading::keyFileLines(context.Design, &ProjectFormat::DesignKey::glyphFile), glyphsBefore);
        // No row may store a data file, the data-file row included, so that list stays empty
        // throughout.
        EXPECT_TRUE(DesignReading::keyFileLines(context.Design, &ProjectFormat::DesignKey::dataFile).isEmpty());
        expectNothingChanged();
    }
}

TEST_F(FilePickers, TilingAPictureOfNoWidthEndsWithAMessage)
{
    // A bitmap header that claims a width of 0.
    QByteArray header(54, '\0');
    // Only these bytes are set. Every other byte of the 54 stays zero, the width among them.
    header[0] = 'B';
    header[1] = 'M';
    header[10] = 54;
    header[14] = 40;
    header[22] = 10; // height
    header[26] = 1;
    header[28] = 24;
    TestSupport::writeFile(drivePath(QStringLiteral("obrazy/pusty.bmp")), header);
    // Both tiling items are tried, and each must end with one message and leave TILE short of "1".
    for (int item : {0, 1}) {
        dialogs.messages.clear();
        context.CurrentObject = surface().Image1;
        EXPECT_FALSE(editors.edtTypUlozeniaClick(item, QStringLiteral("obrazy\\pusty.bmp")));
        EXPECT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(context.Design.setting(QStringLiteral("TILE")) != u"1");
    }
    expectNothingChanged();
}

// Tiling with item 1 sets TILE to "1" and draws the picture. Pixel (9,9) lies beyond the picture's
// own 4x4 area, so it is blue only if the picture covers more than its own size. The upper-case
// path still finds the lower-case file.
TEST_F(FilePickers, TilingRecordsItsChoiceAndDrawsThePicture)
{
    writePicture(QStringLiteral("obrazy/kafel.bmp"), 4, 4, Qt::blue);
    context.CurrentObject = surface().Image1;
    EXPECT_TRUE(editors.edtTypUlozeniaClick(1, QStringLiteral("OBRAZY\\KAFEL.BMP")));
    EXPECT_EQ(context.Design.setting(QStringLiteral("TILE")), u"1");
    EXPECT_EQ(surface().Image1->canvas().pixelColor(9, 9), QColor(Qt::blue));
    EXPECT_TRUE(editors.edtTypUlozeniaClick(0, QStringLiteral("OBRAZY\\KAFEL.BMP")));
    EXPECT_EQ(context.Design.setting(QStringLiteral("TILE")), u"0");
}

// No, Cancel, and Yes with the Enter key must each leave TLO.BMP byte for byte as it was, with no
// .OLD and no mask setting. Only a plain Yes afterwards converts.
TEST_F(FilePickers, ATwentyFourBitMaskIsConvertedOnlyOnYes)
{
    writeBackground(QStringLiteral("obrazy/TLO.BMP"));
    const QByteArray original = readBytes(QStringLiteral("obrazy/TLO.BMP"));
    context.CurrentObject = surface().Image1;
    using Key = TestSupport::RecordingDialogs::Key;
    const struct {
        Platform::MessageAnswer answer;
        Key key;
    } answers[] = {{Platform::MessageAnswer::No, Key::None},
                   {Platform::MessageAnswer::Cancel, Key::None},
                   {Platform::MessageAnswer::Yes, Key::Enter}}; // the key, not the answer, says
    for (const auto &answer : answers) {
        dialogs.pathAnswers = {drivePath(QStringLiteral("obrazy/TLO.BMP"))};
        dialogs.answers = {answer.answer};
        dialogs.pressedKey = answer.key;
        EXPECT_EQ(editors.edtMaskaButtonClick({}), std::nullopt);
        // Resets the pressed key and the answers so they cannot carry into the next row or into
        // the plain Yes below.
        dialogs.pressedKey = Key::None;
        dialogs.answers.clear();
        EXPECT_EQ(readBytes(QStringLiteral("obrazy/TLO.BMP")), original);
        EXPECT_FALSE(QFile::exists(drivePath(QStringLiteral("obrazy/TLO.OLD"))));
        EXPECT_TRUE(context.Design.setting(QStringLiteral("Maska")).isEmpty());
    }
    expectNothingChanged();

    dialogs.messages.clear();
    dialogs.pathAnswers = {drivePath(QStringLiteral("obrazy/TLO.BMP"))};
    dialogs.answers = {Platform::MessageAnswer::Yes};
    // With a plain Yes the picture is converted in place, and the picker returns its relative
    // path.
    EXPECT_EQ(editors.edtMaskaButtonClick({}), QStringLiteral("obrazy\\TLO.BMP"));

    ASSERT_EQ(dialogs.messages.size(), 1);
    // The question is checked in full: its text, caption, Yes/No/Cancel buttons and warning icon.
    EXPECT_EQ(dialogs.messages[0].text, kConvertQuestion);
    EXPECT_EQ(dialogs.messages[0].caption, u"Dodorurav 2.1");
    EXPECT_EQ(dialogs.messages[0].buttons, Platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(dialogs.messages[0].icon, Platform::MessageIcon::Warning);
    // The original 24-bit bytes are kept as .OLD.
    EXPECT_EQ(readBytes(QStringLiteral("obrazy/TLO.OLD")), original);
    const QByteArray mask = readBytes(QStringLiteral("obrazy/TLO.BMP"));
    // XOR of two regions is empty only when they are equal, so the mask's region must be exactly
    // the red block.
    const std::optional<MaskHeader> header = readMaskHeader(mask);
    ASSERT_TRUE(header);
    EXPECT_TRUE((maskRegion(mask, *header) ^ QRegion(5, 5, 10, 8)).isEmpty());
    EXPECT_EQ(context.Design.setting(QStringLiteral("Maska")), u"obrazy\\TLO.BMP");
    EXPECT_EQ(undo.steps, QStringList{QStringLiteral("Zmiana maski okna")});
    // The surface takes the outline at once: the mask's black is the window.
    EXPECT_TRUE(surface().MASKA->shapeActive());
    EXPECT_TRUE((surface().mask() ^ QRegion(5, 5, 10, 8)).isEmpty());

    // The mask is 1 bit now: chosen again, it is taken as it is.
    dialogs.messages.clear();
    dialogs.pathAnswers = {drivePath(QStringLiteral("obrazy/TLO.BMP"))};
    EXPECT_EQ(editors.edtMaskaButtonClick({}), QStringLiteral("obrazy\\TLO.BMP"));
    // A 1-bit file brings no question, TLO.BMP is left as written, and the .OLD from the first
    // conversion stays.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(readBytes(QStringLiteral("obrazy/TLO.BMP")), mask);
    EXPECT_EQ(readBytes(QStringLiteral("obrazy/TLO.OLD")), original);

    // No mask: the plain window again.
    EXPECT_TRUE(editors.edtMaskaKeyDown({}));
    EXPECT_FALSE(surface().MASKA->shapeActive());
    EXPECT_TRUE(surface().mask().isEmpty());
}

// A mask typed into its field is taken as the dialog takes the same file:
// a picture of more than 1 bit only on "Tak" to the conversion, which keeps
// the original as .OLD; a file that does not load not at all. Whatever is
// not taken leaves the project's mask, and the surface's outline, as they
// were.
TEST_F(FilePickers, ATypedMaskIsTakenAsTheDialogTakesTheSameFile)
{
    // STARA.BMP is already 1 bit, with a black 6x6 square at (2,2). Each row first sets it as the
    // mask, so staraOutline is the outline left by every refused row. oneBit's black 4x4 at
    // (20,10) is the expected outline of the "1 bit" row.
    QImage old(30, 20, QImage::Format_RGB32);
    old.fill(Qt::white);
    QPainter(&old).fillRect(QRect(2, 2, 6, 6), Qt::black);
    TestSupport::writeFile(drivePath(QStringLiteral("obrazy/STARA.BMP")), OneBitMask::write(old));
    QImage oneBit(30, 20, QImage::Format_RGB32);
    oneBit.fill(Qt::white);
    QPainter(&oneBit).fillRect(QRect(20, 10, 4, 4), Qt::black);
    const QString stara = QStringLiteral("obrazy\\STARA.BMP");
    const QRegion staraOutline(2, 2, 6, 6);
    const QRegion tloOutline(5, 5, 10, 8);
    const QString notLoaded = QStringLiteral("Nie można wczytać bitmapy");
    // Every row runs twice: once typed into the field and once answered through the dialog.
    enum Road { Typed, Dialog };
    const struct {
        const char *name;
        QString file;
        Platform::MessageAnswer answer;
        bool taken;
        QString message; // the one message shown, its start
        QRegion outline;
    } cases[] = {
        {"24 bits, Nie", QStringLiteral("obrazy\\TLO.BMP"), Platform::MessageAnswer::No, false, kConvertQuestion,
         staraOutline},
        {"24 bits, Anuluj", QStringLiteral("obrazy\\TLO.BMP"), Platform::MessageAnswer::Cancel, false,
         kConvertQuestion, staraOutline},
        {"24 bits, Tak", QStringLiteral("obrazy\\TLO.BMP"), Platform::MessageAnswer::Yes, true, kConvertQuestion,
         tloOutline},
        {"1 bit", QStringLiteral("obrazy\\JEDEN.BMP"), Platform::MessageAnswer::No, true, {},
         QRegion(20, 10, 4, 4)},
        {"not there", QStringLiteral("obrazy\\BRAK.BMP"), Platform::MessageAnswer::Yes, false, notLoaded,
         staraOutline},
        {"no picture", QStringLiteral("obrazy\\ZEPSUTA.BMP"), Platform::MessageAnswer::Yes, false, notLoaded,
         staraOutline},
    };
    context.CurrentObject = surface().Image1;
    for (const Road road : {Typed, Dialog}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(road == Typed ? "typed, " : "the dialog, ") + c.name);
            // The files are written again for each row, because the accepted Tak row overwrites
            // TLO.BMP with 1 bit and creates TLO.OLD. Without this, later rows would meet a 1-bit
            // TLO and an existing .OLD.
            writeBackground(QStringLiteral("obrazy/TLO.BMP"));
            QFile::remove(drivePath(QStringLiteral("obrazy/TLO.OLD")));
            TestSupport::writeFile(drivePath(QStringLiteral("obrazy/JEDEN.BMP")), OneBitMask::write(oneBit));
            TestSupport::writeFile(drivePath(QStringLiteral("obrazy/ZEPSUTA.BMP")), "BM not a picture");
            // The row's full path serves as the dialog's answer and as the file whose bytes are
            // compared before and after.
            const QString file = Platform::resolveDocumentPath(context.DriveRoot, c.file);
            const QByteArray before = TestSupport::readFile(file);
            // Puts STARA in place as the mask, then clears the undo steps, the flag and the
            // messages that commit left, so only the row's own effects are checked.
            ASSERT_TRUE(editors.edtMaskaKeyDown(stara));
            undo.steps.clear();
            context.ProjectModified = false;
            dialogs.messages.clear();
            // One answer is queued for each row. Rows that ask no question leave it unused.
            dialogs.answers = {c.answer};

            bool taken = false;
            if (road == Typed) {
                taken = editors.edtMaskaKeyDown(c.file);
            } else {
                dialogs.pathAnswers = {file};
                // The dialog route counts as taken when the picker returns a path.
                taken = editors.edtMaskaButtonClick({}).has_value();
            }

            EXPECT_EQ(taken, c.taken);
            // A row with a message expects exactly one; a row without one expects none.
            ASSERT_EQ(dialogs.messages.size(), c.message.isEmpty() ? 0 : 1);
            if (!c.message.isEmpty()) {
                EXPECT_TRUE(dialogs.messages[0].text.startsWith(c.message)) << dialogs.messages[0].text.toStdString();
            }
            EXPECT_EQ(context.Design.setting(QStringLiteral("Maska")), c.taken ? c.file : stara);
            EXPECT_EQ(context.ProjectModified, c.taken);
            EXPECT_EQ(undo.steps, c.taken ? QStringList{QStringLiteral("Zmiana maski okna")} : QStringList());
            // Only the Tak row converts: it is taken and its message is the conversion question.
            // Exactly then TLO.OLD exists, and in every other row the file stays byte for byte the
            // same.
            const bool converted = c.taken && c.message == kConvertQuestion;
            EXPECT_EQ(QFileInfo::exists(drivePath(QStringLiteral("obrazy/TLO.OLD"))), converted);
            if (!converted) {
                EXPECT_EQ(TestSupport::readFile(file), before);
            }
            // The outline stays active in every row; refused rows keep STARA's.
            EXPECT_TRUE(surface().MASKA->shapeActive());
            EXPECT_TRUE((surface().mask() ^ c.outline).isEmpty());
        }
    }
}

// A TLO.OLD with other content is already there. After Yes, both files must stay as they were, and
// a second message, after the question, must name the .OLD path.
TEST_F(FilePickers, AConversionThatCannotKeepTheOriginalChangesNeitherFile)
{
    writeBackground(QStringLiteral("obrazy/TLO.BMP"));
    TestSupport::writeFile(drivePath(QStringLiteral("obrazy/TLO.OLD")), "older");
    const QByteArray original = readBytes(QStringLiteral("obrazy/TLO.BMP"));
    context.CurrentObject = surface().Image1;
    dialogs.pathAnswers = {drivePath(QStringLiteral("obrazy/TLO.BMP"))};
    dialogs.answers = {Platform::MessageAnswer::Yes};

    EXPECT_EQ(editors.edtMaskaButtonClick({}), std::nullopt);

    EXPECT_EQ(readBytes(QStringLiteral("obrazy/TLO.BMP")), original);
    EXPECT_EQ(readBytes(QStringLiteral("obrazy/TLO.OLD")), QByteArray("older"));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].text.contains(drivePath(QStringLiteral("obrazy/TLO.OLD"))));
    EXPECT_TRUE(context.Design.setting(QStringLiteral("Maska")).isEmpty());
    expectNothingChanged();
}

// The dialog accepts a data file that does not exist yet and keeps the extension's case. NextINI
// stores the project file as the key's next window. Three undo steps follow, one per change.
TEST_F(FilePickers, DataFilesOfACategoryKeyFromTheDialogOrTyped)
{
    writeText(QStringLiteral("dane/gry.rv3"), QStringLiteral("TITLE=Gry\n"));
    context.CurrentObject = key;
    DesignEdits::setKeyFile(context, 1001, DesignEdits::KeyFile::Data, QStringLiteral("dane\\stare.rv3"));

    dialogs.pathAnswers = {drivePath(QStringLiteral("dane/gry.rv3"))};
    // The argument is the field's current text; the return value is what the field shows
    // afterwards.
    EXPECT_EQ(editors.edtDaneButtonClick(QStringLiteral("dane\\stare.rv3")), QStringLiteral("dane\\gry.rv3"));
    EXPECT_EQ(DesignEdits::keyFile(context, 1001, DesignEdits::KeyFile::Data), u"dane\\gry.rv3");
    // The dialog takes a name that does not exist yet.
    dialogs.pathAnswers = {drivePath(QStringLiteral("dane/nowe.RV3"))};
    EXPECT_EQ(editors.edtDaneButtonClick({}), QStringLiteral("dane\\nowe.RV3"));

    dialogs.pathAnswers = {drivePath(QStringLiteral("MENU/PROJEKT.KLV"))};
    EXPECT_EQ(editors.edtNextINIButtonClick({}), QStringLiteral("MENU\\PROJEKT.KLV"));
    EXPECT_EQ(DesignEdits::keyFile(context, 1001, DesignEdits::KeyFile::NextWindow), u"MENU\\PROJEKT.KLV");
    EXPECT_EQ(undo.steps, (QStringList{QStringLiteral("Zmiana pliku danych"), QStringLiteral("Zmiana pliku danych"),
                                       QStringLiteral("Zmiana drugiego okna")}));

    // Only category keys have data files.
    undo.steps.clear();
    // The start key is read under id 10001. Neither the dialog nor a typed path gives it a data
    // file, and no undo step is recorded.
    context.CurrentObject = creators.DodajKlawisz_Start();
    dialogs.pathAnswers = {drivePath(QStringLiteral("dane/gry.rv3"))};
    EXPECT_EQ(editors.edtDaneButtonClick({}), std::nullopt);
    EXPECT_EQ(editors.edtDaneKeyDown(QStringLiteral("dane\\gry.rv3")), std::nullopt);
    EXPECT_TRUE(DesignEdits::keyFile(context, 10001, DesignEdits::KeyFile::Data).isEmpty());
    EXPECT_TRUE(undo.steps.isEmpty());
}

// Enter commits the typed path, never drops it: one inside the CD folder is
// kept even before its file exists; one the project cannot store is refused
// with the message and the field shows the stored value again.
TEST_F(FilePickers, ATypedDataFileIsKeptOrRefusedNeverDropped)
{
    // Rows run in order and depend on it: the two refused rows expect the value the absolute-path
    // row stored before them. Surrounding spaces are trimmed, and an absolute path inside the
    // drive becomes relative with backslashes. The empty row clears the data file without any
    // message.
    context.CurrentObject = key;
    const QString refusal = QStringLiteral("Plik leży poza dyskiem projektu");
    const struct {
        QString typed;
        QString shown;  // what the field shows afterwards
        QString stored; // the key's data file afterwards
        bool refused;
    } cases[] = {
        {QStringLiteral("Dane\\Gry nowe.RV3"), QStringLiteral("Dane\\Gry nowe.RV3"), QStringLiteral("Dane\\Gry nowe.RV3"), false},
        {QStringLiteral("  dane\\x.rv3 "), QStringLiteral("dane\\x.rv3"), QStringLiteral("dane\\x.rv3"), false},
        {drivePath(QStringLiteral("Dane/abs.RV3")), QStringLiteral("Dane\\abs.RV3"), QStringLiteral("Dane\\abs.RV3"), false},
        {QStringLiteral("..\\..\\etc\\x.RV3"), QStringLiteral("Dane\\abs.RV3"), QStringLiteral("Dane\\abs.RV3"), true},
        {QStringLiteral("/etc/x.RV3"), QStringLiteral("Dane\\abs.RV3"), QStringLiteral("Dane\\abs.RV3"), true},
        {QString(), QString(), QString(), false},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        EXPECT_EQ(editors.edtDaneKeyDown(c.typed), c.shown) << c.typed.toStdString();
        EXPECT_EQ(DesignEdits::keyFile(context, 1001, DesignEdits::KeyFile::Data), c.stored) << c.typed.toStdString();
        ASSERT_EQ(dialogs.messages.size(), c.refused ? 1 : 0) << c.typed.toStdString();
        if (c.refused) {
            EXPECT_TRUE(dialogs.messages[0].text.startsWith(refusal));
        }
    }
}

// RV3 on a data file that does not exist yet offers to make it, titled with
// the key's caption, and opens the editor on it.
TEST_F(FilePickers, TheDataEditorButtonMakesAMissingDataFile)
{
    // After No, no file is made and nothing starts. After Yes, the file is written titled with the
    // key's caption, stored as the key's data file, and opened with its full path as the only
    // argument.
    TestSupport::RecordingLauncher launcher;
    const QString dataEditor = standIn(drivePath(QStringLiteral("tools/zazava")));
    // The ZAZAVA_RV3 entry under [PLIKI] names the program that klwRV3Click starts.
    configure(QStringLiteral("[PLIKI]\nZAZAVA_RV3=%1\n").arg(dataEditor));
    context.CurrentObject = key;
    key->setCaption(QStringLiteral("Gry łamigłówki"));

    dialogs.answers = {Platform::MessageAnswer::No};
    EXPECT_FALSE(editors.klwRV3Click(QStringLiteral("Dane\\gry.RV3")));
    EXPECT_FALSE(QFile::exists(drivePath(QStringLiteral("Dane/gry.RV3"))));
    EXPECT_TRUE(launcher.started.isEmpty());

    dialogs.answers = {Platform::MessageAnswer::Yes};
    EXPECT_TRUE(editors.klwRV3Click(QStringLiteral("Dane\\gry.RV3")));
    EXPECT_EQ(DataFile::readHeader(drivePath(QStringLiteral("Dane/gry.RV3"))).title, u"Gry łamigłówki");
    EXPECT_EQ(DesignEdits::keyFile(context, 1001, DesignEdits::KeyFile::Data), u"Dane\\gry.RV3");
    EXPECT_EQ(launcher.startedArguments, (QList<QStringList>{{drivePath(QStringLiteral("Dane/gry.RV3"))}}));

    // A path the project cannot store makes nothing.
    dialogs.messages.clear();
    // The refused path shows one message, and the launcher still holds only the one start from
    // above.
    EXPECT_FALSE(editors.klwRV3Click(QStringLiteral("..\\..\\x.RV3")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(launcher.started.size(), 1);
}

// Where the CD folder was (a stick pulled out leaves its mount point, an
// empty folder), RV3 makes no data file: it says that the CD folder is gone.
TEST_F(FilePickers, TheDataEditorButtonMakesNothingWhereTheCdFolderWas)
{
    TestSupport::RecordingLauncher launcher;
    configure(QStringLiteral("[PLIKI]\nZAZAVA_RV3=%1\n").arg(standIn(drivePath(QStringLiteral("tools/zazava")))));
    context.CurrentObject = key;
    // Removing and recreating the folder leaves drivePath() existing but empty.
    QDir(drivePath()).removeRecursively();
    QDir().mkpath(drivePath());

    dialogs.answers = {Platform::MessageAnswer::Yes};
    EXPECT_FALSE(editors.klwRV3Click(QStringLiteral("Dane\\gry.RV3")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Katalogu płyty %1 już nie ma").arg(drivePath())))
        << dialogs.messages[0].text.toStdString();
    // Nothing may be written into it, hidden entries included.
    EXPECT_TRUE(QDir(drivePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(launcher.started.isEmpty());
}

// Paths with quotes, $, ;, backticks and non-ASCII letters must reach each program as one whole
// argument. started[i] begins with the configured program's path.
TEST_F(FilePickers, TheOutsideEditorsGetTheFullPathAsOneArgument)
{
    TestSupport::RecordingLauncher launcher;
    const QString bitmapEditor = standIn(drivePath(QStringLiteral("tools/pixanto")));
    const QString dataEditor = standIn(drivePath(QStringLiteral("tools/zazava")));
    configure(QStringLiteral("[PLIKI]\nZAZAVA_BMP=%1\nZAZAVA_RV3=%2\n").arg(bitmapEditor, dataEditor));
    const QString awkward = QStringLiteral("obrazy/tło \"nowe\" $HOME; `x`.bmp");
    writePicture(awkward, 4, 4, Qt::red);
    writeText(QStringLiteral("dane/gry $1 \"a b\".rv3"), QStringLiteral("TITLE=Gry\n"));

    // The field uses upper-case OBRAZY and backslashes, yet the argument is the full path with the
    // file's real case.
    EXPECT_TRUE(editors.EdytujBMP(QStringLiteral("OBRAZY\\tło \"nowe\" $HOME; `x`.bmp")));
    EXPECT_TRUE(editors.klwRV3Click(QStringLiteral("dane\\gry $1 \"a b\".rv3")));
    ASSERT_EQ(launcher.started.size(), 2);
    EXPECT_TRUE(launcher.started[0].startsWith(bitmapEditor));
    EXPECT_TRUE(launcher.started[1].startsWith(dataEditor));
    EXPECT_EQ(launcher.startedArguments,
              (QList<QStringList>{{drivePath(awkward)}, {drivePath(QStringLiteral("dane/gry $1 \"a b\".rv3"))}}));

    // An empty field starts nothing; a failed start shows the Part's message.
    launcher.started.clear();
    EXPECT_FALSE(editors.EdytujBMP({}));
    EXPECT_FALSE(editors.klwRV3Click({}));
    EXPECT_TRUE(launcher.started.isEmpty());
    // With fail set the launcher reports a failed start, and the editor shows its one message.
    launcher.fail = true;
    EXPECT_FALSE(editors.klwRV3Click(QStringLiteral("dane\\gry $1 \"a b\".rv3")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Nie można uruchomić zazavaa danych!\n\nSprawdź czy wpisy w "
                                                       "konfiguracji generatora są poprawne!"));
}

// Really runs the configured program and reads the log it writes beside itself. The double space,
// the quotes and $PATH must reach it as one argument, equal to the full path.
TEST_F(FilePickers, ARealEditorReceivesTheAwkwardPathWhole)
{
    const QString editor = standIn(drivePath(QStringLiteral("tools/pixanto")));
    configure(QStringLiteral("[PLIKI]\nZAZAVA_BMP=%1\n").arg(editor));
    const QString awkward = QStringLiteral("obrazy/a  b \"c\" $PATH.bmp");
    writePicture(awkward, 4, 4, Qt::red);

    EXPECT_TRUE(editors.EdytujBMP(QStringLiteral("obrazy\\a  b \"c\" $PATH.bmp")));
    // Polls up to 500 times with 20 ms between, about 10 s, until the log contains "root=".
    for (int i = 0; i < 500 && !logBeside(editor).contains(QStringLiteral("root=")); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(logBeside(editor).startsWith(QStringLiteral("args=1\narg=") + drivePath(awkward) + u'\n'))
        << logBeside(editor).toStdString();
}

// ZAZAVA_BMP names a file that is never written. A filled field and an empty one both get the same
// message, and nothing is started.
TEST_F(FilePickers, BmpWithoutABitmapEditorSaysSo)
{
    TestSupport::RecordingLauncher launcher;
    configure(QStringLiteral("[PLIKI]\nZAZAVA_BMP=%1\n").arg(drivePath(QStringLiteral("tools/brak-edytora"))));
    writePicture(QStringLiteral("obrazy/tlo.bmp"), 4, 4, Qt::red);
    for (const QString &field : {QStringLiteral("obrazy\\tlo.bmp"), QString()}) {
        dialogs.messages.clear();
        EXPECT_FALSE(editors.EdytujBMP(field));
        ASSERT_EQ(dialogs.messages.size(), 1) << field.toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Brak pliku wykonywalnego zazavaa bitmap!")));
    }
    EXPECT_TRUE(launcher.started.isEmpty());
}
