// The main window's commands: opening and saving projects, the save
// question, the hint window and the recent projects.
#include "generatorwindow.h"

#include "about/aboutbox.h"
#include "config/gencfgdialog.h"
#include "mainwindow/asystent.h"
#include "mainwindow/mainwindowmessages.h"
#include "project/cdfolder.h"
#include "project/designermessages.h"
#include "inspector/objectinspector.h"
#include "surface/menusurface.h"
#include "selection/stretchselection.h"
#include "templates/templatedialog.h"
#include "undo/designundo.h"
#include "undo/undowindow.h"

#include <buttons/menubutton.h>
#include <dock/toolbar.h>
#include <shell/filedrag.h>

#include <dialogs.h>
#include <launcher.h>
#include <paths.h>
#include <profilefile.h>
#include <savenames.h>
#include <storedfile/storedfilekind.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

namespace {

// Shows a Yes/No/Cancel question box with DesignerCaption and returns the button the user chose.
Platform::MessageAnswer ask(QWidget *parent, const QString &text)
{
    return Platform::showMessage(parent, text, DesignerCaption, Platform::MessageButtons::YesNoCancel,
                                 Platform::MessageIcon::Question);
}

// Error box with only an OK button; used for every refusal and failure this file reports.
void complain(QWidget *parent, const QString &text)
{
    Platform::showMessage(parent, text, DesignerCaption, Platform::MessageButtons::Ok,
                          Platform::MessageIcon::Error);
}

// Matches the extension against the three project extensions exactly, ignoring case: "klv" and
// "Ini" pass, "KLV2" does not.
bool isProjectFileName(const QString &extension)
{
    for (const char *known : {"KLV", "SBL", "INI"}) {
        if (extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// Returns whether the caller may go on and replace the project: true at once when nothing is
// modified, without asking.
bool TfrmGenerator::saveQuestion()
{
    if (!m_context.ProjectModified)
        return true;
    switch (ask(this, MainWindowMessages::saveQuestion())) {
    // With Yes, the result of the save decides: a failed save keeps the caller from discarding the
    // project.
    case Platform::MessageAnswer::Yes:
        // A save that failed must not let the changes go.
        return m_project.Zapisz();
    case Platform::MessageAnswer::No:
        return true;
    // Cancel and any other answer, such as closing the box, stop the caller.
    default:
        return false;
    }
}

// True while a project is open; commands that need a project check this before acting.
bool TfrmGenerator::needsProject() const
{
    return m_context.ProjectIni != nullptr;
}

// Why the file cannot be opened as a project; empty when it can. A file
// that is missing or holds something else would open as an empty design,
// and its next save would write that over what is there.
QString TfrmGenerator::refusalToOpen(const QString &path) const
{
    if (!QFileInfo::exists(path))
        return MainWindowMessages::projectMissing(path);
    // An identification error is shown to the user as its own text.
    const StoredFile::Identified file = StoredFile::identify(path);
    if (!file.ok())
        return file.error;
    if (!StoredFile::opensAsProject(file.kind))
        return MainWindowMessages::notAProjectFile(path);
    return {};
}

void TfrmGenerator::openProject(const QString &fileName, bool startUndoOver)
{
    // The path is made absolute first, so the refusal check, the CD folder offer and LoadINI all
    // see the same path.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // The project open so far stays open, its history too.
    if (const QString refusal = refusalToOpen(path); !refusal.isEmpty()) {
        complain(this, refusal);
        return;
    }
    // The undo history is reset only after the file has passed the check; a refused file leaves
    // the history as it was.
    if (startUndoOver)
        m_context.undo().startOver();
    offerCdFolder(this, m_context, path);
    m_project.LoadINI(path);
    // Runs after LoadINI so the title, inspector and CD folder label reflect the project just
    // loaded.
    projectOpened();
}

void TfrmGenerator::showCdFolder()
{
    // With no project the label is emptied, and its tooltip follows the text.
    lblKatalogPlyty->setText(m_context.ProjectIni ? CdFolder::describe(m_context.DriveRoot) : QString());
    lblKatalogPlyty->setToolTip(lblKatalogPlyty->text());
    // The menu bar lays its corner out anew only when it is given one.
    lblKatalogPlyty->adjustSize();
    menuBar()->setCornerWidget(lblKatalogPlyty, Qt::TopRightCorner);
}

// The CD folder label is refreshed even when loading left no project; the title, inspector and
// ticked Obiekty menu item are set only when one is open.
void TfrmGenerator::projectOpened()
{
    showCdFolder();
    if (!m_context.ProjectIni)
        return;
    setWindowTitle(m_context.MainCaption);
    m_palette->showInspector();
    mnuObiekty->setChecked(true);
}


// The action is enabled at once; whether a project is needed is checked each time it fires, so a
// project-bound command does nothing while none is open.
void TfrmGenerator::plugIn(QAction *command, std::function<void()> run, bool needsProject)
{
    connect(command, &QAction::triggered, this, [this, run = std::move(run), needsProject] {
        if (!needsProject || this->needsProject())
            run();
    });
    command->setEnabled(true);
}

// Runs its work only on the first activation; later activations return at once.
void TfrmGenerator::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The frame may have come without a move of the window.
    moveWindowsUnderStrip();
    // Only the first command-line argument is opened; any others are ignored.
    if (!m_arguments.isEmpty())
        openProject(m_arguments.first());
}

void TfrmGenerator::mnuNowyClick(QObject *)
{
    if (!saveQuestion())
        return;
    // The chosen name gets ".KLV" when it has no extension; an empty name ends the command without
    // creating a file.
    const QString fileName = Platform::withDefaultExtension(
        this,
        Platform::Dialogs::instance().saveFile(this, MainWindowMessages::newProjectCaption(), QString(),
                                               DesignerMessages::projectFilter()),
        QStringLiteral(".KLV"), DesignerCaption);
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    // Truncate empties a file that already exists under the chosen name before it is opened as the
    // new project.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        complain(this, DesignerMessages::cannotCreate(fileName));
        return;
    }
    file.close();
    // False keeps the undo history running across the new project.
    openProject(fileName, false);
}

void TfrmGenerator::mnuOtworzClick(QObject *)
{
    if (!saveQuestion())
        return;
    // The dialog starts at the current project's file when one is open.
    const QString start = m_context.ProjectIni ? m_context.ProjectIni->fileName() : QString();
    const QString fileName = Platform::Dialogs::instance().openFile(this, MainWindowMessages::openProjectCaption(),
                                                                    start, MainWindowMessages::openFilter());
    if (!fileName.isEmpty())
        openProject(fileName);
}

void TfrmGenerator::mnuSzablonClick(QObject *)
{
    runTemplateChooser(this, templateChooserSetup());
}

// The callbacks capture this, so the setup is usable only while this window exists.
TemplateChooserSetup TfrmGenerator::templateChooserSetup()
{
    TemplateChooserSetup setup;
    setup.userDir = m_context.DataDir;
    setup.programDir = m_context.GeneratorDir;
    setup.driveRoot = m_context.DriveRoot;
    setup.configured = {m_config.file(GeneratorFile::MpegDll), m_config.file(GeneratorFile::Menu),
                        m_config.file(GeneratorFile::Copier), m_config.file(GeneratorFile::Autostart)};
    setup.saveQuestion = [this] { return saveQuestion(); };
    // A project from a template goes on in the running undo history.
    setup.openProject = [this](const QString &fileName) { openProject(fileName, false); };
    setup.showHelp = [this] { mnuTematyClick(mnuTematy); };
    return setup;
}

void TfrmGenerator::MRUMRUItemClick(const QString &fileName)
{
    if (saveQuestion())
        openProject(fileName);
}

void TfrmGenerator::FileDrag1Drop(QObject *)
{
    if (FileDrag1->fileCount() == 0)
        return;
    // Only the first dropped file is considered; its extension is checked before the save
    // question, so a wrong file is refused without asking.
    const QString fileName = FileDrag1->nameWithPath().first();
    // Anything else would be read as a project and could be written over.
    if (!isProjectFileName(FileDrag1->extension().first())) {
        complain(this, MainWindowMessages::notAProject(fileName));
        return;
    }
    if (saveQuestion())
        openProject(fileName);
}

void TfrmGenerator::mnuZapiszClick(QObject *)
{
    // The save result is not used here; nothing else happens after it.
    if (needsProject())
        m_project.Zapisz();
}

void TfrmGenerator::mnuObiektyClick(QObject *)
{
    // Without a project the menu item is unticked again, so it never shows a palette that has
    // nothing to inspect.
    if (!needsProject()) {
        mnuObiekty->setChecked(false);
        return;
    }
    if (mnuObiekty->isChecked()) {
        // The inspector is refreshed before the palette becomes visible.
        m_context.inspector().showInspector();
        m_palette->show();
    } else {
        m_palette->hide();
    }
}

void TfrmGenerator::paletteClosed()
{
    mnuObiekty->setChecked(false);
}

void TfrmGenerator::mnuPasekClick(QObject *)
{
    // The toolbar follows the menu tick; the call below runs in any case, because a hidden window
    // would not notice the change.
    pasekPodstawowy->setVisible(mnuPasek->isChecked());
    // A hidden window hears no visibility change of its toolbar.
    toolbarVisibilityChanged();
}

void TfrmGenerator::mnuZrodloClick(QObject *)
{
    if (!needsProject())
        return;
    const QString fileName = m_context.ProjectIni->fileName();
    // Always as text: the desktop would open a project in the designer.
    const Platform::LaunchResult result = Platform::Launcher::instance().openAsText(fileName);
    if (!result)
        complain(this, MainWindowMessages::cannotOpenSource(fileName, result.error));
}

void TfrmGenerator::mnuKonfiguracjaClick(QObject *)
{
    // A cancelled dialog leaves the options and undo limit as they were.
    if (!showGeneratorConfigDialog(this, *m_cfg, m_config))
        return;
    // The new preferences and the frame's colours apply at once.
    readOptions();
    m_undo->setLimit(m_config.maxUndo);
}

void TfrmGenerator::mnuTematyClick(QObject *)
{
    // Looks for Duv2.hlp in the Pomoc folder ignoring case, so "duv2.HLP" is found; when nothing
    // matches the plain name is used, and the error names that path.
    const QString helpDir = Platform::resolveStoredPath(m_context.GeneratorDir, QStringLiteral("Pomoc"));
    const QString found = Platform::findEntryCaseInsensitive(helpDir, QStringLiteral("Duv2.hlp"));
    const QString helpFile = helpDir + u'/' + (found.isEmpty() ? QStringLiteral("Duv2.hlp") : found);
    const Platform::LaunchResult result = Platform::Launcher::instance().openDocument(helpFile);
    if (!result)
        complain(this, MainWindowMessages::noHelp(helpFile, result.error));
}

void TfrmGenerator::mnuPodpowiedziClick(QObject *)
{
    if (mnuPodpowiedzi->isChecked()) {
        // The hint window is made on first use and kept; its OnClosed hook clears the pointer and
        // the menu tick.
        if (!m_asystent) {
            m_asystent = new TfrmAsystent(*m_cfg, m_context.MainWindowStrip.line);
            m_asystent->OnClosed = [this] { asystentClosed(); };
        }
        // Placed clear of the history window before it appears.
        keepHintsClearOfHistory();
        m_asystent->show();
    } else if (m_asystent) {
        m_asystent->close();
    }
}

TfrmAsystent *TfrmGenerator::asystent() const
{
    return m_asystent;
}

void TfrmGenerator::asystentClosed()
{
    // The window deletes itself once closed.
    m_asystent = nullptr;
    // Keeps the menu tick in step when the user closes the hint window itself.
    mnuPodpowiedzi->setChecked(false);
}

void TfrmGenerator::mnuInformacjaClick(QObject *)
{
    runAboutBox(this);
}

void TfrmGenerator::speedUseKlamraClick(QObject *)
{
    m_context.ClickSelects = speedUseKlamra->down();
    // Turning the mode off detaches every selection; turning it on attaches the current object,
    // unless there is none or it is the surface itself.
    if (!m_context.ClickSelects)
        m_selection->detachAll();
    else if (m_context.CurrentObject && m_context.Surface && m_context.CurrentObject != m_context.Surface)
        m_selection->attach(m_context.CurrentObject);
}

void TfrmGenerator::mnuHistoriaClick(QObject *)
{
    m_undoWindow->show();
    m_undoWindow->raise();
    keepHintsClearOfHistory();
}

QRect TfrmGenerator::outerFrame(const QWidget &window) const
{
    // Before the window manager has framed a window its frame is taken to
    // be alike the main window's.
    const QWindow *handle = window.windowHandle();
    // A null handle or empty margins falls back to MainWindowStrip.frame; for a 300x200 window
    // with margins 1,30,1,1 the result is 302x231 at the window's position.
    const QMargins frame = handle && !handle->frameMargins().isNull() ? handle->frameMargins()
                                                                      : m_context.MainWindowStrip.frame;
    return QRect(window.pos(), window.size().grownBy(frame));
}

void TfrmGenerator::keepHintsClearOfHistory()
{
    // Both default to the screen's right edge under the main window.
    if (!m_asystent || !m_undoWindow || !m_undoWindow->isVisible())
        return;
    // Falls back to the primary screen; with no screen at all an empty rectangle is passed as the
    // area.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    m_asystent->move(AroundMainWindow::clearOf(outerFrame(*m_asystent), outerFrame(*m_undoWindow),
                                               screen ? screen->availableGeometry() : QRect()));
}

TfrmUndo *TfrmGenerator::undoWindow() const
{
    return m_undoWindow;
}

void TfrmGenerator::reloadFromDisk()
{
    // Unsaved changes are not thrown away unasked.
    if (!needsProject() || !saveQuestion())
        return;
    // Reopens the same file with the default undo choice of openProject.
    openProject(m_context.ProjectIni->fileName());
}

void TfrmGenerator::Asystuj(const QString &key, QObject *object)
{
    if (!m_asystent)
        return;
    // An empty key is taken from the object through HintTexts::keyOf; a key missing from
    // m_hintTexts yields a default-constructed text.
    m_asystent->showText(m_hintTexts.value(key.isEmpty() ? HintTexts::keyOf(object) : key));
}

void TfrmGenerator::AsystaHintowa(const QString &hint)
{
    // Passes the hint string as the key, with the object argument left at its default.
    Asystuj(hint);
}
