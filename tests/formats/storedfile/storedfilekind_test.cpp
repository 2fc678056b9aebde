/*
 * Tests StoredFile::kindOf, which sorts raw bytes as Blank, Project, DataFile or Other. It also
 * tests opensAsProject and opensAsDataFile, which say which editor may open each kind, and
 * identify, which reads a file from disk and returns a kind or an error. The helpers build inputs:
 * stored turns UTF-8 text into Windows-1250 with CRLF line ends, and picture encodes a small image
 * in a given format. kindName turns kinds into strings so failures print readable names.
 */
#include <storedfile/storedfilekind.h>

#include <cp1250.h>
#include <testsupport.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using StoredFile::Kind;

namespace {

// Text as a file holds it: Windows-1250 with CRLF line ends.
QByteArray stored(const char *utf8)
{
    QString text = QString::fromUtf8(utf8);
    // Line ends are widened before conversion, so every case has the CRLF form that the programs
    // write.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return Platform::toCp1250(text);
}

QByteArray picture(const char *format)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded into memory through a QBuffer, so no temporary file is needed.
    image.save(&buffer, format);
    return bytes;
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Blank: return "Blank";
    case Kind::Project: return "Project";
    case Kind::DataFile: return "DataFile";
    case Kind::Other: return "Other";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

} // namespace

// What the designer writes, what the data editor writes, and what else a
// user may drop on either: each is told by its bytes alone.
TEST(StoredFileKind, EachFileIsToldByItsBytes)
{
    const struct {
        const char *name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        {"no bytes at all", {}, Kind::Blank},
        {"nothing but blanks", " \r\n\t\r\n  ", Kind::Blank},
        {"a project as the designer writes it",
         stored("[NAMES]\n1001=Gry\n[DATA]\n1001=dane\\gry.rv3\n[WINDOW]\nWIDTH=640\nTITLE=clWINDOW\n"
                "[LEFT]\nSYSTEM=10\nINFO=10\n"),
         Kind::Project},
        {"a project in small letters, with a comment first", stored("; mój projekt\n\n[window]\ncolor=clBlack\n"),
         Kind::Project},
        {"a category without programs (the RV3 button, \"Nowy\")", stored("TITLE=\nDESC=\n\n"), Kind::DataFile},
        {"a category header in small letters", stored("title=Gry\n"), Kind::DataFile},
        {"a program named [Bonus]",
         stored("TITLE=Gry\nDESC=\n\n[Bonus]\nSETUP=GRY\\BONUS\\setup.exe\nOPIS=\nKATALOG=GRY\\BONUS\\\n"),
         Kind::DataFile},
        {"a music entry named [data], no header", stored("[data]\nSETUP=MUZYKA\\data.mp3\nKATALOG=MUZYKA\\data#3\n"),
         Kind::DataFile},
        {"a program named [WINDOW], keys in small letters", stored("[WINDOW]\nkatalog=OKNA\\\n"), Kind::DataFile},
        {"project sections beside a program", stored("[NAMES]\n1001=Gry\n[Szachy]\nZRZUT=GRY\\szachy.bmp\n"),
         Kind::DataFile},
        {"a text", stored("Płyta z grami dla dzieci.\nŻółw i zając.\n"), Kind::Other},
        {"a text above project sections", stored("Opis płyty\n[WINDOW]\nCOLOR=clBlack\n"), Kind::Other},
        {"nothing but comments", stored("; pusto\n"), Kind::Other},
        {"another program's settings", stored("[OPCJE]\nKlamra=1\n[PLIKI]\nZAZAVA_RV3=Zazava\n"), Kind::Other},
        {"a project cut by a NUL byte", stored("[WINDOW]\nCOLOR=clBlack\n") + QByteArray(1, '\0'), Kind::Other},
        {"a BMP", picture("BMP"), Kind::Other},
        {"a PNG", picture("PNG"), Kind::Other},
        {"a JPEG", picture("JPG"), Kind::Other},
        {"the start of a GIF without a NUL byte", QByteArray("GIF89a,\x01,\x01\xF7\x01\x01\xFF\xFF\xFF"), Kind::Other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Names are compared as strings so that a failing case prints readable kind names.
        EXPECT_STREQ(kindName(StoredFile::kindOf(c.bytes)), kindName(c.kind));
    }
}

TEST(StoredFileKind, TheDesignerOpensProjectsAndTheDataEditorDataFiles)
{
    const struct {
        Kind kind;
        bool project;
        bool dataFile;
    } cases[] = {
        {Kind::Blank, true, true},
        {Kind::Project, true, false},
        {Kind::DataFile, false, true},
        {Kind::Other, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        EXPECT_EQ(StoredFile::opensAsProject(c.kind), c.project);
        EXPECT_EQ(StoredFile::opensAsDataFile(c.kind), c.dataFile);
    }
}

TEST(StoredFileKind, AFileThatCannotBeReadHasNoKindButAReason)
{
    QTemporaryDir dir;
    const QString data = TestSupport::writeFile(dir.filePath(QStringLiteral("GRY.RV3")), stored("TITLE=Gry\n"));
    // A readable data file gives ok() with its kind.
    const StoredFile::Identified read = StoredFile::identify(data);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.kind, Kind::DataFile);

    const QString missing = dir.filePath(QStringLiteral("BRAK.KLV"));
    const StoredFile::Identified gone = StoredFile::identify(missing);
    EXPECT_FALSE(gone.ok());
    // A missing file sets missing, and the error text includes its path.
    EXPECT_TRUE(gone.missing);
    EXPECT_TRUE(gone.error.contains(missing)) << gone.error.toStdString();

    QDir(dir.path()).mkdir(QStringLiteral("FOLDER.KLV"));
    const StoredFile::Identified folder = StoredFile::identify(dir.filePath(QStringLiteral("FOLDER.KLV")));
    EXPECT_FALSE(folder.ok());
    // A folder cannot be read, but it is not reported as missing.
    EXPECT_FALSE(folder.missing);
}
