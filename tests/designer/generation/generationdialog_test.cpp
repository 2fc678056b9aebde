#include "generationfixture.h"

#include <generation/generationdialog.h>

#include <checkbox/bitcheckbox.h>
#include <lists/horlistbox.h>
#include <datafile/datafile.h>
#include <displaytext.h>
#include <paths.h>
#include <profilefile.h>
#include <safefile.h>
#include <systemerror.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QApplication>
#include <QLabel>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <utility>

using Platform::MessageAnswer;

using GenerationDialogTest = GenerationFixture;

TEST_F(GenerationDialogTest, OpensWithTheProposedFoldersAndTheSourceList)
{
    settings.file(GeneratorFile::MenuFolder) = QStringLiteral("/x/CD/");
    TfrmGeneruj form(nullptr, context, settings);
    EXPECT_EQ(form.windowTitle(), "Generowanie MENU");
    EXPECT_EQ(form.edtKatalogMenu->text(), "/x/CD/");
    // The proposed folder is taken as it stands.
    EXPECT_EQ(form.edtKatalogDane->text(), "/x/CD//Dane/");
    EXPECT_EQ(form.edtKatalogMulti->text(), "/x/CD//Multimedia/");
    EXPECT_EQ(form.PageControl1->currentWidget(), form.tabSource);
    ASSERT_GT(form.Lista->count(), 3);
    EXPECT_EQ(form.Lista->item(0)->text(), ">>> KONFIGURACJE MENU <<<");
    EXPECT_FALSE(form.Lista->checked(0));
    EXPECT_TRUE(form.Lista->checked(1));

    form.edtKatalogMenu->setText(QStringLiteral("/x/CD"));
    form.Slesze();
    EXPECT_EQ(form.edtKatalogMenu->text(), "/x/CD/");
}

TEST_F(GenerationDialogTest, TheTargetListFollowsTheFoldersAndTicksExistingTargets)
{
    writeText(QStringLiteral("cd/MENU/Dane/gry.RV3"), QStringLiteral("old"));
    TfrmGeneruj form(nullptr, context, settings);
    form.PageControl1->setCurrentWidget(form.tabTarget);
    ASSERT_GT(form.ListaTarget->count(), 0);
    EXPECT_EQ(form.ListaTarget->item(0)->text(), drivePath(QStringLiteral("cd/MENU/Dane/gry.RV3")));
    EXPECT_TRUE(form.ListaTarget->checked(0));
    EXPECT_FALSE(form.ListaTarget->checked(1));
}

TEST_F(GenerationDialogTest, TheTwoStartBoxesExcludeEachOther)
{
    TfrmGeneruj form(nullptr, context, settings);
    EXPECT_TRUE(form.chkAuto->checked());
    EXPECT_FALSE(form.chkMenu->checked());
    form.chkMenu->click();
    EXPECT_TRUE(form.chkMenu->checked());
    EXPECT_FALSE(form.chkAuto->checked());
    form.chkMenu->click();
    EXPECT_TRUE(form.chkAuto->checked());
    EXPECT_EQ(TfrmGeneruj::hintKeyOf(form.chkMenu), "AutoGo");
    EXPECT_EQ(TfrmGeneruj::hintKeyOf(form.Lista), "PlikiProjektu");
}

// Enter at the question answers "Nie" too.
TEST_F(GenerationDialogTest, AnythingButYesLeavesEveryFileAndTheDialogOpen)
{
    using Key = TestSupport::RecordingDialogs::Key;
    const struct {
        MessageAnswer answer;
        Key key; // pressed in place of the answer
    } rows[] = {{MessageAnswer::No, Key::None}, {MessageAnswer::Cancel, Key::None}, {MessageAnswer::Yes, Key::Enter}};
    for (const auto &row : rows) {
        dialogs.answers = {row.answer};
        dialogs.pressedKey = row.key;
        TfrmGeneruj form(nullptr, context, settings);
        form.klwOKClick(form.klwOK);
        dialogs.pressedKey = Key::None;
        EXPECT_EQ(form.result(), 0);
        EXPECT_FALSE(QFile::exists(drivePath(QStringLiteral("cd/MENU"))));
    }
}

TEST_F(GenerationDialogTest, YesGeneratesAndReportsSuccessOnlyWhenAllWent)
{
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    TfrmGeneruj form(nullptr, context, settings);
    form.klwOKClick(form.klwOK);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Generowanie zakończone!\r\rProgram menu i jego biblioteki zajmują na płycie 0,0 MB.");
    EXPECT_TRUE(QFile::exists(drivePath(QStringLiteral("cd/MENU/ORVANTA.INI"))));

    // A refusal names the reason instead, and the dialog stays.
    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    TfrmGeneruj again(nullptr, context, settings);
    again.edtKatalogDane->setText(QStringLiteral("Dane"));
    again.klwOKClick(again.klwOK);
    EXPECT_EQ(again.result(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Generowanie nie zostało rozpoczęte"));
}

// A menu folder that cannot be made (a file in its way) is refused with its
// reason before the question that warns of deleting the old targets, and
// the old targets stay.
TEST_F(GenerationDialogTest, AnUnwritableTargetIsRefusedBeforeTheQuestionOfDeleting)
{
    writeText(QStringLiteral("cd/MENU/Dane/gry.RV3"), QStringLiteral("old"));
    writeText(QStringLiteral("cd/plik"), QStringLiteral("not a folder"));
    dialogs.answers = {MessageAnswer::Yes};
    TfrmGeneruj form(nullptr, context, settings);
    form.edtKatalogMenu->setText(drivePath(QStringLiteral("cd/plik/MENU/")));
    form.klwOKClick(form.klwOK);
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].buttons, Platform::MessageButtons::Ok);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Generowanie nie zostało rozpoczęte:\rNie można zapisywać w folderze %1: %2")
                                            .arg(drivePath(QStringLiteral("cd/plik")), Platform::systemErrorText(ENOTDIR)));
    EXPECT_EQ(readBytes(QStringLiteral("cd/MENU/Dane/gry.RV3")), stored(QStringLiteral("old")));
}

// What could not be copied is told under its reason, each file once, in a
// box whose list of files scrolls; the dialog stays open.
TEST_F(GenerationDialogTest, TheReportTellsEachReasonOnceWithItsFilesInABoxThatScrolls)
{
    const QString glyph = drivePath(QStringLiteral("work/pics/glyph.BMP"));
    const QString back = drivePath(QStringLiteral("work/pics/back.BMP"));
    for (const QString &picture : {glyph, back}) { // back.BMP is named by both windows
        ASSERT_TRUE(QFile::remove(picture));
        ASSERT_EQ(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    }
    openProject();
    dialogs.answers = {MessageAnswer::Yes};
    TfrmGeneruj form(nullptr, context, settings);
    form.klwOKClick(form.klwOK);
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Generowanie nie powiodło się:");
    EXPECT_EQ(dialogs.messages[1].details,
              QStringLiteral("To nie jest zwykły plik (nie skopiowano 2 plików):\n%1\n%2").arg(glyph, back));
}

// With unsaved changes, Cancel stops, No generates from the project as
// saved (the dialog opens), Yes saves first.
TEST_F(GenerationDialogTest, UnsavedChangesAreSavedFirstOrTheSavedProjectIsUsed)
{
    context.ProjectModified = true;
    dialogs.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(runGenerationDialog(nullptr, context, settings));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains("niezapisane zmiany"));
    EXPECT_EQ(dialogs.messages[0].buttons, Platform::MessageButtons::YesNoCancel);

    const QByteArray saved = readBytes(QStringLiteral("work/proj.KLV"));
    dialogs.answers = {MessageAnswer::No};
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto *dialog = qobject_cast<TfrmGeneruj *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    EXPECT_FALSE(runGenerationDialog(nullptr, context, settings));
    EXPECT_TRUE(shown);
    EXPECT_EQ(readBytes(QStringLiteral("work/proj.KLV")), saved);
    EXPECT_FALSE(QFile::exists(drivePath(QStringLiteral("cd/MENU"))));
}

// The menu folder is proposed in the project's CD folder unless
// Dodorurav.cfg names one; AUTORUN.INF can start the autostart program only
// when there is one.
TEST_F(GenerationDialogTest, ProposesTheCdFoldersMenuAndTheRuntimeWithoutAnAutostartProgram)
{
    settings.file(GeneratorFile::MenuFolder).clear();
    TfrmGeneruj form(nullptr, context, settings);
    EXPECT_EQ(form.edtKatalogMenu->text(), drivePath(QStringLiteral("MENU/")));
    EXPECT_EQ(form.edtKatalogMulti->text(), drivePath(QStringLiteral("MENU/Multimedia/")));
    EXPECT_EQ(form.edtKatalogDane->text(), drivePath(QStringLiteral("MENU/Dane/")));
    EXPECT_TRUE(form.chkAuto->checked());
    EXPECT_TRUE(form.lblNoAutostart->isHidden());

    settings.file(GeneratorFile::Autostart) = drivePath(QStringLiteral("bin/brak"));
    TfrmGeneruj without(nullptr, context, settings);
    EXPECT_FALSE(without.chkAuto->checked());
    EXPECT_TRUE(without.chkMenu->checked());
    EXPECT_FALSE(without.lblNoAutostart->isHidden());
}

// What copied data files name off the CD is listed before anything is
// copied, and the final message counts the programs.
TEST_F(GenerationDialogTest, DataFilesNamingFilesOffTheCdAreListedAndCounted)
{
    writeText(QStringLiteral("cd/PROG/gra.sh"), QStringLiteral("gra"));
    writeText(QStringLiteral("work/poza.sh"), QStringLiteral("poza"));
    writeText(QStringLiteral("work/dane/gry.RV3"),
              QStringLiteral("TITLE=Gry\nDESC=\n\n[Gra]\nSETUP=PROG\\gra.sh\nKATALOG=PROG\\\n"
                             "[Brak]\nSETUP=PROG\\brak.sh\n[Poza]\nSETUP=work\\poza.sh\n"));
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    TfrmGeneruj form(nullptr, context, settings);
    QStringList warnings;
    for (int row = 0; row < form.Lista->count(); ++row) {
        if (form.Lista->item(row)->text().startsWith(QLatin1String("Uwaga!")))
            warnings << form.Lista->item(row)->text();
    }
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Uwaga! gry.RV3, program \"Brak\": SETUP=PROG\\brak.sh - brak pliku"),
                                     QStringLiteral("Uwaga! gry.RV3, program \"Poza\": SETUP=work\\poza.sh - leży poza katalogiem płyty")}));
    form.klwOKClick(form.klwOK);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "Generowanie zakończone!\r\rProgram menu i jego biblioteki zajmują na płycie 0,0 MB."
                                        "\r\rProgramy, które wskazują pliki spoza płyty (lista \"Pliki źródłowe\"): 2");
}

// A program's name is as long as whoever made the data file wanted: its
// warning line draws only the bounded part, the line's beginning and end.
TEST_F(GenerationDialogTest, ALongProgramNameDrawsABoundedLine)
{
    const QString name = QString(100000, u'x');
    writeText(QStringLiteral("work/dane/gry.RV3"),
              QStringLiteral("TITLE=Gry\nDESC=\n\n[%1]\nSETUP=PROG\\brak.sh\n").arg(name));
    TfrmGeneruj form(nullptr, context, settings);
    const QString line = QStringLiteral("Uwaga! gry.RV3, program \"%1\": SETUP=PROG\\brak.sh - brak pliku").arg(name);
    const QList<QListWidgetItem *> found = form.Lista->findItems(line, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    form.show();
    form.Lista->scrollToItem(found.first());
    QApplication::processEvents();
    const QString drawn = TestSupport::textsDrawnBy(*form.Lista->viewport()).join(QString());
    EXPECT_TRUE(drawn.contains(Platform::boundedForDisplay(line)));
    EXPECT_FALSE(drawn.contains(name));
}

TEST_F(GenerationDialogTest, PaintsItsPagesWithHeadersAndMissingFilesInTheirColours)
{
    settings.file(GeneratorFile::Copier).clear();
    TfrmGeneruj form(nullptr, context, settings);
    form.show();
    QDir().mkpath(QStringLiteral(KALVORA_TEST_OUTPUT_DIR));
    const QImage sources = form.grab().toImage();
    sources.save(QStringLiteral(KALVORA_TEST_OUTPUT_DIR "/generation_sources.png"));
    form.PageControl1->setCurrentWidget(form.tabAutoStart);
    form.grab().save(QStringLiteral(KALVORA_TEST_OUTPUT_DIR "/generation_autorun.png"));
    // The header line is blue and the copier's message red.
    const QImage list = form.Lista->viewport()->grab().toImage();
    bool blue = false, red = false;
    for (int y = 0; y < list.height(); ++y) {
        for (int x = 0; x < list.width(); ++x) {
            const QColor c = list.pixelColor(x, y);
            blue |= c == QColor(Qt::blue);
            red |= c == QColor(Qt::red);
        }
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
}

namespace {

// Runs save once, while the question before generating is open, as the
// data editor saving a file meanwhile does.
class SavingWhileAsked : public TestSupport::RecordingDialogs
{
public:
    std::function<void()> save;

    Platform::MessageAnswer message(QWidget *parent, const QString &text, const QString &caption,
                                    Platform::MessageButtons buttons, Platform::MessageIcon icon,
                                    std::optional<Platform::MessageAnswer> defaultAnswer) override
    {
        if (buttons == Platform::MessageButtons::YesNoCancel && save)
            std::exchange(save, {})();
        return RecordingDialogs::message(parent, text, caption, buttons, icon, defaultAnswer);
    }
};

} // namespace

// The data file saved in the data editor while the question is open is
// the one on the CD, not the one the dialog read before asking.
TEST_F(GenerationDialogTest, ADataFileSavedWhileTheQuestionIsOpenGoesOnTheCdAsSaved)
{
    writeText(QStringLiteral("cd/PROG/gra.sh"), QStringLiteral("gra"));
    const QString fromTop = Platform::toStoredPath(QStringLiteral("/"), drivePath(QStringLiteral("cd/PROG/gra.sh")));
    const QString before = QStringLiteral("TITLE=Gry\nDESC=\n\n[Gra]\nSETUP=%1\n").arg(fromTop);
    writeText(QStringLiteral("work/dane/gry.RV3"), before);
    SavingWhileAsked asking;
    asking.answers = {MessageAnswer::Yes};
    asking.save = [&] { writeText(QStringLiteral("work/dane/gry.RV3"), before + QStringLiteral("[Nowa]\nOPIS=nowa\n")); };
    TfrmGeneruj form(nullptr, context, settings);
    form.klwOKClick(form.klwOK);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const DataFile::ReadResult copy = DataFile::read(drivePath(QStringLiteral("cd/MENU/Dane/gry.RV3")));
    ASSERT_TRUE(copy.ok());
    ASSERT_EQ(copy.category.programs.size(), 2);
    EXPECT_EQ(copy.category.programs[0].setup, "PROG\\gra.sh");
    EXPECT_EQ(copy.category.programs[1].name, "Nowa");
}

// A data file the readers refuse (larger than they read) is no ordinary
// ticked line: its line says why, the warnings name it, and the final
// message names it with the reason, not a plain "Generowanie zakończone!".
TEST_F(GenerationDialogTest, ADataFileThatCannotBeReadIsNamedWithItsReason)
{
    QFile big(drivePath(QStringLiteral("work/dane/prog.RV3")));
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    ASSERT_TRUE(big.resize(Platform::SizeLimits::Profile + 1)); // sparse: nothing is written
    big.close();
    const QString reason = QStringLiteral("plik większy niż %1 bajtów").arg(Platform::SizeLimits::Profile);
    dialogs.answers = {MessageAnswer::Yes};
    TfrmGeneruj form(nullptr, context, settings);
    QStringList lines;
    for (int row = 0; row < form.Lista->count(); ++row)
        lines << form.Lista->item(row)->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("work\\dane\\prog.RV3 (nie można odczytać: %1)").arg(reason)))
        << lines.join(u'\n').toStdString();
    const qsizetype header = lines.indexOf(QStringLiteral(">>> PLIKI DANYCH, KTÓRYCH NIE MOŻNA ODCZYTAĆ <<<"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(lines.value(header + 1), QStringLiteral("Uwaga! prog.RV3 - nie można odczytać pliku danych: %1").arg(reason));

    form.klwOKClick(form.klwOK);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("Generowanie zakończone!\r\rProgram menu i jego biblioteki zajmują "
                                                       "na płycie 0,0 MB.\r\rPliki danych, których nie można "
                                                       "odczytać (menu nie pokaże ich programów):\rprog.RV3: %1")
                                            .arg(reason));
    EXPECT_EQ(dialogs.messages[1].icon, Platform::MessageIcon::Warning);
}
