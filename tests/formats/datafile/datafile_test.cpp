/*
 * Tests the category data file: read, readHeader and write, plus formatSize, totalFileSize and
 * storedFolderPath. The fixture gives each test its own temporary folder. fileWith puts raw bytes
 * into KATEGORIA.RV3 there, and readBack reads them and expects success. Many tests pass the file
 * to expectReadAsTheProfileFileReads, because the one-pass reader must agree with
 * Platform::ProfileFile on section names and on all ten keys. Block tests pad the file so that the
 * first Platform::FileBlockSize block ends at a chosen offset inside a line. Write tests check the
 * exact Windows-1250 CRLF bytes, that names which would not read back are refused, and that a
 * failed write leaves the old file byte for byte.
 */
#include <datafile/datafile.h>
#include <cp1250.h>
#include <paths.h>
#include <profilefile.h>
#include <safefile.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <unistd.h>

using namespace DataFile;

// Readable failure output.
namespace DataFile {
// GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they must sit in the
// DataFile namespace to be used for Header, Program and Category.
void PrintTo(const Header &header, std::ostream *out)
{
    *out << "{title \"" << header.title.toStdString() << "\", description \""
         << header.description.toStdString() << "\"}";
}
void PrintTo(const Program &program, std::ostream *out)
{
    *out << "[" << program.name.toStdString() << "]";
    // Prints the ten values in the same order as their keys appear under each section in
    // polishCategoryBytes, so a failure can be set against the file text.
    for (const QString *value : {&program.setup, &program.opis, &program.katalog, &program.kopia, &program.numer,
                                 &program.system, &program.rozmiar, &program.info, &program.ambitny,
                                 &program.zrzut})
        *out << " \"" << value->toStdString() << "\"";
}
void PrintTo(const Category &category, std::ostream *out)
{
    // Reuses the Header printer for the category's title and description, then prints each program
    // in list order.
    PrintTo(Header{category.title, category.description}, out);
    for (const Program &program : category.programs)
        PrintTo(program, out);
}
} // namespace DataFile

namespace {

// Two programs with Polish letters; the second has empty values and a size
// that starts with a blank.
Category polishCategory()
{
    Category category;
    category.title = QStringLiteral("Gry i łamigłówki");
    category.description = QStringLiteral("Opisy\\gry.txt");
    Program turtle;
    turtle.name = QStringLiteral("Żółw");
    turtle.setup = QStringLiteral("PROGS\\ŻÓŁW\\setup.exe");
    turtle.opis = QStringLiteral("Gra o żółwiu");
    turtle.katalog = QStringLiteral("PROGS\\ŻÓŁW\\");
    turtle.kopia = QStringLiteral("ŻÓŁW");
    turtle.system = QStringLiteral("Windows 95");
    turtle.rozmiar = QStringLiteral("1,953 KB");
    turtle.info = QStringLiteral("Zeltrin Software");
    turtle.zrzut = QStringLiteral("PROGS\\ŻÓŁW\\ekran.bmp");
    Program cribSheet;
    cribSheet.name = QStringLiteral("Ściąga");
    cribSheet.rozmiar = QStringLiteral(" KB");
    category.programs = {turtle, cribSheet};
    return category;
}

// polishCategory() as written: Windows-1250, CRLF.
const QByteArray polishCategoryBytes =
    "TITLE=Gry i \xB3" "amig\xB3\xF3" "wki\r\n"
    "DESC=Opisy\\gry.txt\r\n"
    "\r\n"
    "[\xAF\xF3\xB3w]\r\n"
    "SETUP=PROGS\\\xAF\xD3\xA3W\\setup.exe\r\n"
    "OPIS=Gra o \xBF\xF3\xB3wiu\r\n"
    "KATALOG=PROGS\\\xAF\xD3\xA3W\\\r\n"
    "KOPIA=\xAF\xD3\xA3W\r\n"
    "NUMER=\r\n"
    "SYSTEM=Windows 95\r\n"
    "ROZMIAR=1,953 KB\r\n"
    "INFO=Zeltrin Software\r\n"
    "AMBITNY=\r\n"
    "ZRZUT=PROGS\\\xAF\xD3\xA3W\\ekran.bmp\r\n"
    "[\x8C" "ci\xB9" "ga]\r\n"
    "SETUP=\r\n"
    "OPIS=\r\n"
    "KATALOG=\r\n"
    "KOPIA=\r\n"
    "NUMER=\r\n"
    "SYSTEM=\r\n"
    "ROZMIAR=\" KB\"\r\n"
    "INFO=\r\n"
    "AMBITNY=\r\n"
    "ZRZUT=\r\n";

// A literal with the NUL bytes in it.
template<size_t N>
QByteArray withNuls(const char (&text)[N])
{
    // The N - 1 drops only the literal's final terminator and keeps the embedded NUL bytes, which
    // a plain const char* constructor would stop at.
    return QByteArray(text, N - 1);
}

Program namedProgram(const QString &name)
{
    Program program;
    program.name = name;
    return program;
}

QStringList programNames(const Category &category)
{
    QStringList names;
    for (const Program &program : category.programs)
        names.append(program.name);
    return names;
}

class DataFileTest : public ::testing::Test
{
protected:
    // Every test shares one default file name, so each fileWith or write call replaces the file
    // that the previous step wrote.
    QString path(const QString &name = QStringLiteral("KATEGORIA.RV3")) const { return dir.filePath(name); }
    QString fileWith(const QByteArray &bytes) const { return TestSupport::writeFile(path(), bytes); }
    Category readBack(const QByteArray &bytes) const
    {
        // EXPECT rather than ASSERT, so a failed read still returns its category and table-driven
        // callers go on to the next case.
        const ReadResult result = read(fileWith(bytes));
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        return result.category;
    }

    // A fresh temporary folder per test, removed with the fixture, so the folder listings in the
    // write tests see only what that test wrote.
    QTemporaryDir dir;
};

} // namespace

TEST_F(DataFileTest, WritesHeaderAndTenKeysPerProgramInWindows1250WithCrLf)
{
    const Result result = write(path(), polishCategory());
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    // The bytes must match exactly: header, blank line, then all ten keys for every program, even
    // empty ones. The size value that starts with a blank is written in double quotes.
    EXPECT_EQ(TestSupport::readFile(path()), polishCategoryBytes);
    // The listing must show only the target file, so any temporary file used while writing has
    // been renamed or removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("KATEGORIA.RV3")})
        << "no temporary file is left behind";
}

TEST_F(DataFileTest, ReadsBackWhatWasWritten)
{
    const ReadResult result = read(fileWith(polishCategoryBytes));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.category, polishCategory());
    // readHeader must give the same title and description as a full read.
    EXPECT_EQ(readHeader(path()), (Header{polishCategory().title, polishCategory().description}));
}

TEST_F(DataFileTest, ValuesThatTheProfileRulesWouldAlterReadBackUnchanged)
{
    // Each value has leading or trailing blanks, quotes, '=', ';' or brackets that profile-file
    // rules would trim, unquote or treat as syntax. The writer must protect them so they read back
    // as given.
    const QStringList values = {
        QStringLiteral(" KB"), QStringLiteral("trailing blank "), QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"), QStringLiteral("\"half"), QStringLiteral("a=b=c"),
        QStringLiteral(";not a comment"), QStringLiteral("[not a section]"), QStringLiteral("\t tab "),
        QStringLiteral("\" \""),
    };
    Category category;
    category.title = QStringLiteral(" Tytuł z odstępem ");
    // The title and description also need protecting: a leading blank, and a value that starts
    // with '='.
    category.description = QStringLiteral("=DESC");
    for (const QString &value : values) {
        Program program = namedProgram(QStringLiteral("Program %1").arg(category.programs.size()));
        // Puts the same awkward value in three keys at once, so it is tested at the start, the
        // middle and the end of the ten-key block.
        program.opis = program.numer = program.zrzut = value;
        category.programs.append(program);
    }
    ASSERT_TRUE(write(path(), category).ok());
    const ReadResult result = read(path());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.category, category);
}

TEST_F(DataFileTest, LineBreaksInValuesBecomeBlanks)
{
    Category category;
    category.title = QStringLiteral("Gry\r\nTITLE=inne");
    category.programs = {namedProgram(QStringLiteral("Gra"))};
    category.programs[0].opis = QStringLiteral("pierwsza\nKATALOG=C:\\");
    ASSERT_TRUE(write(path(), category).ok());
    const Category back = read(path()).category;
    // Each of "\r" and "\n" becomes one blank, so "Gry\r\nTITLE=inne" reads back with two blanks.
    // The text after the break stays part of the value and does not become a new header line.
    EXPECT_EQ(back.title, QStringLiteral("Gry  TITLE=inne"));
    EXPECT_EQ(back.programs.value(0).opis, QStringLiteral("pierwsza KATALOG=C:\\"));
    // The embedded "KATALOG=" did not start a key of its own, so katalog stays empty.
    EXPECT_EQ(back.programs.value(0).katalog, QString());
}

TEST_F(DataFileTest, SavingFewerProgramsLeavesNoneOfTheOld)
{
    Category category;
    for (int i = 0; i < 10; ++i)
        category.programs.append(namedProgram(QStringLiteral("Program %1").arg(i)));
    ASSERT_TRUE(write(path(), category).ok());
    // Removes three of the ten programs (indices 2 to 4), leaving seven.
    category.programs.remove(2, 3);
    category.title = QStringLiteral("Nowy");
    ASSERT_TRUE(write(path(), category).ok());
    EXPECT_EQ(read(path()).category, category);
    // None of the names holds '[' and neither does the title, so exactly seven section lines must
    // remain. A longer leftover tail of the old file would add more.
    EXPECT_EQ(TestSupport::readFile(path()).count('['), 7);
}

TEST_F(DataFileTest, HeaderLines)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        Header expected;
    };
    // Each case overwrites the same file. readBack and readHeader must both give the expected
    // header.
    const Case cases[] = {
        {"first of each wins", "TITLE=Gry\r\nDESC=Opisy\\gry.txt\r\n\r\n[A]\r\nTITLE=Inne\r\nDESC=Inny\r\n",
         {QStringLiteral("Gry"), QStringLiteral("Opisy\\gry.txt")}},
        {"any letter case, any order", "desc=Opis\r\nTitle=Gry\r\n", {QStringLiteral("Gry"), QStringLiteral("Opis")}},
        {"only LF line ends", "TITLE=Gry\nDESC=Opis\n", {QStringLiteral("Gry"), QStringLiteral("Opis")}},
        {"name is the text before the first =", "TITLE==x=\r\nDESCRIPTION=no\r\n", {QStringLiteral("=x="), {}}},
        {"blanks around the name make another name", " TITLE=no\r\nTITLE =no\r\n", {}},
        {"value kept as it stands", "TITLE= \"Gry\" \r\n", {QStringLiteral(" \"Gry\" "), {}}},
        {"no header, as the music scan writes", "[Song]\r\nSETUP=MUZYKA\\Song.mp3\r\n", {}},
        {"no last line end", "DESC=Opis", {{}, QStringLiteral("Opis")}},
        {"Windows-1250 text", "TITLE=\xA3\xF3" "d\x9F\r\n", {QStringLiteral("Łódź"), {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A failing case is identified by SCOPED_TRACE, because all cases share one file and one
        // loop.
        const Category category = readBack(c.bytes);
        EXPECT_EQ((Header{category.title, category.description}), c.expected);
        EXPECT_EQ(readHeader(path()), c.expected);
    }
}

TEST_F(DataFileTest, FileWithoutSectionsHasNoPrograms)
{
    const Category category = readBack("TITLE=Pusta\r\nDESC=\r\n\r\n");
    EXPECT_EQ(category.title, QStringLiteral("Pusta"));
    EXPECT_TRUE(category.programs.isEmpty());
    // An empty file also reads successfully, with no programs.
    EXPECT_TRUE(readBack("").programs.isEmpty());
}

TEST_F(DataFileTest, MissingOrUnreadableFileIsAReadError)
{
    // Tries both a name that does not exist and the temporary folder itself. Each must fail with
    // the read-error message and return an empty category and header.
    for (const QString &missing : {path(QStringLiteral("BRAK.RV3")), dir.path()}) {
        const ReadResult result = read(missing);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.message, QStringLiteral("Wystąpił błąd odczytu!"));
        EXPECT_EQ(result.category, Category());
        EXPECT_EQ(readHeader(missing), Header());
    }
}

TEST_F(DataFileTest, DuplicateSectionsGiveOneProgramWithTheFirstValues)
{
    // "[GRA]" and the second "[Gra]" match "Gra" regardless of case. They add no program and none
    // of their keys, so even NUMER, which the first block lacks, stays empty.
    const Category category = readBack("[Gra]\r\nSETUP=pierwszy.exe\r\n"
                                       "[Edytor]\r\nSETUP=edytor.exe\r\n"
                                       "[GRA]\r\nSETUP=drugi.exe\r\nNUMER=123\r\n"
                                       "[Gra]\r\nSETUP=trzeci.exe\r\n");
    EXPECT_EQ(programNames(category), (QStringList{QStringLiteral("Gra"), QStringLiteral("Edytor")}));
    EXPECT_EQ(category.programs[0].setup, QStringLiteral("pierwszy.exe"));
    EXPECT_EQ(category.programs[0].numer, QString());
}

// The data file is read in one pass; the runtime reads the same file through
// the profile file. Both must see the same programs and values.
void expectReadAsTheProfileFileReads(const QString &path)
{
    // The reader is checked against Platform::ProfileFile, so the test needs a file that reads
    // without error.
    const ReadResult result = read(path);
    ASSERT_TRUE(result.ok());
    const Platform::ProfileFile ini(path);
    QStringList names;
    for (const Program &program : result.category.programs)
        names.append(program.name);
    // Names must match in order, so both sides keep the first spelling of a section and drop later
    // ones that differ only in letter case.
    EXPECT_EQ(names, ini.sectionNames());
    const QStringList keys = {Keys::Setup, Keys::Opis, Keys::Katalog, Keys::Kopia, Keys::Numer,
                              Keys::System, Keys::Rozmiar, Keys::Info, Keys::Ambitny, Keys::Zrzut};
    for (const Program &program : result.category.programs) {
        const QStringList values = {program.setup, program.opis, program.katalog, program.kopia, program.numer,
                                    program.system, program.rozmiar, program.info, program.ambitny,
                                    program.zrzut};
        // readString is called with an empty default, so a key missing in the file must also read
        // back empty from read.
        for (int i = 0; i < keys.size(); ++i)
            EXPECT_EQ(values[i], ini.readString(program.name, keys[i], {})) << program.name.toStdString() << "/"
                                                                            << keys[i].toStdString();
    }
}

TEST_F(DataFileTest, ReadsAsTheProfileFileReads)
{
    // Mixes keys before any section, comments, blanks around a key, quoted values, an empty name,
    // a line without '=', an odd bracketed header, duplicates in other case and LF-only line ends.
    const QByteArray bytes = Platform::toCp1250(QStringLiteral("SETUP=przed.exe\r\n; komentarz\r\n"
                             "[Gra]\r\n;SETUP=ukryty.exe\r\n SETUP = ' spacje ' \r\nSETUP=drugi.exe\r\n=pusty\r\n"
                             "bez znaku\r\nOPIS=\"cytat\"\r\n"
                             "  [ Z]nawiasem] ]  \r\nNUMER=1\r\n"
                             "[gRA]\r\nINFO=powtórka\r\n"
                             "[Łódź]\nKATALOG=ŁÓDŹ\\\nkatalog=inny\n[ŁÓDŹ]\nZRZUT=x.bmp\n"));
    const QString path = TestSupport::writeFile(dir.filePath(QStringLiteral("PROFIL.RV3")), bytes);
    expectReadAsTheProfileFileReads(path);
    // Five section lines give three programs, because "gRA" and "ŁÓDŹ" repeat earlier names in
    // another letter case.
    EXPECT_EQ(read(path).category.programs.size(), 3);
}

// Lines that may hold a name read (blanks, a no-break space or tabs around a
// key, a header after a long run of blanks) and lines that hold none (longer
// or other names, a comment, a long line of text) read as the profile file
// reads them, wherever the end of a block cuts them.
TEST_F(DataFileTest, LinesWithAndWithoutNamesReadAsTheProfileFileReadsAcrossBlockEnds)
{
    // Every line is tried with the block boundary at several offsets inside it. Some lines are
    // longer than a whole block, so a name or a header appears only after a full block of other
    // bytes.
    const qsizetype block = Platform::FileBlockSize;
    const QByteArray lines[] = {
        "\xA0SETUP\xA0=nbsp.exe",
        "\t opis \t= tab",
        "KATALOGI=za dlugi\\",
        "ZRZUT1=cyfra.bmp",
        "\xA3ZRZUT=litera.bmp",
        ";INFO=komentarz",
        "AMBITNY" + QByteArray(block / 2, ' ') + "=po spacjach.txt",
        QByteArray(block + 10, ' ') + "[Po spacjach]",
        "SYSTEM" + QByteArray(block, 'x') + "=nie klucz",
        QByteArray(block, 'x'),
        "NUMER=" + QByteArray(block, '7'),
    };
    for (const QByteArray &line : lines) {
        // Cuts at 1, 3, 6 and 9 bytes, and one byte before the end of the line.
        for (const qsizetype cut : {qsizetype(1), qsizetype(3), qsizetype(6), qsizetype(9), line.size() - 1}) {
            SCOPED_TRACE((line.left(20) + " cut at " + QByteArray::number(cut)).toStdString());
            const QByteArray head = "TITLE=x\r\n[Gra]\r\n;";
            // head + padding + "\r\n" comes to exactly block - cut bytes, so the first block ends
            // cut bytes into the line under test.
            const QByteArray padding(block - head.size() - 2 - cut, 'p');
            // The line appears twice, in the middle and as a last line without a line end, around
            // an INFO key.
            const QString file = fileWith(head + padding + "\r\n" + line + "\r\nINFO=po\r\n" + line);
            expectReadAsTheProfileFileReads(file);
            // Only the long-blanks header line holds '['. Its second copy repeats the name, so it
            // adds one program, not two.
            ASSERT_EQ(read(file).category.programs.size(), line.contains('[') ? 2 : 1);
        }
    }
}

// A long file whose first block holds a single program, so the room taken
// after it is far too small; names repeat in other letter case far apart, and
// values repeat from program to program, change, and go missing.
TEST_F(DataFileTest, ManyProgramsReadAsTheProfileFileReads)
{
    // The first program's OPIS value fills a whole block, so the first block holds only one
    // program.
    QString text = QStringLiteral("[Wstęp]\r\nOPIS=") + QString(Platform::FileBlockSize, u'o') + QStringLiteral("\r\n");
    for (int i = 0; i < 3000; ++i) {
        // Every seventh program (i % 7 == 6) reuses the name of i - 3 in capitals. Since i - 3 has
        // remainder 3, that name always belongs to a program that was added.
        const bool repeat = i % 7 == 6;
        text += repeat ? QStringLiteral("[PROGRAM ŻÓŁW %1]\r\n").arg(i - 3) : QStringLiteral("[Program żółw %1]\r\n").arg(i);
        text += QStringLiteral("SETUP=setup%1.exe\r\n").arg(i);
        // One program in five has no SYSTEM key, and SYSTEM changes only every ten programs, so
        // values repeat and go missing.
        if (i % 5 != 4)
            text += QStringLiteral("SYSTEM=Windows %1\r\n").arg(i / 10);
        text += QStringLiteral("INFO=Zeltrin\r\n");
    }
    const QString path = TestSupport::writeFile(dir.filePath(QStringLiteral("DUZY.RV3")), Platform::toCp1250(text));
    expectReadAsTheProfileFileReads(path);
    const Category category = read(path).category;
    // 3000 programs minus the 428 capital repeats (i = 6, 13, up to 2995), plus the opening one,
    // gives 2573.
    EXPECT_EQ(category.programs.size(), 1 + 3000 - 3000 / 7);
    // The lookup ignores case and must find program 3's own values, not those of the repeat
    // written at i = 6 with setup6.exe.
    EXPECT_EQ(category.findProgram(QStringLiteral("program żółw 3"))->setup, QStringLiteral("setup3.exe"));
}

// Files are read a block at a time: a line cut by the end of a block reads
// as any other wherever the cut falls (between "\r" and "\n" too), as do a
// line longer than a block and a last line without a line end.
TEST_F(DataFileTest, LinesCutByTheEndOfABlockReadWhole)
{
    const qsizetype block = Platform::FileBlockSize;
    // The OPIS value is almost two blocks long, so it crosses at least one more block boundary
    // after the cut.
    const QByteArray longValue(2 * block - 40, 'o');
    const QByteArray head = "TITLE=Gry\r\n;";
    // DESC comes after a section header yet sets the category description, and the file ends
    // without a line end after ZRZUT.
    const QByteArray tail = "[Gra]\r\nSETUP=setup.exe\r\nDESC=opis.txt\r\nOPIS=" + longValue + "\r\nZRZUT=ekran.bmp";
    Program expected = namedProgram(QStringLiteral("Gra"));
    expected.setup = QStringLiteral("setup.exe");
    expected.opis = QString::fromLatin1(longValue);
    expected.zrzut = QStringLiteral("ekran.bmp");
    // Cuts from 1 to 45 bytes put the block end on each byte of "[Gra]\r\n" and the following
    // lines, including between each "\r" and its "\n".
    for (qsizetype cut = 1; cut <= 45; ++cut) {
        SCOPED_TRACE(cut);
        // The first block ends cut bytes into the tail.
        const QByteArray padding(block - head.size() - 2 - cut, 'x');
        const QString file = fileWith(head + padding + "\r\n" + tail);
        const ReadResult result = read(file);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.category.title, QStringLiteral("Gry"));
        EXPECT_EQ(result.category.description, QStringLiteral("opis.txt"));
        ASSERT_EQ(result.category.programs.size(), 1);
        EXPECT_EQ(result.category.programs[0], expected);
        EXPECT_EQ(readHeader(file), (Header{QStringLiteral("Gry"), QStringLiteral("opis.txt")}));
    }
}

TEST_F(DataFileTest, KeysMatchInAnyCaseAndOrderAndMissingOnesReadEmpty)
{
    // Program keys are trimmed ("  opis  =  Opis  " gives "Opis"), unlike the untrimmed header
    // value. The unknown key is ignored, and the first KATALOG wins over the second.
    const Category category = readBack("[Stary]\nzrzut=a.bmp\nRozmiar=12 KB\n  opis  =  Opis  \nSetup=\n"
                                       "NIEZNANY=x\nKatalog=STARY\\\nKATALOG=drugi\\\n");
    ASSERT_EQ(category.programs.size(), 1);
    Program expected = namedProgram(QStringLiteral("Stary"));
    expected.zrzut = QStringLiteral("a.bmp");
    expected.rozmiar = QStringLiteral("12 KB");
    expected.opis = QStringLiteral("Opis");
    expected.katalog = QStringLiteral("STARY\\");
    EXPECT_EQ(category.programs[0], expected);
    // findProgram ignores letter case and returns a pointer into programs, or nullptr when no name
    // matches.
    EXPECT_EQ(category.findProgram(QStringLiteral("STARY")), &category.programs[0]);
    EXPECT_EQ(category.findProgram(QStringLiteral("Nowy")), nullptr);
}

TEST_F(DataFileTest, BadInputNeverCrashes)
{
    // The fixed seed makes the random noise the same on every run.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(1250);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    // Each input must read as a success: random bytes, all NULs, long runs of '[' or '=', empty or
    // broken headers, NULs inside lines, a UTF-8 byte order mark and bytes with no Windows-1250
    // meaning.
    const QByteArray inputs[] = {
        noise,
        QByteArray(1000, '\0'),
        QByteArray(100000, '['),
        QByteArray(100000, '='),
        "[]\r\n[\r\n]\r\n[ ]\r\n=\r\n==\r\n\r\r\r\n",
        withNuls("TITLE=\0DESC=\0[A\0]\r\nSETUP=\0x\r\n\0\0"),
        "\xEF\xBB\xBFTITLE=bom\r\n[A]\r\nOPIS=\x81\x83\x88\x90\x98\r\n",
    };
    for (const QByteArray &bytes : inputs) {
        const ReadResult result = read(fileWith(bytes));
        EXPECT_TRUE(result.ok());
        // readHeader is only called here, to make sure it survives the same input.
        readHeader(path());
    }

    // Every truncation of a good file: the programs whose header line is
    // complete, in order.
    const Category full = polishCategory();
    // The length runs through every prefix, from empty to the whole file inclusive.
    for (qsizetype length = 0; length <= polishCategoryBytes.size(); ++length) {
        const Category category = readBack(polishCategoryBytes.left(length));
        // A truncated file may lose programs at the end but must never add any or reorder them.
        ASSERT_LE(category.programs.size(), full.programs.size());
        for (qsizetype i = 0; i < category.programs.size(); ++i)
            EXPECT_EQ(category.programs[i].name, full.programs[i].name) << "length " << length;
        // A title cut short must read as a prefix of the full title.
        EXPECT_TRUE(full.title.startsWith(category.title)) << "length " << length;
    }
}

TEST_F(DataFileTest, NamesThatWouldNotReadBackAreRefusedAndTheOldFileStays)
{
    struct Case {
        QStringList names;
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("Gra]2")},
         QStringLiteral("Nazwa programu \"Gra]2\" nie może zawierać znaku \"]\" - zmień nazwę i spróbuj ponownie!")},
        {{QStringLiteral("Gra"), QStringLiteral(" Edytor")},
         QStringLiteral("Nazwa programu \" Edytor\" nie może zaczynać się ani kończyć spacją - zmień nazwę i "
                        "spróbuj ponownie!")},
        {{QStringLiteral("Edytor ")},
         QStringLiteral("Nazwa programu \"Edytor \" nie może zaczynać się ani kończyć spacją - zmień nazwę i "
                        "spróbuj ponownie!")},
        {{QStringLiteral("Gra"), QStringLiteral("Edytor"), QStringLiteral("GRA")},
         QStringLiteral("Nie można zapisać dwóch programów o nazwach różniących się tylko wielkością liter "
                        "(\"Gra\" i \"GRA\") - zmień jedną z nazw i spróbuj ponownie!")},
        {{QStringLiteral("Żółw"), QStringLiteral("ŻÓŁW")},
         QStringLiteral("Nie można zapisać dwóch programów o nazwach różniących się tylko wielkością liter "
                        "(\"Żółw\" i \"ŻÓŁW\") - zmień jedną z nazw i spróbuj ponownie!")},
        {{QStringLiteral("Gra"), QStringLiteral("Gra")},
         QStringLiteral("Nie można zapisać dwóch programów o identycznych nazwach (\"Gra\") - zmień jedną z "
                        "nazw i spróbuj ponownie!")},
        {{QString()},
         QStringLiteral("Program bez nazwy nie może zostać zapisany - wpisz nazwę i spróbuj ponownie!")},
        {{QStringLiteral("Dwa\nwiersze")},
         QStringLiteral("Nazwa programu \"Dwa\nwiersze\" zawiera znaki, których nie można zapisać w pliku "
                        "danych - zmień nazwę i spróbuj ponownie!")},
        {{QStringLiteral("Gra 漢字")},
         QStringLiteral("Nazwa programu \"Gra 漢字\" zawiera znaki, których nie można zapisać w pliku danych - "
                        "zmień nazwę i spróbuj ponownie!")},
    };
    // The file is written once. After each refused write it must still hold exactly these bytes.
    const QString file = fileWith(polishCategoryBytes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names.join(u'|').toStdString());
        Category category;
        for (const QString &name : c.names)
            category.programs.append(namedProgram(name));
        // Names are checked for a ']', blanks at the start or end, duplicates that differ only in
        // case or are exact, an empty name, line breaks, and characters Windows-1250 cannot hold.
        // The message names the first offending program.
        EXPECT_EQ(write(file, category).message, c.message);
        EXPECT_EQ(TestSupport::readFile(file), polishCategoryBytes);
    }
}

TEST_F(DataFileTest, UnusualNamesThatDoReadBackAreWritten)
{
    Category category;
    // A leading '[', '=', a leading ';', an unclosed bracket, Polish letters and '#' are accepted,
    // because each reads back unchanged.
    for (const char16_t *name : {u"[Gra", u"a=b", u";Gra", u"Gra [2", u"Zażółć gęślą jaźń", u"#3"})
        category.programs.append(namedProgram(QString::fromUtf16(name)));
    ASSERT_TRUE(write(path(), category).ok());
    EXPECT_EQ(read(path()).category, category);
}

TEST_F(DataFileTest, WriteErrorsAreReported)
{
    // The folder "BRAK" does not exist, so opening for writing fails before any bytes are written.
    const QString intoMissingFolder = path(QStringLiteral("BRAK/KATEGORIA.RV3"));
    // The system's reason, in Polish, on the line after the message.
    const QString missing = write(intoMissingFolder, polishCategory()).message;
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Wystąpił błąd zapisu pliku:\n\"%1\"\n").arg(intoMissingFolder)));
    EXPECT_TRUE(missing.contains(QStringLiteral("Nie ma takiego pliku ani katalogu"))) << missing.toStdString();
    // No file may appear at the target after the failed write.
    EXPECT_FALSE(QFile::exists(intoMissingFolder));

    const QString folder = path(QStringLiteral("KATALOG.RV3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The target is an existing folder. The write must fail and leave that folder in place.
    EXPECT_FALSE(write(folder, polishCategory()).ok());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A full disk shows as a short write: the old data file keeps its bytes and
// the editor hears of the failure.
TEST_F(DataFileTest, AFullDiskKeepsTheOldFileAndIsReported)
{
    Category big = polishCategory();
    // 600 more programs push the file past the 45,000-byte limit used below.
    for (int i = 0; i < 600; ++i)
        big.programs.append(namedProgram(QStringLiteral("Program %1").arg(i)));
    ASSERT_TRUE(write(path(), big).ok());
    const QByteArray before = TestSupport::readFile(path());
    ASSERT_GT(before.size(), 45'000);

    // One more program makes the new file differ from the old one, so keeping the old bytes shows
    // that the short write was not applied.
    big.programs.append(namedProgram(QStringLiteral("Jeszcze jeden")));
    Result result;
    {
        // The limit applies only inside this block, so the reads that follow are not affected.
        TestSupport::FileSizeLimit fullDisk(45'000);
        result = write(path(), big);
    }
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Wystąpił błąd zapisu pliku:\n\"%1\"\n").arg(path())));
    EXPECT_TRUE(result.message.contains(QStringLiteral("Plik jest za duży"))) << result.message.toStdString();
    EXPECT_EQ(TestSupport::readFile(path()), before);
    // Hidden files are listed too, so a temporary file from the failed write would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KATEGORIA.RV3")});
}

// A FIFO would hang the reader in open(), a link to /dev/zero would make it
// read without end: neither is a data file.
TEST_F(DataFileTest, SpecialFilesAreReadErrors)
{
    for (const auto &[special, file] : TestSupport::makeSpecialFiles(path(QStringLiteral("special")))) {
        SCOPED_TRACE(special.toStdString());
        // If nothing cancels the alarm, SIGALRM ends the process after 20 seconds, so a hang fails
        // the run instead of blocking it.
        alarm(20); // a hang ends the test program
        EXPECT_EQ(read(file).message, QStringLiteral("Wystąpił błąd odczytu!"));
        EXPECT_EQ(readHeader(file), Header());
        alarm(0);
    }
}

TEST(DataFileSize, FormatsKilobytesWithGroupedDigits)
{
    struct Case {
        qint64 bytes;
        const char *separator;
        const char *expected;
    };
    // Sizes are KB rounded to nearest: 511 / 1024 rounds to 0, shown as no digits; 512 gives 1;
    // 1536 gives 2; 2000000 / 1024 = 1953.125 gives 1,953. The qint64 maximum divided by 1024
    // rounds up to 9,007,199,254,740,992. Negative sizes show like zero.
    const Case cases[] = {
        {0, ",", " KB"},
        {511, ",", " KB"},
        {512, ",", "1 KB"},
        {1536, ",", "2 KB"},
        {999 * 1024, ",", "999 KB"},
        {1000 * 1024, ",", "1,000 KB"},
        {1048576, ",", "1,024 KB"},
        {2000000, ",", "1,953 KB"},
        {2000000, ".", "1.953 KB"},
        {5LL * 1024 * 1024 * 1024, ",", "5,242,880 KB"},
        {std::numeric_limits<qint64>::max(), ",", "9,007,199,254,740,992 KB"},
        {-5000, ",", " KB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatSize(c.bytes, QString::fromLatin1(c.separator)), QString::fromLatin1(c.expected)) << c.bytes;
    // The group separator may be any string, here a no-break space.
    EXPECT_EQ(formatSize(2000000, QStringLiteral("\u00A0")), QStringLiteral("1\u00A0953 KB"));
}

TEST(DataFileSize, SumsAllFilesOfAllSubfoldersPastFourGigabytes)
{
    QTemporaryDir dir;
    EXPECT_EQ(totalFileSize(dir.path()), 0);
    // An empty folder sums to zero, which formats as " KB" with no digits.
    EXPECT_EQ(formatSize(totalFileSize(dir.path()), QStringLiteral(",")), QStringLiteral(" KB"));

    TestSupport::writeFile(dir.filePath(QStringLiteral("setup.exe")), QByteArray(1000, 'x'));
    TestSupport::writeFile(dir.filePath(QStringLiteral("DISK1/a.cab")), QByteArray(500, 'x'));
    TestSupport::writeFile(dir.filePath(QStringLiteral("DISK1/SUB/.ukryty")), QByteArray(36, 'x'));
    QDir().mkpath(dir.filePath(QStringLiteral("PUSTY")));
    // 1000 + 500 + 36 = 1536: the hidden file in a nested folder counts, and the empty folder adds
    // nothing.
    EXPECT_EQ(totalFileSize(dir.path()), 1536);

    // A sparse file takes no room on disk but counts with its full size.
    QFile big(dir.filePath(QStringLiteral("DISK2/big.cab")));
    QDir().mkpath(dir.filePath(QStringLiteral("DISK2")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize sets the length without writing data. If the file system refuses, the test is skipped
    // rather than failed.
    if (!big.resize(5LL * 1024 * 1024 * 1024))
        GTEST_SKIP() << "no room for a 5 GB sparse file here";
    big.close();
    // 5 GiB is 5368709120 bytes, past what a 32-bit count could hold, plus the 1536 from before.
    EXPECT_EQ(totalFileSize(dir.path()), 5LL * 1024 * 1024 * 1024 + 1536);
}

// A program folder deeper than a path may be long (a disk search finds
// such) is counted, and so is what lies deeper than that below a folder;
// links count nothing.
TEST(DataFileSize, FoldersDeeperThanAPathMayBeLongAreCountedWhole)
{
    QTemporaryDir dir;
    const QByteArray name(60, 'd');
    // Files of 100, 1000 and 3000 bytes sit at levels 2, 40 and 80 of a chain of 60-character
    // folder names.
    const TestSupport::DeepTree tree(dir.path(), name, 80, {{2, 100}, {40, 1000}, {80, 3000}});
    ASSERT_TRUE(tree.ok());
    // A link to a file and a link to the root folder are added at level 1. Totals from level 1
    // still come to 4100, so neither link is counted or followed.
    ASSERT_TRUE(QFile::link(tree.folder(2) + "setup.exe", tree.folder(1) + "link.exe"));
    ASSERT_TRUE(QFile::link(dir.path(), tree.folder(1) + "up"));
    // Level 70's path is longer than 4096 bytes, yet its totals still include the 3000-byte file
    // at level 80.
    ASSERT_GT(tree.folder(70).size(), 4096);
    const struct {
        int level;
        qint64 total;
    } cases[] = {{0, 4100}, {1, 4100}, {3, 4000}, {41, 3000}, {70, 3000}, {80, 3000}};
    for (const auto &c : cases)
        EXPECT_EQ(totalFileSize(tree.folder(c.level)), c.total) << c.level;
    EXPECT_EQ(totalFileSize(tree.folder(81)), 0);
}

TEST(DataFilePaths, ProgramFolderIsStoredWithoutItsDrive)
{
    QTemporaryDir dir;
    const QString writerRoot = dir.filePath(QStringLiteral("E")) + u'/';
    const QString readerRoot = dir.filePath(QStringLiteral("D")) + u'/';
    QDir().mkpath(writerRoot + QStringLiteral("PROGS/EDIT"));
    QDir().mkpath(readerRoot + QStringLiteral("progs/edit"));

    // The writer's root is stripped, and the rest is stored with backslashes and a trailing
    // backslash.
    const QString stored = storedFolderPath(writerRoot, writerRoot + QStringLiteral("PROGS/EDIT/"));
    EXPECT_EQ(stored, QStringLiteral("PROGS\\EDIT\\"));
    // A folder given without a trailing slash is stored the same way.
    EXPECT_EQ(storedFolderPath(writerRoot, writerRoot + QStringLiteral("PROGS/EDIT")), stored);
    // The reader resolves the stored path under another root, even though the folder names there
    // differ in letter case.
    EXPECT_EQ(Platform::resolveStoredPath(readerRoot, stored), readerRoot + QStringLiteral("progs/edit"));
}
