/*
 * Runs the dialog that replaces one folder prefix with another in the path values of a project
 * file on disk. FormCreate() fills the editable combo with the distinct folders PathRewrite finds
 * in the file, both when the dialog opens and after each change. The user picks an old folder and
 * types or browses a new one under the drive root. The change button checks the pair, asks about
 * an empty new folder and about unsaved edits, rewrites the file and calls the optional reopen
 * callback. runPathChange() shows the dialog modally.
 */
#include "pathchange/pathdialog.h"

#include "pathchange/pathmessages.h"
#include "pathchange/pathrewrite.h"
#include "project/designercontext.h"
#include "propertyeditors/pickedpaths.h"

#include <browse/browsefolder.h>
#include <buttons/menubutton.h>
#include <lists/boundedlines.h>

#include <dialogs.h>
#include <paths.h>
#include <profilefile.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// m_setup is moved in before buildForm and FormCreate read it; the fixed size is set last, once
// the layout can report its minimum.
TfrmSciezki::TfrmSciezki(PathChangeSetup setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
{
    buildForm();
    FormCreate();
    // A fixed dialog border: the user cannot resize it; the contents may
    // need more than the size it opens at.
    setFixedSize(QSize(321, 141).expandedTo(minimumSizeHint()));
}

void TfrmSciezki::buildForm()
{
    setObjectName(QStringLiteral("frmSciezki"));
    setWindowTitle(PathMessages::pathCaption());
    lblNazwaINI = new QLabel;
    lblNazwaINI->setObjectName(QStringLiteral("lblNazwaINI"));
    lblNazwaINI->setAlignment(Qt::AlignCenter);
    cmbSciezki = new QComboBox;
    cmbSciezki->setObjectName(QStringLiteral("cmbSciezki"));
    cmbSciezki->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list shows only folders read from the
    // file.
    cmbSciezki->setInsertPolicy(QComboBox::NoInsert);
    showBoundedLines(*cmbSciezki, 48);
    edtKatalog = new QLineEdit;
    edtKatalog->setObjectName(QStringLiteral("edtKatalog"));
    klwBrowse = new TMenuButton;
    klwBrowse->setObjectName(QStringLiteral("klwBrowse"));
    klwBrowse->setCaption(QStringLiteral("..."));
    klwBrowse->setFixedSize(24, 22);
    // TMenuButton reports clicks through its OnClick callback, which is forwarded here to
    // BrowseIt.
    klwBrowse->OnClick = [this](QObject *sender) { BrowseIt(sender); };
    klwZmianiaj = new QPushButton(QStringLiteral("&Zmieniaj"));
    klwZmianiaj->setObjectName(QStringLiteral("klwZmianiaj"));
    // As the default button, it starts the change when Enter is pressed in the dialog.
    klwZmianiaj->setDefault(true);
    klwZamknij = new QPushButton(QStringLiteral("&Zamknij"));
    klwZamknij->setObjectName(QStringLiteral("klwZamknij"));
    connect(klwZmianiaj, &QPushButton::clicked, this, [this] { klwZmianiajClick(klwZmianiaj); });
    // Close only rejects the dialog; every change has already been written to disk by then.
    connect(klwZamknij, &QPushButton::clicked, this, &QDialog::reject);
    BrowseFld = new TBrowseFolder(this);
    BrowseFld->Title = PathMessages::browseTitle();
    BrowseFld->Flags = bfStatusText;
    BrowseFld->ShowPathInStatusArea = true;

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblNazwaINI, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka w pliku do zamiany:")), 1, 0, 1, 2);
    grid->addWidget(cmbSciezki, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nowa ścieżka:")), 3, 0, 1, 2);
    grid->addWidget(edtKatalog, 4, 0);
    grid->addWidget(klwBrowse, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(klwZmianiaj);
    buttons->addWidget(klwZamknij);
    grid->addLayout(buttons, 5, 0, 1, 2);
}

void TfrmSciezki::FormCreate()
{
    // Reads the file as it now is on disk, so after a rewrite the combo lists the folders the file
    // holds now.
    const Platform::ProfileFile project(m_setup.projectFile);
    cmbSciezki->clear();
    cmbSciezki->addItems(PathRewrite::foldersIn(project));
    // The first folder is selected if there is one; otherwise the box stays empty and refusal()
    // rejects a change.
    cmbSciezki->setCurrentIndex(cmbSciezki->count() > 0 ? 0 : -1);
    lblNazwaINI->setText(QFileInfo(m_setup.projectFile).fileName());
}

void TfrmSciezki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Re-centred on its screen every time it is shown, after the base class has done its part.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSciezki::tell(const QString &text)
{
    Platform::showMessage(this, text, DesignerCaption, Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
}

void TfrmSciezki::BrowseIt(QObject *)
{
    const QString root = m_setup.driveRoot;
    // The typed folder is put into stored form and resolved against the drive root so the browser
    // opens there; if that yields nothing, the browser opens at the root.
    const QString typed = Platform::resolveStoredPath(root, PathRewrite::storedFolder(edtKatalog->text()));
    BrowseFld->Directory = typed.isEmpty() ? root : typed;
    BrowseFld->ParentWindow = this;
    // A cancelled browse leaves the field unchanged.
    if (!BrowseFld->Execute())
        return;
    const QString chosen = QDir::cleanPath(BrowseFld->Directory);
    // The root itself is the empty folder.
    if (chosen.compare(QDir::cleanPath(root), Qt::CaseInsensitive) == 0) {
        edtKatalog->clear();
        return;
    }
    // The chosen folder is converted to its stored form, or an error is shown instead and the
    // field is left alone.
    const PickedPaths::Stored stored = PickedPaths::fromChosenFile(root, chosen);
    if (!stored.ok()) {
        tell(stored.error);
        return;
    }
    // storedFolder adds the trailing backslash that marks a folder.
    edtKatalog->setText(PathRewrite::storedFolder(stored.path));
}

void TfrmSciezki::klwZmianiajClick(QObject *)
{
    // Both sides are normalised the same way, so "Gry/Demo" and "Gry\Demo\" become the same
    // folder.
    const QString oldFolder = PathRewrite::storedFolder(cmbSciezki->currentText());
    const QString newFolder = PathRewrite::storedFolder(edtKatalog->text());
    if (const QString refused = PathRewrite::refusal(m_setup.driveRoot, oldFolder, newFolder); !refused.isEmpty()) {
        tell(refused);
        return;
    }
    // An empty new folder goes ahead only after Yes; No, the default answer, and Cancel both stop.
    if (newFolder.isEmpty()
        && Platform::showMessage(this, PathMessages::noNewFolder(), PathMessages::noNewFolderCaption(),
                                 Platform::MessageButtons::YesNoCancel, Platform::MessageIcon::Warning,
                                 Platform::MessageAnswer::No)
               != Platform::MessageAnswer::Yes)
        return;
    // The file on disk is changed: the design's own changes go there first
    // or are let go.
    if (m_setup.saveQuestion && !m_setup.saveQuestion())
        return;
    // On failure, outcome carries the error text and the file is treated as unchanged.
    const PathRewrite::Outcome outcome =
        PathRewrite::changeFolder(m_setup.projectFile, m_setup.driveRoot, oldFolder, newFolder);
    if (!outcome.ok()) {
        tell(outcome.error);
        return;
    }
    // The optional reopen callback gets the rewritten file so the design can show the new paths.
    if (m_setup.reopen)
        m_setup.reopen(m_setup.projectFile);
    // The old-folder box moves on to another folder: the new folder is not
    // meant for it, so a further Enter meets the empty-folder question.
    edtKatalog->clear();
    // The combo is refilled from the rewritten file, so it lists the folders as they now stand.
    FormCreate();
}

void runPathChange(QWidget *parent, PathChangeSetup setup)
{
    // Modal; the dialog lives on the stack until the user closes it.
    TfrmSciezki dialog(std::move(setup), parent);
    dialog.exec();
}
