/*
 * Drives the folder-change dialog TfrmSciezki, and the fixed size of TfrmWymagane, over a project
 * file the fixture writes on the drive. Dialogs are recorded rather than shown. Each form comes
 * from dialog(), whose PathChangeSetup callbacks count save questions, answer from saveAnswer and
 * log reopened files in the fixture's fields. So cases set those fields before acting and read
 * them afterwards. Scripted values in dialogs (pathAnswers, answers, pressedKey) play the user,
 * and the checks read the edit and combo boxes, the recorded messages and the project's bytes.
 */
#include "designerfixture.h"

#include <pathchange/pathdialog.h>
#include <pathchange/pathmessages.h>
#include <pathchange/requiredfiles.h>
#include <propertyeditors/editormessages.h>

#include <QComboBox>
#include <QPushButton>
#include <buttons/menubutton.h>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <testsupport.h>

using Platform::MessageAnswer;

namespace {
const QString kProject = QStringLiteral("[DATA]\n1001=dane\\gry.rv3\n[GLYPH]\n1001=obrazy\\k.bmp\n");
} // namespace

class PathDialogTest : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // A real subfolder, so a browse can pick a folder two levels down.
        QDir().mkpath(drivePath(QStringLiteral("grafika/ikony")));
        writeText(QStringLiteral("projekt/MENU.KLV"), kProject);
    }
    std::unique_ptr<TfrmSciezki> dialog()
    {
        // The lambdas capture this, so a form must not outlive the fixture. The first counts the
        // save questions and returns saveAnswer; the second appends each reopened file.
        PathChangeSetup setup{drivePath(QStringLiteral("projekt/MENU.KLV")), drivePath(),
                              [this] { ++saveQuestions; return saveAnswer; },
                              [this](const QString &file) { reopened.append(file); }};
        return std::make_unique<TfrmSciezki>(setup);
    }
    QByteArray project() const { return readBytes(QStringLiteral("projekt/MENU.KLV")); }

    int saveQuestions = 0;
    bool saveAnswer = true;
    QStringList reopened;
};

TEST_F(PathDialogTest, OffersTheFoldersOfTheFileAndBrowsesBelowTheDrive)
{
    const auto form = dialog();
    EXPECT_EQ(form->lblNazwaINI->text(), u"MENU.KLV");
    EXPECT_EQ(form->cmbSciezki->count(), 2);
    EXPECT_EQ(form->cmbSciezki->currentText(), u"dane\\");

    QTemporaryDir outside;
    const QString root = QDir::toNativeSeparators(drivePath());
    const struct {
        QString chosen;
        const char *field; // after the choice
        QString message;   // empty: none
    } cases[] = {
        {drivePath(QStringLiteral("grafika/ikony")), "grafika\\ikony\\", {}},
        {drivePath(QStringLiteral("GRAFIKA")), "GRAFIKA\\", {}},
        {outside.path(), "GRAFIKA\\", EditorMessages::outsideDrive(outside.path(), root)},
        {drivePath(), "", {}}, // the root itself: no folder
        {{}, "", {}},          // cancelled
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        dialogs.messages.clear();
        // Each browse takes its answer from pathAnswers; an empty QString stands for a cancelled
        // browse.
        dialogs.pathAnswers = {c.chosen};
        form->BrowseIt(form->klwBrowse);
        // A chosen folder comes back relative to the drive, with backslashes and a trailing one.
        // GRAFIKA keeps its letters as given, and the drive root itself gives an empty field.
        EXPECT_EQ(form->edtKatalog->text(), QString::fromUtf8(c.field));
        ASSERT_EQ(dialogs.messages.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.messages.first().text, c.message);
        }
    }
    // The browse dialog's recorded caption ends with browseTitle.
    EXPECT_TRUE(dialogs.dialogs.first().endsWith(PathMessages::browseTitle()));
}

TEST_F(PathDialogTest, AnEmptyNewFolderIsAskedForAndTheSaveQuestionComesBeforeTheFileChanges)
{
    const QByteArray before = project();
    const auto form = dialog();
    const struct {
        const char *newFolder;
        QList<MessageAnswer> answers;
        bool saveAnswer;
        bool changed;
    } cases[] = {
        {"", {MessageAnswer::No}, true, false},
        {"", {MessageAnswer::Cancel}, true, false},
        {"Programy", {}, false, false},
        {"", {MessageAnswer::Yes}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.newFolder);
        // The file is rewritten for each case, so a change made in one case cannot carry into the
        // next.
        writeText(QStringLiteral("projekt/MENU.KLV"), kProject);
        dialogs.messages.clear();
        dialogs.answers = c.answers;
        saveAnswer = c.saveAnswer;
        reopened.clear();
        // Index 0 is dane\, the folder every case tries to move.
        form->cmbSciezki->setCurrentIndex(0);
        form->edtKatalog->setText(QString::fromUtf8(c.newFolder));
        form->klwZmianiajClick(form->klwZmianiaj);
        if (!c.answers.isEmpty()) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages.first().text, PathMessages::noNewFolder());
            EXPECT_EQ(dialogs.messages.first().caption, PathMessages::noNewFolderCaption());
            EXPECT_EQ(dialogs.messages.first().icon, Platform::MessageIcon::Warning);
            EXPECT_EQ(dialogs.messages.first().buttons, Platform::MessageButtons::YesNoCancel);
        }
        EXPECT_EQ(project() != before, c.changed);
        EXPECT_EQ(reopened.size(), c.changed ? 1 : 0);
    }
    // Only the Yes case wrote: dane\gry.rv3 became gry.rv3, GLYPH kept its value, and the file was
    // reopened once.
    EXPECT_EQ(project(), stored(QStringLiteral("[DATA]\n1001=gry.rv3\n[GLYPH]\n1001=obrazy\\k.bmp\n")));
    EXPECT_EQ(reopened, QStringList{drivePath(QStringLiteral("projekt/MENU.KLV"))});
    // The folders of the file as it is now.
    EXPECT_EQ(form->cmbSciezki->count(), 1);
    EXPECT_EQ(form->cmbSciezki->currentText(), u"obrazy\\");
}

// After a change the old-folder box shows another folder; a stray Enter
// must not move that one into the new folder too.
TEST_F(PathDialogTest, AfterAChangeTheNewFolderIsEmptyAgainSoEnterAsks)
{
    writeText(QStringLiteral("projekt/MENU.KLV"),
              QStringLiteral("[NEXT_WINDOW_INI]\n1001=okna\\DRUGIE.INI\n[GLYPH]\n1001=stare\\k.bmp\n"));
    const auto form = dialog();
    form->show();
    form->cmbSciezki->setCurrentIndex(form->cmbSciezki->findText(QStringLiteral("stare\\")));
    form->edtKatalog->setText(QStringLiteral("grafika\\"));
    form->klwZmianiaj->click();
    const QByteArray changed =
        stored(QStringLiteral("[NEXT_WINDOW_INI]\n1001=okna\\DRUGIE.INI\n[GLYPH]\n1001=grafika\\k.bmp\n"));
    ASSERT_EQ(project(), changed);
    EXPECT_EQ(form->cmbSciezki->currentText(), u"okna\\");
    EXPECT_TRUE(form->edtKatalog->text().isEmpty());
    // Because klwZmianiaj stays the default button, Return in edtKatalog presses it.
    EXPECT_TRUE(form->klwZmianiaj->isDefault());

    dialogs.messages.clear();
    dialogs.answers = {MessageAnswer::No};
    // Return with an empty new folder brings the warning, and the scripted No keeps the file as it
    // was after the first change.
    QTest::keyClick(form->edtKatalog, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, PathMessages::noNewFolder());
    EXPECT_EQ(project(), changed);
    EXPECT_EQ(reopened.size(), 1);

    // Enter at the question as well leaves the file alone.
    dialogs.pressedKey = TestSupport::RecordingDialogs::Key::Enter;
    QTest::keyClick(form->edtKatalog, Qt::Key_Return);
    dialogs.pressedKey = TestSupport::RecordingDialogs::Key::None;
    // The question is asked a second time, while the file and the reopen count stay as they were.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(project(), changed);
    EXPECT_EQ(reopened.size(), 1);
}

// Both dialogs have a fixed border: what they open at is all the size
// they have.
TEST_F(PathDialogTest, ThePathAndRequiredFilesDialogsCannotBeResized)
{
    const auto paths = dialog();
    TfrmWymagane required({{QStringLiteral("dane\\gry.rv3"), false}});
    const struct {
        QDialog *dialog;
        QSize opening; // at least
    } cases[] = {
        {paths.get(), {321, 141}},
        {&required, {282, 287}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        c.dialog->show();
        // Equal minimum and maximum sizes make the size fixed, and the size it shows at must be
        // that fixed one. The opening sizes are only lower bounds.
        EXPECT_EQ(c.dialog->minimumSize(), c.dialog->maximumSize());
        EXPECT_EQ(c.dialog->size(), c.dialog->minimumSize());
        EXPECT_GE(c.dialog->width(), c.opening.width());
        EXPECT_GE(c.dialog->height(), c.opening.height());
        // Hiding each dialog before the next keeps only one shown at a time.
        c.dialog->hide();
    }
}
