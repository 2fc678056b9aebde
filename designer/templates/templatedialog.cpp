/*
 * Builds and runs the template chooser. It shows the templates found in the user and program
 * folders, a tab with the files a chosen template names, and a preview picture. Every change of
 * selection goes through PreviewSzablon, which refreshes the buttons, the preview and, when it is
 * shown, the file list. Each button checks through selectedStillThere that the template still
 * exists, refilling the list if not. OK copies the template to a new project file and opens it,
 * Usuń deletes it, and Zrzut stores the clipboard picture as its preview.
 */
#include "templatedialog.h"

#include "project/designercontext.h"
#include "templates/templatemessages.h"

#include <lists/horlistbox.h>

#include <dialogs.h>
#include <profilefile.h>
#include <savenames.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Templates;

namespace {

// Panel is 4 pixels larger than this, leaving a 2-pixel frame around Image1 placed at (2,2).
const QSize PreviewSize(256, 192);

// A question whose "Tak" deletes or replaces: Enter keeps.
Platform::MessageAnswer askBeforeLosing(QWidget *parent, const QString &text)
{
    // No is the default answer, and callers go on only on Yes, so both No and Cancel keep the
    // template.
    return Platform::showMessage(parent, text, DesignerCaption, Platform::MessageButtons::YesNoCancel,
                                 Platform::MessageIcon::Question, Platform::MessageAnswer::No);
}

// The line of the file list for one named file.
QString lineOf(const ProjectFiles::NamedFile &file)
{
    // Project files show their stored name as it is. The library entry shows its name only when
    // the file exists; other entries show a stored name if there is one. Failing that, a
    // missing-file line is chosen by key, with the autostart line for any other key.
    if (file.source == ProjectFiles::Source::Project)
        return file.stored;
    if (file.key == u"MPEGDLL")
        return file.exists ? file.stored : TemplateMessages::noMp3Library();
    if (!file.stored.isEmpty())
        return file.stored;
    if (file.key == u"MENU")
        return TemplateMessages::noRuntime();
    if (file.key == u"KOPIARKA")
        return TemplateMessages::noCopier();
    return TemplateMessages::noAutostart();
}

QImage clipboardPicture()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a clipboard a null image comes back, which klwZrzutClick reports as no picture.
    return clipboard ? clipboard->image() : QImage();
}

} // namespace

TfrmSzablon::TfrmSzablon(QWidget *parent, TemplateChooserSetup setup)
    : QDialog(parent)
    , m_setup(std::move(setup))
{
    // A setup may supply its own picture source; otherwise the system clipboard is read.
    if (!m_setup.clipboardImage)
        m_setup.clipboardImage = clipboardPicture;
    buildForm();
    FormCreate();
}

void TfrmSzablon::buildForm()
{
    setObjectName(QStringLiteral("frmSzablon"));
    setWindowTitle(TemplateMessages::caption());
    Pages = new QTabWidget(this);
    tabNazwy = new QWidget;
    tabPliki = new QWidget;
    Pages->addTab(tabNazwy, QStringLiteral("Szablony"));
    Pages->addTab(tabPliki, QStringLiteral("Pliki szablonu"));
    ListaNazw = new THListBox(tabNazwy);
    ListaNazw->setObjectName(QStringLiteral("ListaNazw"));
    (new QVBoxLayout(tabNazwy))->addWidget(ListaNazw);
    Lista = new THCheckListBox(tabPliki);
    Lista->setObjectName(QStringLiteral("Lista"));
    (new QVBoxLayout(tabPliki))->addWidget(Lista);

    Panel = new QLabel;
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedSize(PreviewSize + QSize(4, 4));
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setAlignment(Qt::AlignCenter);
    Image1 = new QLabel(Panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, PreviewSize.width(), PreviewSize.height());
    Image1->setScaledContents(true);

    klwOk = new QPushButton(QStringLiteral("&OK"));
    klwUsun = new QPushButton(QStringLiteral("&Usuń"));
    klwZrzut = new QPushButton(QStringLiteral("&Zrzut"));
    klwAnuluj = new QPushButton(QStringLiteral("&Anuluj"));
    klwHelp = new QPushButton(QStringLiteral("Pomo&c"));
    klwOk->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(Pages, 1);
    top->addWidget(Panel, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {klwOk, klwUsun, klwZrzut, klwAnuluj, klwHelp})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(600, 360);

    // A double-click on a name acts like OK.
    connect(ListaNazw, &QListWidget::currentRowChanged, this, [this] { PreviewSzablon(ListaNazw); });
    connect(ListaNazw, &QListWidget::itemDoubleClicked, this, [this] { klwOkClick(ListaNazw); });
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PagesChange(Pages); });
    connect(klwOk, &QPushButton::clicked, this, [this] { klwOkClick(klwOk); });
    connect(klwUsun, &QPushButton::clicked, this, [this] { klwUsunClick(klwUsun); });
    connect(klwZrzut, &QPushButton::clicked, this, [this] { klwZrzutClick(klwZrzut); });
    connect(klwAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(klwHelp, &QPushButton::clicked, this, [this] { m_setup.showHelp(); });
}

void TfrmSzablon::FormCreate()
{
    Pages->setCurrentWidget(tabNazwy);
    fillNames();
}

void TfrmSzablon::fillNames()
{
    m_templates = listTemplates(m_setup.userDir, m_setup.programDir);
    // Blocking signals stops each clear and add from firing currentRowChanged; PreviewSzablon is
    // instead called once at the end.
    const QSignalBlocker quiet(ListaNazw);
    ListaNazw->clearItems();
    for (const Template &entry : m_templates)
        ListaNazw->addItem(entry.name);
    // The first template is selected, or none when the list is empty, which disables every action
    // button.
    ListaNazw->setCurrentRow(m_templates.isEmpty() ? -1 : 0);
    PreviewSzablon(ListaNazw);
}

std::optional<Template> TfrmSzablon::selected() const
{
    const int row = ListaNazw->currentRow();
    // Row -1 (no selection) or a row past the stored list gives no template.
    if (row < 0 || row >= m_templates.size())
        return std::nullopt;
    return m_templates[row];
}

void TfrmSzablon::updateButtons()
{
    const std::optional<Template> entry = selected();
    // A shipped template is the program's own: it is neither deleted nor changed.
    const bool own = entry && !entry->shipped;
    klwUsun->setEnabled(own);
    klwZrzut->setEnabled(own);
    // With nothing selected all three buttons are off; with a shipped template only OK is on.
    klwOk->setEnabled(entry.has_value());
}

void TfrmSzablon::PreviewSzablon(QObject *)
{
    updateButtons();
    const std::optional<Template> entry = selected();
    showPreview(entry ? readPreview(*entry) : QImage());
    // The file list is rebuilt only while its tab is visible; switching to the tab rebuilds it
    // through PagesChange.
    if (Pages->currentWidget() == tabPliki)
        PagesChange(Pages);
}

void TfrmSzablon::showPreview(const QImage &picture)
{
    m_preview = picture;
    // Without a picture Image1 is hidden and Panel shows a text instead; with one, Panel's text is
    // cleared so it does not show behind the picture.
    if (picture.isNull()) {
        Image1->clear();
        Image1->hide();
        Panel->setText(TemplateMessages::noPreview());
        return;
    }
    Panel->clear();
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->show();
}

void TfrmSzablon::PagesChange(QObject *)
{
    if (Pages->currentWidget() != tabPliki)
        return;
    // The list is cleared first, so it stays empty when nothing is selected.
    Lista->clearItems();
    const std::optional<Template> entry = selected();
    if (!entry)
        return;
    const Platform::ProfileFile project(projectFile(*entry));
    const QList<ProjectFiles::NamedFile> files = ProjectFiles::filesNamed(
        project, m_setup.driveRoot, m_setup.configured, ProjectFiles::FileList::Template);
    for (const ProjectFiles::NamedFile &file : files) {
        const int index = Lista->addItem(lineOf(file));
        // Each line's check mark shows whether that file exists.
        Lista->setChecked(index, file.exists);
    }
}

void TfrmSzablon::tell(const QString &text)
{
    Platform::showMessage(this, text, DesignerCaption, Platform::MessageButtons::Ok, Platform::MessageIcon::Error);
}

std::optional<Template> TfrmSzablon::selectedStillThere()
{
    const std::optional<Template> entry = selected();
    if (!entry)
        return std::nullopt;
    if (stillThere(*entry))
        return entry;
    // A template that vanished is reported and the list is read again, so its stale entry
    // disappears.
    tell(TemplateMessages::templateGone(entry->name));
    fillNames();
    return std::nullopt;
}

QString TfrmSzablon::askTargetFile()
{
    const QString target = Platform::Dialogs::instance().saveFile(this, TemplateMessages::saveCaption(), QString(),
                                                                  TemplateMessages::projectFilter());
    // The .KLV extension is added to the chosen name when it has none.
    return Platform::withDefaultExtension(this, target, QStringLiteral(".KLV"), DesignerCaption);
}

void TfrmSzablon::klwOkClick(QObject *)
{
    const std::optional<Template> entry = selectedStillThere();
    // The setup's save question can stop the copy before any file dialog opens.
    if (!entry || !m_setup.saveQuestion())
        return;
    const QString target = askTargetFile();
    // An empty target means the file dialog was cancelled.
    if (target.isEmpty())
        return;
    const Result copied = copyTo(*entry, target);
    if (!copied.ok()) {
        tell(copied.error);
        return;
    }
    // The dialog is accepted before the new project is opened through the setup.
    accept();
    m_setup.openProject(target);
}

void TfrmSzablon::klwUsunClick(QObject *)
{
    const std::optional<Template> entry = selectedStillThere();
    if (!entry || askBeforeLosing(this, TemplateMessages::deleteQuestion()) != Platform::MessageAnswer::Yes)
        return;
    const Result removed = remove(*entry);
    if (!removed.ok())
        tell(removed.error);
    // The list is read again whether or not the delete succeeded.
    fillNames();
}

void TfrmSzablon::klwZrzutClick(QObject *)
{
    const std::optional<Template> entry = selectedStillThere();
    if (!entry)
        return;
    const QImage picture = m_setup.clipboardImage();
    // The clipboard is checked before the user is asked to replace anything.
    if (picture.isNull()) {
        Platform::showMessage(this, TemplateMessages::noBitmap(), DesignerCaption, Platform::MessageButtons::Ok,
                              Platform::MessageIcon::Warning);
        return;
    }
    if (askBeforeLosing(this, TemplateMessages::previewQuestion()) != Platform::MessageAnswer::Yes)
        return;
    // The clipboard picture is made into a PreviewSize preview, and what is shown afterwards is
    // read back from the template, not taken from memory.
    const QImage preview = previewPicture(picture, PreviewSize);
    const Result saved = savePreview(*entry, preview);
    if (!saved.ok()) {
        tell(saved.error);
        return;
    }
    showPreview(readPreview(*entry));
}

void runTemplateChooser(QWidget *parent, TemplateChooserSetup setup)
{
    // The dialog is modal and lives on the stack for the length of exec.
    TfrmSzablon dialog(parent, std::move(setup));
    dialog.exec();
}
