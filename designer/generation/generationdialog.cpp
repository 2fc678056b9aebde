/*
 * Prepares and runs the generation of the menu CD from the saved project. On opening, the dialog
 * proposes the menu, multimedia and data folders, lists the project's source files with the
 * data-file checks, and sets the autorun choice from whether an autostart program exists. The
 * target list is made from a fresh Plan each time the source tab is left. On OK a Plan of the
 * sources and folders is built, refused when it has refusals, confirmed by the deletion warning,
 * then run through execute with a paced progress callback, and ended with a failure box or a
 * summary. runGenerationDialog is the entry point that deals with unsaved changes and the CD
 * folder first.
 */
#include "generationdialog.h"

#include "generationmessages.h"

#include "mainwindow/hinttexts.h"
#include "project/designercontext.h"
#include "document/designerproject.h"
#include "project/cdfolder.h"

#include <checkbox/bitcheckbox.h>
#include <browse/browsefolder.h>
#include <dialogs.h>
#include <paths.h>
#include <fileicons/fileindexicon.h>
#include <lists/boundedlines.h>
#include <lists/horlistbox.h>
#include <buttons/menubutton.h>
#include <safefile.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Generation;
using Platform::MessageAnswer;
using Platform::MessageButtons;
using Platform::MessageIcon;

namespace {

const QString WarningText = QStringLiteral(
    "Uwaga!!!\rJeżeli jakikolwiek plik docelowy już istnieje to najpierw zostanie on skasowany!\r"
    "Dopiero po skasowaniu wszystkich takich plików rozpocznie się generowanie.\r"
    "W związku z czym anulowanie generowania nie uratuje plików!\r\rCzy chcesz kontynuować?");

// Set on a line that is ticked, yet drawn as a warning.
constexpr int WarnedRole = Qt::UserRole + 1;

// Source lines: unticked headers in blue, unticked files and messages in
// red, ticked lines in the list's own colour (in red, too, when warned);
// one pixel in from the corner. A line shows at most the bounded part of a
// name read from a file.
class SourceLineDelegate : public BoundedTextDelegate
{
public:
    using BoundedTextDelegate::BoundedTextDelegate;

    // The text is cut out of the option so the style paints only background, check box and
    // selection; the text is then drawn one pixel in, in the chosen colour. Unticked lines
    // starting with '>' are blue, other unticked lines red, ticked ones the list's colour or red
    // when WarnedRole is set, and any selected line takes the highlighted text colour over all of
    // these.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        QColor color = opt.palette.color(QPalette::Text);
        if (!ticked)
            color = text.startsWith(u'>') ? QColor(Qt::blue) : QColor(Qt::red);
        else if (index.data(WarnedRole).toBool())
            color = Qt::red;
        if (opt.state & QStyle::State_Selected)
            color = opt.palette.color(QPalette::HighlightedText);
        const QRect textRect =
            QApplication::style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).translated(1, 1);
        painter->setPen(color);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // Rows are at least the font height plus two pixels, making room for the one-pixel offset of
    // the text: a 13-pixel font gives 15-pixel rows.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = BoundedTextDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 2));
        return size;
    }
};

// The final message: what the runtime with what it carries takes on the
// CD, the programs that name files the CD lacks, and each data file that
// cannot be read, with why.
QString finishedMessage(const DataFileCheck &check, qint64 runtimeBytes)
{
    // The size line appears only for a positive byte count and the programs line only for a
    // positive count. The unreadable part is added only when check.unreadable has entries, and
    // then lists each warning that carries a reason.
    QString text = QStringLiteral("Generowanie zakończone!");
    if (runtimeBytes > 0)
        text += QStringLiteral("\r\rProgram menu i jego biblioteki zajmują na płycie %1.").arg(sizeText(runtimeBytes));
    if (check.programs > 0)
        text += QStringLiteral("\r\rProgramy, które wskazują pliki spoza płyty (lista \"Pliki źródłowe\"): %1").arg(check.programs);
    if (check.unreadable.empty())
        return text;
    text += QStringLiteral("\r\rPliki danych, których nie można odczytać (menu nie pokaże ich programów):");
    for (const DataFileWarning &warning : check.warnings) {
        if (!warning.unreadable.isEmpty())
            text += QStringLiteral("\r%1: %2").arg(warning.dataFile, warning.unreadable);
    }
    return text;
}

// A fixed 24×22 "..." button; the caller wires its OnClick.
TMenuButton *browseButton(QWidget *parent)
{
    auto *button = new TMenuButton(parent);
    button->setCaption(QStringLiteral("..."));
    button->setFixedSize(24, 22);
    return button;
}

} // namespace

// The form is built before OdczytPlikow fills it, since that method writes into its fields and
// lists.
TfrmGeneruj::TfrmGeneruj(QWidget *parent, DesignerContext &context, const GeneratorConfig &settings)
    : QDialog(parent), m_context(context), m_settings(settings)
{
    setObjectName(QStringLiteral("frmGeneruj"));
    setWindowTitle(QStringLiteral("Generowanie MENU"));
    buildForm();
    OdczytPlikow();
}

// addField makes one row of label, edit and browse button. The button's lambda copies the edit
// pointer after it was assigned, so each button browses its own field; Enter in a field only
// normalises the folders through Slesze.
void TfrmGeneruj::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    const auto addField = [&](int row, const QString &label, QLineEdit *&edit, TMenuButton *&button,
                              const QString &title) {
        fields->addWidget(new QLabel(label, this), row, 0);
        edit = new QLineEdit(this);
        fields->addWidget(edit, row, 1);
        button = browseButton(this);
        fields->addWidget(button, row, 2);
        button->OnClick = [this, edit, title](QObject *) { browseFolder(edit, title); };
        connect(edit, &QLineEdit::returnPressed, this, [this] { Slesze(); });
    };
    addField(0, QStringLiteral("Folder dla MENU:"), edtKatalogMenu, BrowseMenu, QStringLiteral("Folder dla MENU:"));
    addField(1, QStringLiteral("Folder dla plików multimedialnych:"), edtKatalogMulti, BrowseMulti,
             QStringLiteral("Folder dla plików multimedialnych:"));
    addField(2, QStringLiteral("Folder dla plików danych:"), edtKatalogDane, BrowseDane,
             QStringLiteral("Folder dla plików danych:"));
    edtKatalogMenu->setObjectName(QStringLiteral("edtKatalogMenu"));
    edtKatalogMulti->setObjectName(QStringLiteral("edtKatalogMulti"));
    edtKatalogDane->setObjectName(QStringLiteral("edtKatalogDane"));
    layout->addLayout(fields);
    // One folder browser is shared by all three fields; browseFolder sets its title and start
    // folder before each use.
    BrowseFld = new TBrowseFolder(this);

    auto *middle = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    tabSource = buildSourcePage();
    tabTarget = buildTargetPage();
    tabAutoStart = buildAutorunPage();
    PageControl1->addTab(tabSource, QStringLiteral("Pliki źródłowe"));
    PageControl1->addTab(tabTarget, QStringLiteral("Pliki docelowe"));
    PageControl1->addTab(tabAutoStart, QStringLiteral("AUTORUN.INF"));
    // Leaving the source tab rebuilds the target list from the folders as they stand.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(PageControl1); });
    middle->addWidget(PageControl1, 3);

    auto *previewPanel = new QVBoxLayout;
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(160, 120);
    Image->setFrameShape(QFrame::Panel);
    Image->setFrameShadow(QFrame::Sunken);
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewPanel->addWidget(Image);
    BitCheckBox1 = new TBitCheckBox(this);
    BitCheckBox1->setCaption(QStringLiteral("Rozciągaj"));
    BitCheckBox1->setFixedSize(110, 20);
    BitCheckBox1->OnClick = [this](QObject *) { showPreview({}); };
    previewPanel->addWidget(BitCheckBox1);
    previewPanel->addStretch();
    middle->addLayout(previewPanel, 1);
    layout->addLayout(middle, 1);

    lblProgress = new QLabel(this);
    Progress = new QProgressBar(this);
    lblProgress->hide();
    Progress->hide();
    layout->addWidget(lblProgress);
    layout->addWidget(Progress);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    klwOK = new QPushButton(QStringLiteral("&OK"), this);
    klwAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    klwOK->setObjectName(QStringLiteral("klwOK"));
    klwAnuluj->setObjectName(QStringLiteral("klwAnuluj"));
    // With neither button auto-default, Enter in a folder field does not press OK.
    klwOK->setAutoDefault(false);
    klwAnuluj->setAutoDefault(false);
    buttons->addWidget(klwOK);
    buttons->addWidget(klwAnuluj);
    layout->addLayout(buttons);
    connect(klwOK, &QPushButton::clicked, this, [this] { klwOKClick(klwOK); });
    connect(klwAnuluj, &QPushButton::clicked, this, [this] { klwAnulujClick(klwAnuluj); });
    // The hint window explains the lists and the start boxes by keys of their own.
    for (QWidget *control : std::initializer_list<QWidget *>{Lista, ListaTarget, ListaIkon, lblAutoGo, chkAuto, chkMenu})
        control->setProperty(HintTexts::KeyProperty, hintKeyOf(control));
    resize(720, 480);
}

QWidget *TfrmGeneruj::buildSourcePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    Lista = new THCheckListBox(page);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setItemDelegate(new SourceLineDelegate(Lista));
    Lista->setToolTip(QStringLiteral("Pozycja ze znaczkiem = OK!\nPozycja bez znaczka = BRAK PLIKU!"));
    connect(Lista, &QListWidget::itemClicked, this, [this] { ListaClick(Lista); });
    layout->addWidget(Lista);
    return page;
}

// The target list keeps the default look; a ticked line is a target that already exists.
QWidget *TfrmGeneruj::buildTargetPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    ListaTarget = new THCheckListBox(page);
    ListaTarget->setObjectName(QStringLiteral("ListaTarget"));
    ListaTarget->setToolTip(QStringLiteral("Pozycja ze znaczkiem =już istnieje!\nPozycja bez znaczka = OK!"));
    connect(ListaTarget, &QListWidget::itemClicked, this, [this] { ListaClick(ListaTarget); });
    layout->addWidget(ListaTarget);
    return page;
}

// The icon field is read-only and holds "file,index", set by the browse button and the icon list.
// AUTOSTART starts ticked; OdczytPlikow switches to MENU when no autostart program is found.
QWidget *TfrmGeneruj::buildAutorunPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *iconRow = new QHBoxLayout;
    edtPlikIkony = new QLineEdit(page);
    edtPlikIkony->setObjectName(QStringLiteral("edtPlikIkony"));
    edtPlikIkony->setReadOnly(true);
    edtPlikIkony->setToolTip(QStringLiteral("Plik zawierający ikonę dla CDROM'u"));
    BrowseICO = new QPushButton(QStringLiteral("..."), page);
    BrowseICO->setAutoDefault(false);
    connect(BrowseICO, &QPushButton::clicked, this, [this] { BrowseICOClick(BrowseICO); });
    iconRow->addWidget(new QLabel(QStringLiteral("Ikona:"), page));
    iconRow->addWidget(edtPlikIkony, 1);
    iconRow->addWidget(BrowseICO);
    layout->addLayout(iconRow);

    ListaIkon = new QListWidget(page);
    ListaIkon->setObjectName(QStringLiteral("ListaIkon"));
    ListaIkon->setViewMode(QListView::IconMode);
    ListaIkon->setIconSize(QSize(32, 32));
    ListaIkon->setToolTip(QStringLiteral("Wszystkie ikony dostępne w wybranym pliku"));
    connect(ListaIkon, &QListWidget::currentRowChanged, this, [this] { ListaIkonChange(ListaIkon); });
    layout->addWidget(ListaIkon, 1);

    lblAutoGo = new QLabel(QStringLiteral("Automatyczny start programu:"), page);
    chkAuto = new TBitCheckBox(page);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    chkAuto->setCaption(QStringLiteral("AUTOSTART"));
    chkAuto->setChecked(true);
    chkMenu = new TBitCheckBox(page);
    chkMenu->setObjectName(QStringLiteral("chkMenu"));
    chkMenu->setCaption(QStringLiteral("MENU"));
    chkAuto->setFixedSize(110, 20);
    chkMenu->setFixedSize(80, 20);
    // The two exclude each other.
    chkAuto->OnClick = [this](QObject *) { chkMenu->setChecked(!chkAuto->checked()); };
    chkMenu->OnClick = [this](QObject *) { chkAuto->setChecked(!chkMenu->checked()); };
    auto *autoRow = new QHBoxLayout;
    autoRow->addWidget(lblAutoGo);
    autoRow->addWidget(chkAuto);
    autoRow->addWidget(chkMenu);
    autoRow->addStretch();
    layout->addLayout(autoRow);
    lblNoAutostart = new QLabel(QStringLiteral("Brak programu autostartu (Dodorurav.cfg, AUTOSTART) - "
                                               "AUTORUN.INF uruchomi menu."),
                                page);
    lblNoAutostart->setObjectName(QStringLiteral("lblNoAutostart"));
    lblNoAutostart->setWordWrap(true);
    // Shown only when OdczytPlikow finds no autostart program.
    lblNoAutostart->hide();
    layout->addWidget(lblNoAutostart);
    auto *note = new QLabel(
        QStringLiteral("Uwaga! Nazwa katalogu z programem startującym musi być nazwą krótką (konwencja MS-DOS) np. X:\\MENU"),
        page);
    note->setStyleSheet(QStringLiteral("color: red"));
    note->setWordWrap(true);
    layout->addWidget(note);
    return page;
}

// The three start controls share one key; a null control or any other name gives an empty key.
QString TfrmGeneruj::hintKeyOf(const QObject *control)
{
    const QString name = control ? control->objectName() : QString();
    if (name == QLatin1String("Lista"))
        return QStringLiteral("PlikiProjektu");
    if (name == QLatin1String("ListaTarget"))
        return QStringLiteral("PlikiDocelowe");
    if (name == QLatin1String("ListaIkon"))
        return QStringLiteral("Ikony");
    if (name == QLatin1String("chkAuto") || name == QLatin1String("chkMenu") || name == QLatin1String("lblAutoGo"))
        return QStringLiteral("AutoGo");
    return {};
}

// Esc goes through klwAnulujClick, the same path as the Cancel button; other keys reach QDialog.
void TfrmGeneruj::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        klwAnulujClick(this);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The data-file check runs once here, against the CD root of the menu folder as proposed now;
// editing that field later does not check again. The warning lines are appended after the sources,
// so Lista rows and m_sources stay one-to-one by index, which ListaClick depends on. Without an
// open project the source list stays empty.
void TfrmGeneruj::OdczytPlikow()
{
    lblAutoGo->setObjectName(QStringLiteral("lblAutoGo"));
    // The proposed menu folder (Dodorurav.cfg's, else the CD folder's MENU);
    // the other two below it.
    const Folders proposed = proposedFolders(
        proposedMenuFolder(m_settings.file(GeneratorFile::MenuFolder), m_context.DriveRoot, QDir::homePath()));
    edtKatalogMenu->setText(proposed.menu);
    edtKatalogDane->setText(proposed.data);
    edtKatalogMulti->setText(proposed.multimedia);
    Slesze();

    Lista->clearItems();
    m_sources.clear();
    if (m_context.ProjectIni) {
        m_sources = listSources(*m_context.ProjectIni, m_context.ProjectIni->fileName(), m_context.DriveRoot,
                                m_settings);
        // What the data files name that the CD will not hold, and the data
        // files that cannot be read, before anything is copied.
        const DataFileCheck check = checkDataFiles(m_sources, cdRootOf(edtKatalogMenu->text()));
        markUnreadable(m_sources, check);
        const std::vector<SourceLine> warnings = warningLines(check);
        m_sources.insert(m_sources.end(), warnings.begin(), warnings.end());
    }
    // AUTORUN.INF can start the autostart program only when the CD holds it.
    if (!Platform::isRegularFile(m_settings.file(GeneratorFile::Autostart))) {
        chkAuto->setChecked(false);
        chkMenu->setChecked(true);
        lblNoAutostart->show();
    }
    // One row per entry of m_sources, in the same order; the tick shows whether the file exists.
    for (const SourceLine &line : m_sources) {
        const int row = Lista->addItem(line.displayText());
        Lista->setChecked(row, line.exists);
        Lista->item(row)->setData(WarnedRole, line.warned);
    }
    PageControl1->setCurrentWidget(tabSource);
}

Folders TfrmGeneruj::folders() const
{
    return {edtKatalogMenu->text(), edtKatalogMulti->text(), edtKatalogDane->text()};
}

// Every path that changes a field (browse, Enter, OK) runs this, so makePlan receives each folder
// after withSlash.
void TfrmGeneruj::Slesze()
{
    for (QLineEdit *field : {edtKatalogMenu, edtKatalogMulti, edtKatalogDane})
        field->setText(withSlash(field->text()));
}

// Each call makes a new plan from the current fields; without an open project the project path
// passed is empty.
void TfrmGeneruj::fillTargetList()
{
    showTargets(makePlan(m_sources, folders(), m_context.DriveRoot,
                         m_context.ProjectIni ? m_context.ProjectIni->fileName() : QString()));
}

// Ticks mark targets that already exist; the list is cleared first, so it always shows just this
// plan.
void TfrmGeneruj::showTargets(const Plan &plan)
{
    ListaTarget->clearItems();
    for (const Target &target : plan.targets) {
        const int row = ListaTarget->addItem(target.path);
        ListaTarget->setChecked(row, target.exists);
    }
}

void TfrmGeneruj::PageControl1Change(QObject *)
{
    if (PageControl1->currentWidget() != tabSource)
        fillTargetList();
}

// The browser starts from the field's folder; a cancelled browse leaves the field, and Slesze runs
// either way.
void TfrmGeneruj::browseFolder(QLineEdit *field, const QString &title)
{
    BrowseFld->Title = title;
    BrowseFld->Directory = field->text();
    BrowseFld->ParentWindow = this;
    if (BrowseFld->Execute())
        field->setText(BrowseFld->Directory);
    Slesze();
}

// A source row maps by index to its entry in m_sources, a target row uses its shown text as the
// path; a click with nothing selected leaves the path empty. The picture read decides the preview,
// and a null result clears it in showPreview.
void TfrmGeneruj::ListaClick(QObject *sender)
{
    QString path;
    if (sender == Lista) {
        const int row = Lista->currentRow();
        if (row >= 0 && row < int(m_sources.size()))
            path = m_sources[size_t(row)].path;
    } else if (ListaTarget->currentItem()) {
        path = ListaTarget->currentItem()->text();
    }
    m_preview = QPixmap::fromImage(Platform::readPicture(path));
    showPreview(path);
}

// With Rozciągaj ticked the picture is scaled to the label's contents; otherwise it is shown at
// its own size from the top-left corner.
void TfrmGeneruj::showPreview(const QString &)
{
    if (m_preview.isNull()) {
        Image->clear();
        return;
    }
    const QSize area = Image->contentsRect().size();
    Image->setPixmap(BitCheckBox1->checked() ? m_preview.scaled(area) : m_preview);
}

// The icon list is cleared even when the file dialog is cancelled. A chosen file starts at index
// 0, and the icons are added in index order so a row number equals its icon index.
void TfrmGeneruj::BrowseICOClick(QObject *)
{
    ListaIkon->clear();
    const QString file = Platform::Dialogs::instance().openFile(
        this, QStringLiteral("Ikona dla CDROM'u"), QString(),
        QStringLiteral("Pliki ikon (*.ICO *.ico *.DLL *.dll *.ICL *.icl *.EXE *.exe);;Wszystkie pliki (*)"));
    if (file.isEmpty())
        return;
    edtPlikIkony->setText(file + QStringLiteral(",0"));
    TFileIndexIcon icons;
    icons.setFileName(file);
    for (int i = 0; i < icons.numberOfIcons(); ++i) {
        icons.setIconIndex(i);
        ListaIkon->addItem(new QListWidgetItem(icons.icon(), QStringLiteral("IKONA %1").arg(i)));
    }
}

// The text before the last comma: "C:/ico/a.ico,3" gives "C:/ico/a.ico"; text without a comma is
// returned whole.
QString TfrmGeneruj::iconFile() const
{
    const QString text = edtPlikIkony->text();
    const qsizetype comma = text.lastIndexOf(u',');
    return comma < 0 ? text : text.left(comma);
}

// A cleared list reports row -1, which is ignored; row 2 makes the field "file,2".
void TfrmGeneruj::ListaIkonChange(QObject *)
{
    const int row = ListaIkon->currentRow();
    if (row >= 0)
        edtPlikIkony->setText(iconFile() + QStringLiteral(",%1").arg(row));
}

// Updates are skipped when the pacer says none is due; the method returns true on both paths, so
// it never stops execute. User input is left out of the event processing while the dialog is
// disabled.
bool TfrmGeneruj::showProgress(const QString &title, int done, int total, const QString &name)
{
    if (!m_progressPacer.due(title))
        return true;
    lblProgress->setText(title);
    lblProgress->show();
    Progress->show();
    Progress->setRange(0, total);
    Progress->setValue(done);
    Progress->setFormat(QFileInfo(name).fileName());
    // The window keeps painting while the copy runs.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// The folders are normalised before the plan is made from them, so the plan sees the same text as
// the fields.
void TfrmGeneruj::klwOKClick(QObject *)
{
    Slesze();
    const QString projectPath = m_context.ProjectIni ? m_context.ProjectIni->fileName() : QString();
    const Plan plan = makePlan(m_sources, folders(), m_context.DriveRoot, projectPath);
    if (!plan.ok()) {
        // Refused before the question that warns of deleting, and before
        // anything was touched: a target that cannot be written among others.
        Platform::showMessage(this, QStringLiteral("Generowanie nie zostało rozpoczęte:\r") + plan.refusals.join(u'\r'),
                              DesignerCaption, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    // Only Yes goes on; No, Cancel or closing the box stop before anything is deleted.
    if (Platform::showMessage(this, WarningText, DesignerCaption, MessageButtons::YesNoCancel, MessageIcon::Warning,
                              MessageAnswer::No)
        != MessageAnswer::Yes)
        return;
    showTargets(plan);
    AutorunChoice autorun;
    autorun.menu = chkMenu->checked();
    // The index part is whatever follows the file name: "D:/CD/ikony/a.ico,2" gives ",2", appended
    // to the icon's path stored relative to the plan's CD root.
    if (!iconFile().isEmpty()) {
        const QString number = edtPlikIkony->text().mid(iconFile().size());
        autorun.icon = Platform::toStoredPath(plan.cdRoot, iconFile()) + number;
    }
    // The dialog is disabled for the whole run; ProjectIni must be set here, as
    // runGenerationDialog ensures before showing the dialog.
    setEnabled(false);
    m_report = execute(plan, *m_context.ProjectIni, m_settings, autorun,
                       [this](const QString &title, int done, int total, const QString &name) {
                           return showProgress(title, done, total, name);
                       });
    setEnabled(true);
    lblProgress->hide();
    Progress->hide();
    if (m_report.renameFailed)
        Platform::showMessage(this, QStringLiteral("Wystąpił błąd przy zmianie nazwy pliku!\rMenu może działać nieprawidłowo!!!"),
                              DesignerCaption, MessageButtons::Ok, MessageIcon::Warning);
    // After failures the dialog stays open with the target list rebuilt, so the user sees which
    // targets now exist.
    if (!m_report.failures.empty()) {
        // One line a reason, however many files it hit, in a box that stays on the screen.
        Platform::Dialogs::instance().messageWithDetails(this, GenerationMessages::failedTitle(),
                                                         failureDetails(m_report.failures), DesignerCaption,
                                                         MessageIcon::Error);
        fillTargetList();
        return;
    }
    // A rename failure already had its message; it ends without the summary and without accepting
    // the dialog.
    if (m_report.renameFailed)
        return;
    // The summary uses the warning icon whenever some data file could not be read.
    Platform::showMessage(this, finishedMessage(plan.dataFiles, plan.runtimeBytes()), DesignerCaption, MessageButtons::Ok,
                          plan.dataFiles.unreadable.empty() ? MessageIcon::Information : MessageIcon::Warning);
    accept();
}

void TfrmGeneruj::klwAnulujClick(QObject *)
{
    reject();
}

// Returns true only when the dialog was accepted; no project, Cancel on the save question, or a
// failed save ends it before the dialog appears.
bool runGenerationDialog(QWidget *parent, DesignerContext &context, GeneratorConfig &settings)
{
    if (!context.ProjectIni)
        return false;
    // Generation reads the project as saved: Yes saves it first, No takes
    // the saved one as it is.
    if (context.ProjectModified) {
        const MessageAnswer answer = Platform::showMessage(
            parent, QStringLiteral("Projekt zawiera niezapisane zmiany.\rGenerowanie korzysta z zapisanego projektu.\r\rCzy zapisać go teraz?"),
            DesignerCaption, MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == MessageAnswer::Cancel || (answer == MessageAnswer::Yes && !DesignerProject(context).Zapisz()))
            return false;
    }
    // A CD made of no CD folder would name its files from "/": asked each time.
    if (!CdFolder::isCdFolder(context.DriveRoot)) {
        // Removing the remembered offer for this project makes offerCdFolder ask again on every
        // generation from outside a CD folder.
        context.CdFolderOffered.remove(QFileInfo(context.ProjectIni->fileName()).absoluteFilePath());
        offerCdFolder(parent, context, context.ProjectIni->fileName());
    }
    TfrmGeneruj dialog(parent, context, settings);
    return dialog.exec() == QDialog::Accepted;
}
