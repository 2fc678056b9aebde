/*
 * Shows a ZIP or RAR archive's entries in a sortable grid and lets the user extract all or
 * selected entries, open one entry by double-click, or turn a ZIP into a self-extracting program.
 * TfrmZip owns the ZIP tool, the RAR reader and two dialogs, TExtract and TMakeSFX, which leave
 * their choices in public fields that TfrmZip reads once their exec returns. Listing always ends
 * in FillGrid: for RAR it is called directly, for ZIP from the tool's directory update, and RAR
 * rows arrive one at a time through RARListFile. Plug-in failures gather in m_failures between
 * startCollecting and tellFailure, and while work runs, closing only asks it to stop. install
 * registers an opener that runs one modal window per archive path.
 */
#include "archivewindow.h"

#include "archivetexts.h"
#include "archivewindowhook.h"
#include "buttons/menubutton.h"
#include "dirtree/dirtree.h"
#include "startup/runtimecontext.h"

#include <folderwrites.h>
#include <language.h>
#include <launcher.h>
#include <systemerror.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

using Platform::MessageIcon;

// Platform::countOf gets the count and the three word forms and picks among them; a full stop is
// appended, so extractRar's message ends the way the texts header describes.
QString ArchiveTexts::filesCount(qint64 count)
{
    return Platform::countOf(count, QStringLiteral("plik"), QStringLiteral("pliki"), QStringLiteral("plików"))
           + u'.';
}

namespace {

// The button belongs to parent, so it is destroyed with it; the click handler is moved into
// OnClick and is the button's only action.
TMenuButton *makeButton(QWidget *parent, const QString &caption, std::function<void(QObject *)> click)
{
    auto *button = new TMenuButton(parent);
    button->setCaption(caption);
    button->setMinimumSize(110, 26);
    button->OnClick = std::move(click);
    return button;
}

// A group of two-column radio buttons; the first is button 0.
QButtonGroup *radioGroup(QWidget *parent, QGridLayout *layout, int row, const QString &title, const QStringList &items)
{
    // The box is the parent of every radio and of the group, so ExtractButClick can disable the
    // whole box by taking button(0)->parentWidget().
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    auto *group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        // Two columns: item i goes to row i/2, column i%2, so both items of a two-item list share
        // row 0 and a third would start row 1.
        grid->addWidget(radio, i / 2, i % 2);
        // Ids equal positions, so checkedId 0 always means the first item; OKButClick and
        // ExecButClick rely on that.
        group->addButton(radio, i);
    }
    layout->addWidget(box, row, 0, 1, 2);
    return group;
}

QPixmap arrow(bool up)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::darkGray);
    painter.setPen(Qt::NoPen);
    // The up triangle has its base at y 9 and its tip at y 3; the down one is the same shape
    // mirrored.
    const QPolygon triangle = up ? QPolygon({QPoint(1, 9), QPoint(11, 9), QPoint(6, 3)})
                                 : QPolygon({QPoint(1, 3), QPoint(11, 3), QPoint(6, 9)});
    painter.drawPolygon(triangle);
    return pixmap;
}

// "ddddd  t" of an MS-DOS date and time.
QString dosDateTime(std::uint32_t value)
{
    // Bits 25-31 hold years since 1980, bits 21-24 the month and bits 16-20 the day.
    const QDate date(int((value >> 25) & 0x7F) + 1980, int((value >> 21) & 0x0F), int((value >> 16) & 0x1F));
    // Bits 11-15 hold the hour, bits 5-10 the minute, bits 0-4 the seconds halved; a stored 29
    // gives 58 seconds.
    const QTime time(int((value >> 11) & 0x1F), int((value >> 5) & 0x3F), int(value & 0x1F) * 2);
    // An impossible time, such as an hour field of 25, becomes midnight so the date still shows;
    // UTC keeps the value from being shifted by the local zone.
    return SortGrid::formatDateTime(QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC));
}

// The inside of folder for a name of an entry, or nothing when the name
// would lead out of it.
QString insideFolder(const QString &folder, const QString &entryName)
{
    QString relative = entryName;
    // Backslashes become slashes, so an entry stored as "a\b.txt" resolves to folder a inside the
    // root.
    relative.replace(u'\\', u'/');
    // canonicalPath resolves links and "..", and is empty when the folder does not exist.
    const QString root = QDir(folder).canonicalPath();
    const QFileInfo file(QDir(root).filePath(relative));
    // The canonical path is empty when nothing was written under that name, which is how an entry
    // that never came out is refused.
    const QString canonical = file.canonicalFilePath();
    // Comparing against root plus a slash keeps a sibling such as "root2/x" from passing as inside
    // "root", and rejects the root itself and folders.
    if (canonical.isEmpty() || !canonical.startsWith(root + u'/') || !file.isFile())
        return {};
    return canonical;
}

} // namespace

// ---- extraction dialog ----

TExtract::TExtract(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(ArchiveTexts::ExtractCaption);
    auto *layout = new QGridLayout(this);
    // The tree's selection is copied into the edit through OnChange below; the edit's text is what
    // OKButClick uses.
    Dirs = new TDirTree(this);
    Dirs->setDriveTypes(TDirTree::drtAllTypes);
    Dirs->setDirTypes(TDirTree::dtNormal);
    Dirs->setReadOnStart(true);
    Dirs->setMinimumSize(320, 240);
    layout->addWidget(Dirs, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Rozpakuj do katalogu: "), this), 1, 0, 1, 2);
    edtKatalog = new QLineEdit(this);
    layout->addWidget(edtKatalog, 2, 0, 1, 2);
    RadioGroup1 = radioGroup(this, layout, 3, QStringLiteral("Zachowaj strukturę katalogów"), {"NIE", "TAK"});
    RadioGroup2 = radioGroup(this, layout, 4, QStringLiteral("Nadpisuj istniejące"), {"NIE", "TAK"});
    RadioGroup3 = radioGroup(this, layout, 5, QStringLiteral("Rozpakuj pliki"), {"Wszystkie", "Zaznaczone"});
    // The defaults are keep folder structure, overwrite existing, and extract all entries.
    RadioGroup1->button(1)->setChecked(true);
    RadioGroup2->button(1)->setChecked(true);
    RadioGroup3->button(0)->setChecked(true);
    OKBut = makeButton(this, QStringLiteral("&OK"), [this](QObject *s) { OKButClick(s); });
    CancelBut = makeButton(this, QStringLiteral("&Anuluj"), [this](QObject *s) { CancelButClick(s); });
    layout->addWidget(OKBut, 6, 0);
    layout->addWidget(CancelBut, 6, 1);
    Dirs->OnChange = [this](QObject *, QTreeWidgetItem *) {
        const QString folder = Dirs->GetSelectedDir();
        // When the tree answers "?", the edit keeps what it already shows.
        if (folder != u"?")
            edtKatalog->setText(folder);
    };
    // The tree and the edit start on the same proposed folder.
    const QString proposed = proposedFolder();
    Dirs->setInitialDirectory(proposed);
    edtKatalog->setText(proposed);
}

namespace {
// Shared by every extraction dialog for the whole run; only OKButClick writes it, and only with a
// non-empty absolute folder.
QString g_lastChosenFolder;
}

QString TExtract::proposedFolder()
{
    // A remembered folder that has since been deleted is skipped in favour of the home folder.
    if (!g_lastChosenFolder.isEmpty() && QFileInfo(g_lastChosenFolder).isDir())
        return g_lastChosenFolder;
    return QDir::homePath();
}

void TExtract::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set on every show and cleared only by OKButClick, so leaving by the title bar or Escape
    // keeps it true; ExtractButClick needs this because Target still holds the previous run's
    // folder then.
    LeftWithoutOk = true;
}

void TExtract::OKButClick(QObject *)
{
    const QString folder = edtKatalog->text().trimmed();
    // An empty folder skips creation and counts as no error; Target then becomes empty and
    // ExtractButClick does nothing. A non-zero error from makeFolders keeps the dialog open.
    if (const int error = folder.isEmpty() ? 0 : Platform::makeFolders(folder)) {
        Platform::showMessage(this, ArchiveTexts::folderNotCreated(folder, Platform::systemErrorText(error)),
                              applicationTitle, Platform::MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    LeftWithoutOk = false;
    // absolutePath resolves a relative entry against the process's current folder.
    Target = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
    if (!Target.isEmpty())
        g_lastChosenFolder = Target;
    // Id 0 is the first item ("NIE" or "Wszystkie"), so any other choice means yes or selected
    // only.
    KeepFolders = RadioGroup1->checkedId() != 0;
    OverWrite = RadioGroup2->checkedId() != 0;
    AllEntries = RadioGroup3->checkedId() == 0;
    accept();
}

void TExtract::CancelButClick(QObject *)
{
    // Clearing Target lets the window see a cancel even though LeftWithoutOk also stays true.
    Target.clear();
    // hideGauge is set by TfrmZip to hide the progress bar it showed before opening this dialog;
    // it may be unset.
    if (hideGauge)
        hideGauge();
    reject();
}

// ---- conversion dialog ----

TMakeSFX::TMakeSFX(QWidget *parent, const QString &archivePath) : QDialog(parent), m_archivePath(archivePath)
{
    setWindowTitle(ArchiveTexts::ConvertCaption);
    auto *layout = new QVBoxLayout(this);
    const auto edit = [&](const QString &caption) {
        layout->addWidget(new QLabel(caption, this));
        auto *line = new QLineEdit(this);
        layout->addWidget(line);
        return line;
    };
    // Where the designer's own machine would say "C:\", the user's home
    // folder stands.
    const QString home = QDir::homePath();
    edtSFXFileName = edit(QStringLiteral("Nazwa pliku exe:"));
    // The default program name is the archive's complete base name with .exe in the home folder:
    // "data.zip" gives "<home>/data.exe", and "a.b.zip" gives "a.b.exe".
    edtSFXFileName->setText(QDir(home).filePath(QFileInfo(archivePath).completeBaseName() + QStringLiteral(".exe")));
    CaptionEdit = edit(QStringLiteral("Etykieta archiwum samorozpakowującego:"));
    CaptionEdit->setText(ArchiveTexts::DefaultSfxCaption);
    DirectoryEdit = edit(QStringLiteral(
        "Domyślny katalog rozpakowania (jeśli '><' to wtedy użyty zostanie katalog tymczasowy systemu)"));
    DirectoryEdit->setText(home);
    CommandEdit = edit(QStringLiteral("Linia komend do wykonania po ekstrakcji:"));
    // The help texts are narrow literals with Polish letters, so they are read as UTF-8.
    for (const char *help : {"Opis symboli dla lini komend:",
                             "Pionowa kreska '|' oddziela nazwę programu od parametrów uruchomieniowych",
                             "Znaki mniejszości i większości '><' zostaną zastąpione ścieżką wskazaną dla plików w czasie ekstrakcji",
                             "Poniższy przykład pokazuje jak otworzyć plik CZYTAJ.TXT w NOTATNIKU:"})
        layout->addWidget(new QLabel(QString::fromUtf8(help), this));
    auto *example = new QLabel(QStringLiteral("notepad|><CZYTAJ.TXT"), this);
    QFont bold = example->font();
    bold.setBold(true);
    example->setFont(bold);
    layout->addWidget(example);
    CmdLineCB = new QCheckBox(QStringLiteral("Pozwól użytkownikowi anulować wykonanie lini komend"), this);
    FileListCB = new QCheckBox(QStringLiteral("Pozwól na modyfikację listy plików do ekstrakcji"), this);
    HideOverwriteCB = new QCheckBox(QStringLiteral("Ukryj pole z wyborem akcji jeśli plik istnieje"), this);
    for (QCheckBox *box : {CmdLineCB, FileListCB, HideOverwriteCB})
        layout->addWidget(box);
    auto *groupBox = new QGroupBox(QStringLiteral("Domyślna akcja jeśli plik istnieje"), this);
    auto *groupLayout = new QVBoxLayout(groupBox);
    DfltOverWriteGrp = new QButtonGroup(groupBox);
    int id = 0;
    for (const char *item : {"Zawsze pytaj", "Nadpisuj bez pytania", "Pomiń plik"}) {
        auto *radio = new QRadioButton(QString::fromUtf8(item), groupBox);
        groupLayout->addWidget(radio);
        // Ids 0 to 2 index the modes array in ExecButClick: ask, always overwrite, never
        // overwrite.
        DfltOverWriteGrp->addButton(radio, id++);
    }
    DfltOverWriteGrp->button(0)->setChecked(true);
    layout->addWidget(groupBox);
    auto *buttons = new QHBoxLayout;
    ExecBut = makeButton(this, QStringLiteral("&Utwórz EXE"), [this](QObject *s) { ExecButClick(s); });
    CancelBut = makeButton(this, QStringLiteral("&Anuluj"), [this](QObject *s) { CancelButClick(s); });
    buttons->addWidget(ExecBut);
    buttons->addWidget(CancelBut);
    layout->addLayout(buttons);
}

QString TMakeSFX::programPath() const
{
    // A relative name is resolved against the home folder and an absolute one is kept as is; an
    // empty name yields the home folder itself, which is why ExecButClick checks the text
    // separately.
    return QDir(QDir::homePath()).absoluteFilePath(edtSFXFileName->text().trimmed());
}

void TMakeSFX::ExecButClick(QObject *)
{
    // The conversion works on a copy in a folder of its own, so the archive
    // itself is never the file the conversion replaces, wherever the
    // program goes.
    const QFileInfo target(programPath());
    // The program's parent folder must exist and be writable before any copying starts.
    const QFileInfo folder(target.absolutePath());
    // The work folder is made on the first click and reused on later ones; QTemporaryDir removes
    // it when m_work is destroyed.
    if (!m_work)
        m_work = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("orvanta-sfx-XXXXXX")));
    // The copy is named after the program, not the archive: program "tool.exe" gives
    // "<work>/tool.zip".
    const QString copy = QDir(m_work->path()).filePath(target.completeBaseName() + QStringLiteral(".zip"));
    QFile::remove(copy);
    // The checks short-circuit, so the archive is copied only when the name, the folder and the
    // work folder all pass; any failure shows CopyFailed and keeps the dialog open.
    if (edtSFXFileName->text().trimmed().isEmpty() || !folder.isDir() || !folder.isWritable() || !m_work->isValid()
        || !Platform::copyWholeFile(m_archivePath, copy).ok()) {
        Platform::showMessage(this, ArchiveTexts::CopyFailed, applicationTitle, Platform::MessageButtons::Ok,
                              MessageIcon::Error);
        return;
    }
    WorkCopy = copy;
    // Only the three bits this dialog owns are cleared and set again; any other bits of SFXOptions
    // are kept.
    tool->SFXOptions = (tool->SFXOptions & ~(TZipTool::SFXAskCmdLine | TZipTool::SFXAskFiles | TZipTool::SFXHideOverWriteBox))
                       | (CmdLineCB->isChecked() ? TZipTool::SFXAskCmdLine : 0)
                       | (FileListCB->isChecked() ? TZipTool::SFXAskFiles : 0)
                       | (HideOverwriteCB->isChecked() ? TZipTool::SFXHideOverWriteBox : 0);
    const TZipTool::OverWriteMode modes[] = {TZipTool::OvrConfirm, TZipTool::OvrAlways, TZipTool::OvrNever};
    // The clamp maps a -1 (no radio checked) to 0, which means asking.
    tool->SFXOverWriteMode = modes[std::clamp(DfltOverWriteGrp->checkedId(), 0, 2)];
    tool->SFXCaption = CaptionEdit->text();
    tool->SFXDefaultDir = DirectoryEdit->text();
    tool->SFXCommandLine = CommandEdit->text();
    // Confirmed is the only way ConvertButClick tells a finished dialog from a cancelled one;
    // ConvertButClick resets it before exec.
    Confirmed = true;
    accept();
}

void TMakeSFX::CancelButClick(QObject *)
{
    reject();
}

// ---- the archive window ----

TfrmZip::TfrmZip(QWidget *parent, const ArchiveWindowSettings &settings) : QDialog(parent), m_settings(settings)
{
    setWindowTitle(ArchiveTexts::WindowCaption);
    resize(560, 420);
    auto *layout = new QVBoxLayout(this);
    StringGrid1 = new TSortGrid(this);
    // Stretch 1 gives the grid all extra height when the window grows.
    layout->addWidget(StringGrid1, 1);

    auto *panel = new QGridLayout;
    panel->addWidget(new QLabel(QStringLiteral("Archiwum:"), this), 0, 0);
    ZipFName = new QLabel(this);
    ZipFName->setMinimumWidth(200);
    // An ignored width keeps a long archive path from widening the window; fitLabel adds a tooltip
    // when the path does not fit.
    ZipFName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel->addWidget(ZipFName, 0, 1, 1, 3);
    panel->addWidget(new QLabel(QStringLiteral("Plików w archiwum:"), this), 1, 0);
    lblFileCount = new QLabel(this);
    panel->addWidget(lblFileCount, 1, 1);
    ExtractBut = makeButton(this, QStringLiteral("&Rozpakuj"), [this](QObject *s) { ExtractButClick(s); });
    ConvertBut = makeButton(this, ArchiveTexts::ConvertButton, [this](QObject *s) { ConvertButClick(s); });
    MenuButton1 = makeButton(this, QStringLiteral("&Zamknij"), [this](QObject *s) { MenuButton1Click(s); });
    panel->addWidget(ExtractBut, 2, 1);
    panel->addWidget(ConvertBut, 2, 2);
    panel->addWidget(MenuButton1, 2, 3);
    ProgressBar1 = new QProgressBar(this);
    // Its room stays while it is hidden, so the buttons above never move.
    QSizePolicy keepsRoom = ProgressBar1->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepsRoom);
    ProgressBar1->hide();
    panel->addWidget(ProgressBar1, 3, 0, 1, 4);
    layout->addLayout(panel);

    ZipTool1 = new TZipTool(this);
    ZipTool1->MessageParent = this;
    ZipTool1->setDLLDirectory(m_settings.programDir);
    ZipTool1->OnDirUpdate = [this](QObject *s) { ZipTool1DirUpdate(s); };
    ZipTool1->OnProgress = [this](QObject *s, TZipTool::ProgressType t, const QString &n, qint64 z) {
        ZipTool1Progress(s, t, n, z);
    };
    RAR = new TRAR(this);
    RAR->MessageParent = this;
    RAR->LibraryDirectory = m_settings.programDir;
    RAR->OnListFile = [this](QObject *s, const UnRar::HeaderData &h) { RARListFile(s, h); };
    RAR->OnExtract = [this](QObject *s, const UnRar::HeaderData &h, bool ok) { RARExtract(s, h, ok); };
    // The plug-ins' failures, kept for the message that ends an extraction.
    ZipTool1->OnMessage = [this](QObject *, int code, const QString &text) {
        // Messages with code 0 are ignored; only non-zero codes count as failures.
        if (code != 0)
            m_failures.append(text);
    };
    // RAR result codes are turned into text by rarError; unknown codes keep their number.
    RAR->OnError = [this](QObject *, int code) { m_failures.append(ArchiveTexts::rarError(code)); };
    Extract = new TExtract(this);
    Extract->applicationTitle = m_settings.applicationTitle;
    // Lets the extraction dialog's Cancel hide the bar that ExtractButClick shows for ZIP before
    // opening the dialog.
    Extract->hideGauge = [this] { ProgressBar1->hide(); };
    MakeSFX = new TMakeSFX(this, m_settings.archivePath);
    MakeSFX->applicationTitle = m_settings.applicationTitle;
    // The conversion dialog writes its SFX settings straight into this tool.
    MakeSFX->tool = ZipTool1;
    m_arrows[0] = arrow(true);
    m_arrows[1] = arrow(false);
    // Colours are taken only from a parent; without one the application palette stays.
    if (parent)
        takeColours(parent->palette().color(QPalette::Window));
    // Runs last because it needs every widget and plug-in above, and for ZIP it starts the
    // listing.
    FormCreate();
}

TfrmZip::~TfrmZip()
{
    // Runs whenever a window is destroyed, so each window leaves the unzip library unloaded.
    TZipTool::UnloadUnzipLibrary();
}

void TfrmZip::FormCreate()
{
    StringGrid1->setColCount(4);
    // One header row plus one blank data row, so even an empty archive shows a row.
    StringGrid1->setRowCount(2);
    StringGrid1->setFixedCols(0);
    StringGrid1->setDefaultRowHeight(18);
    StringGrid1->setRowSelect(true);
    StringGrid1->setRangeSelect(true);
    StringGrid1->setColSizing(true);
    StringGrid1->ClickSorting = true;
    StringGrid1->CaseSensitive = false;
    StringGrid1->OnClickSort = [this](QObject *s, int c, int r, SortGrid::TSortOptions &o) { StringGrid1ClickSort(s, c, r, o); };
    StringGrid1->OnDrawCell = [this](QObject *s, int c, int r, const QRect &rect, int state, QPainter &p) {
        StringGrid1DrawCell(s, c, r, rect, state, p);
    };
    StringGrid1->OnMouseDown = [this](QObject *s, Qt::MouseButton b, int c, int r) { StringGrid1MouseDown(s, b, c, r); };
    StringGrid1->OnDblClick = [this](QObject *s) { StringGrid1DblClick(s); };
    const QString headers[] = {ArchiveTexts::NameHeader, ArchiveTexts::PackedHeader, ArchiveTexts::SizeHeader,
                               ArchiveTexts::DateHeader};
    // The date column is as wide as its text in this font needs, at least.
    const int dateWidth = StringGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000  00:00")) + 8;
    // The date column gets 95 pixels or the width of a sample date and time plus 8, whichever is
    // more.
    const int widths[] = {250, 80, 80, std::max(95, dateWidth)};
    for (int col = 0; col < 4; ++col) {
        StringGrid1->setCells(col, 0, headers[col]);
        StringGrid1->setColWidths(col, widths[col]);
    }
    // Any suffix other than RAR in any letter case, including no suffix, is treated as ZIP.
    m_zip = QFileInfo(m_settings.archivePath).suffix().toUpper() != u"RAR";
    ConvertBut->setEnabled(m_zip);
    ZipFName->setText(m_settings.archivePath);
    if (m_zip) {
        // For ZIP, FillGrid is not called here; the grid is filled by ZipTool1DirUpdate when the
        // tool reports its directory.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ZipTool1->setZipFilename(m_settings.archivePath);
        QApplication::restoreOverrideCursor();
    } else {
        RAR->ArchiveName = m_settings.archivePath;
        FillGrid();
    }
    fitLabel();
    // Resetting the options means the first header click flips from the default direction.
    SortOptions = {};
    StringGrid1->SelectCellAt(0, 1);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The menu's colour around the grid, with text that stays readable on it;
// the grid and the edits keep their own.
void TfrmZip::takeColours(const QColor &window)
{
    // Lightness below 128 means a dark window and white text: a window of lightness 64 gets white,
    // one of 200 gets black.
    const QColor text = window.lightness() < 128 ? Qt::white : Qt::black;
    for (QWidget *form : {static_cast<QWidget *>(this), static_cast<QWidget *>(Extract), static_cast<QWidget *>(MakeSFX)}) {
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
        form->setPalette(palette);
        form->setAutoFillBackground(true);
    }
    // The grid is a child of this window and would inherit the colours set above, so those three
    // roles go back to the application's.
    QPalette own = StringGrid1->palette();
    const QPalette application = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::ButtonText})
        own.setColor(role, application.color(role));
    StringGrid1->setPalette(own);
}

void TfrmZip::fitLabel()
{
    ZipFName->setText(m_settings.archivePath);
    // The tooltip is set only when the path is wider than the label, and cleared otherwise.
    const bool wider = ZipFName->fontMetrics().horizontalAdvance(m_settings.archivePath) > ZipFName->width();
    ZipFName->setToolTip(wider ? m_settings.archivePath : QString());
}

void TfrmZip::FillGrid()
{
    // Shrinking to header plus one row and blanking it drops rows from any earlier listing.
    StringGrid1->setRowCount(2);
    for (int col = 0; col < 4; ++col)
        StringGrid1->setCells(col, 1, QString());
    if (!m_zip) {
        // The order matters: CountFiles sizes the rows, m_listedRow starts at 1, and ListFiles
        // then calls RARListFile once per entry, which writes at m_listedRow.
        const int count = RAR->CountFiles();
        // A count of zero or less leaves the single blank row.
        if (count <= 0)
            return;
        StringGrid1->setRowCount(count + 1);
        m_listedRow = 1;
        RAR->ListFiles();
        // Sorted as a zip listing is, so the header's arrow tells the truth.
        StringGrid1->SortByColumn(SortedColumn, SortOptions);
        return;
    }
    const int count = ZipTool1->Count();
    if (count == 0)
        return;
    StringGrid1->setRowCount(count + 1);
    // Entry i goes to row i + 1 because row 0 is the header.
    for (int i = 0; i < count; ++i) {
        const ZipFormat::Entry &entry = ZipTool1->Entry(i);
        StringGrid1->setCells(0, i + 1, QString::fromStdString(entry.fileName));
        StringGrid1->setCells(1, i + 1, QString::number(entry.compressedSize()));
        StringGrid1->setCells(2, i + 1, QString::number(entry.uncompressedSize()));
        StringGrid1->setCells(3, i + 1, dosDateTime(entry.dosDateTime()));
    }
    // The new rows are sorted by the window's current column and direction.
    StringGrid1->SortByColumn(SortedColumn, SortOptions);
}

void TfrmZip::RARListFile(QObject *, const UnRar::HeaderData &listedFile)
{
    // Entries beyond the rows sized from CountFiles are not written, though the bar and count
    // still update.
    if (m_listedRow < StringGrid1->RowCount()) {
        StringGrid1->setCells(0, m_listedRow, TRAR::EntryName(listedFile));
        StringGrid1->setCells(1, m_listedRow, QString::number(listedFile.PackSize));
        StringGrid1->setCells(2, m_listedRow, QString::number(listedFile.UnpSize));
        StringGrid1->setCells(3, m_listedRow, dosDateTime(listedFile.FileTime));
        ++m_listedRow;
    }
    // The maximum is at least 1, so an empty count never gives the bar a zero range.
    ProgressBar1->setMaximum(std::max(1, RAR->FileCount()));
    ProgressBar1->setValue(0);
    lblFileCount->setText(QString::number(RAR->FileCount()));
}

void TfrmZip::RARExtract(QObject *, const UnRar::HeaderData &eFile, bool result)
{
    // Only entries the reader reports as written are recorded; extractRar counts them and
    // extractRarForOpening looks for its name among them.
    if (result)
        m_rarWritten.append(TRAR::EntryName(eFile));
    // The bar advances for every reported entry, written or not; with a maximum of 3, the third
    // call resets it to 0 and hides it.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() >= ProgressBar1->maximum()) {
        ProgressBar1->setValue(0);
        ProgressBar1->hide();
    }
}

bool TfrmZip::busy() const
{
    // m_rarBusy is true only around the blocking ExtractFiles calls, while events processed during
    // them can reach closeEvent or reject.
    return ZipTool1->Busy() || m_rarBusy;
}

void TfrmZip::stopWork()
{
    // Tells tellFailure that failures after this point come from the stop and are not to be
    // reported.
    m_stopAsked = true;
    ZipTool1->Cancel();
    // Stop is set true only while RAR works; otherwise it is set false, so an idle reader is not
    // left with a stop request.
    RAR->Stop = m_rarBusy;
}

void TfrmZip::ZipTool1DirUpdate(QObject *)
{
    FillGrid();
    lblFileCount->setText(QString::number(ZipTool1->Count()));
    fitLabel();
    // The caption changes once a listing has arrived.
    ConvertBut->setCaption(ArchiveTexts::ConvertButtonListed);
}

void TfrmZip::ZipTool1Progress(QObject *, TZipTool::ProgressType type, const QString &, qint64)
{
    // Only NewFile events move the bar, one step each, capped at its maximum.
    if (type == TZipTool::NewFile)
        ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
}

void TfrmZip::StringGrid1ClickSort(QObject *, int col, int, SortGrid::TSortOptions &options)
{
    // The window keeps its own direction: every click on a header flips it,
    // whatever button the grid saw.
    SortOptions.Direction = SortOptions.Direction == SortGrid::SortDirection::Ascending
                                ? SortGrid::SortDirection::Descending
                                : SortGrid::SortDirection::Ascending;
    SortedColumn = col;
    // The window's options are written back, so the grid sorts in the window's direction, not its
    // own.
    options = SortOptions;
    // Repainting the header moves the arrow to the new column or flips it.
    StringGrid1->horizontalHeader()->viewport()->update();
}

void TfrmZip::StringGrid1DrawCell(QObject *, int col, int row, const QRect &rect, int, QPainter &painter)
{
    // Only the header cell of the sorted column gets the arrow.
    if (row != 0 || col != SortedColumn)
        return;
    const QPixmap &image = m_arrows[SortOptions.Direction == SortGrid::SortDirection::Ascending ? 0 : 1];
    // The arrow sits 18 pixels left of the right edge, vertically centred: a cell 18 high with a
    // 12-pixel image draws it 3 pixels below the top.
    painter.drawPixmap(rect.right() - 18, rect.top() + (rect.height() - image.height()) / 2, image);
}

void TfrmZip::StringGrid1MouseDown(QObject *, Qt::MouseButton, int, int row)
{
    // Remembered so that the double click that sorts on a header does not also open a file.
    m_pressOnHeader = row == 0;
}

void TfrmZip::message(const QString &text, MessageIcon icon)
{
    Platform::showMessage(this, text, m_settings.applicationTitle, Platform::MessageButtons::Ok, icon);
}

QString TfrmZip::extractForOpening(const QString &name)
{
    // One folder per window, made on the first opening and reused for later ones.
    if (m_openFolder.isEmpty()) {
        QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("orvanta-zip-XXXXXX")));
        // When the folder cannot be made, nothing is opened and m_openFolder stays empty, so the
        // next double click tries again.
        if (!folder.isValid())
            return {};
        // The opened file must outlive the window: the program showing it
        // may still be reading it.
        folder.setAutoRemove(false);
        m_openFolder = folder.path();
    }
    return m_zip ? extractZipForOpening(name) : extractRarForOpening(name);
}

QString TfrmZip::extractRarForOpening(const QString &name)
{
    RAR->FilesToExtract = QStringList{name};
    RAR->TargetDir = m_openFolder;
    // Cleared so that only this call's written names count.
    m_rarWritten.clear();
    m_rarBusy = true;
    RAR->ExtractFiles();
    m_rarBusy = false;
    // The name must be reported written before insideFolder checks where it landed.
    if (!m_rarWritten.contains(name))
        return {};
    return insideFolder(m_openFolder, name);
}

QString TfrmZip::extractZipForOpening(const QString &name)
{
    // The tool's options are saved and restored after the call, so this opening does not change
    // them.
    const int options = ZipTool1->ExtrOptions;
    ZipTool1->FSpecArgs = QStringList{name};
    ZipTool1->ExtrBaseDir = m_openFolder;
    // Folder names are kept so the entry's path inside the archive matches the written file, and
    // overwrite lets the same entry be opened again.
    ZipTool1->ExtrOptions = options | TZipTool::ExtrDirNames | TZipTool::ExtrOverWrite;
    ZipTool1->ExtractZip();
    ZipTool1->ExtrOptions = options;
    // A success count below 1 means nothing was written, so nothing is opened.
    if (ZipTool1->SuccessCnt() < 1)
        return {};
    return insideFolder(m_openFolder, name);
}

void TfrmZip::StringGrid1DblClick(QObject *)
{
    if (m_pressOnHeader || busy())
        return;
    // The name comes from the first column of the current row; an empty name, such as the blank
    // row of an empty archive, opens nothing.
    const QString name = StringGrid1->Cells(0, StringGrid1->Row());
    if (name.isEmpty())
        return;
    const QString path = extractForOpening(name);
    // A name refused on the way out was never written: nothing to open.
    if (path.isEmpty())
        return;
    // When the system cannot open the file, the user is told which path failed.
    if (!Platform::Launcher::instance().openDocument(path))
        message(ArchiveTexts::CannotLaunch + path, MessageIcon::Warning);
}

void TfrmZip::ExtractButClick(QObject *)
{
    if (busy())
        return;
    // For RAR the folder-structure and overwrite boxes are disabled because extractRar reads
    // neither choice.
    Extract->RadioGroup1->button(0)->parentWidget()->setEnabled(m_zip);
    Extract->RadioGroup2->button(0)->parentWidget()->setEnabled(m_zip);
    // For ZIP the bar is shown before the dialog, sized to the entry count; RAR shows its own in
    // extractRar.
    if (m_zip) {
        ProgressBar1->setMaximum(std::max(1, ZipTool1->Count()));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    }
    // The archive is checked again in case it disappeared after the window opened.
    if (!QFileInfo(ZipFName->text()).isFile()) {
        message(ArchiveTexts::ArchiveMissing + ZipFName->text(), MessageIcon::Warning);
        ProgressBar1->hide();
        return;
    }
    Extract->exec();
    // LeftWithoutOk catches a dialog closed without OK, whose Target would still be the previous
    // one; an empty Target covers OK with an empty folder.
    if (Extract->LeftWithoutOk || Extract->Target.isEmpty()) {
        ProgressBar1->hide();
        return;
    }
    m_zip ? extractZip() : extractRar();
}

void TfrmZip::extractZip()
{
    const auto hideGauge = [this] {
        ProgressBar1->setValue(0);
        ProgressBar1->hide();
    };
    if (ZipTool1->Count() == 0) {
        message(ArchiveTexts::NothingToExtract, MessageIcon::Warning);
        hideGauge();
        return;
    }
    // Cleared every time, so names from an earlier run never carry over; with AllEntries it stays
    // empty.
    ZipTool1->FSpecArgs.clear();
    if (!Extract->AllEntries) {
        // Blank names, such as the placeholder row, are skipped.
        for (const int row : StringGrid1->SelectedRows())
            if (!StringGrid1->Cells(0, row).isEmpty())
                ZipTool1->FSpecArgs.append(StringGrid1->Cells(0, row));
        if (ZipTool1->FSpecArgs.isEmpty()) {
            message(ArchiveTexts::NothingSelected, MessageIcon::Warning);
            hideGauge();
            return;
        }
    }
    ZipTool1->ExtrBaseDir = Extract->Target;
    // The options are set wholly from the dialog's choices.
    ZipTool1->ExtrOptions = (Extract->KeepFolders ? TZipTool::ExtrDirNames : 0)
                            | (Extract->OverWrite ? TZipTool::ExtrOverWrite : 0);
    // Pending events run before the blocking call, so the closed dialog and the shown bar are
    // painted first.
    QApplication::processEvents();
    startCollecting();
    try {
        ZipTool1->ExtractZip();
    } catch (...) {
        message(ArchiveTexts::LibraryError, MessageIcon::Error);
    }
    // The count is what the plug-in really wrote.
    const int written = ZipTool1->SuccessCnt();
    showWritten(written);
    // tellFailure returns true only when it showed an error; otherwise, for example after a stop
    // the user asked for, the plain count is shown.
    if (!tellFailure(written, QString::number(written)))
        message(ArchiveTexts::ExtractedCount + QString::number(written), MessageIcon::Information);
    hideGauge();
}

void TfrmZip::startCollecting()
{
    m_failures.clear();
    m_stopAsked = false;
}

void TfrmZip::showWritten(qint64 written)
{
    // The value is capped at the bar's maximum before narrowing to int.
    ProgressBar1->setValue(int(std::min<qint64>(written, ProgressBar1->maximum())));
}

bool TfrmZip::tellFailure(qint64 written, const QString &count)
{
    // A stop the user asked for is no failure; the count tells how far it got.
    if (m_failures.isEmpty() || m_stopAsked)
        return false;
    // A folder that takes no file at all is the reason that matters, in the
    // system's words; otherwise the plug-in's first complaint.
    const QString folderReason = Platform::probeWritable(Extract->Target).reason;
    // A written count of 0 selects the nothing-extracted heading, any other the partly-extracted
    // one.
    message(ArchiveTexts::extractionFailed(Extract->Target, folderReason.isEmpty() ? m_failures.first() : folderReason,
                                           written, count),
            MessageIcon::Error);
    return true;
}

void TfrmZip::extractRar()
{
    RAR->FilesToExtract.clear();
    // Data rows exclude the header row.
    const int dataRows = StringGrid1->RowCount() - 1;
    if (Extract->AllEntries) {
        for (int row = 1; row <= dataRows; ++row)
            if (!StringGrid1->Cells(0, row).isEmpty())
                RAR->FilesToExtract.append(StringGrid1->Cells(0, row));
    } else {
        for (const int row : StringGrid1->SelectedRows())
            if (!StringGrid1->Cells(0, row).isEmpty())
                RAR->FilesToExtract.append(StringGrid1->Cells(0, row));
        if (RAR->FilesToExtract.isEmpty()) {
            message(ArchiveTexts::NothingSelected, MessageIcon::Warning);
            return;
        }
    }
    // Nothing asked for is nothing to do: an empty list would mean every entry.
    if (RAR->FilesToExtract.isEmpty()) {
        message(ArchiveTexts::NothingToExtract, MessageIcon::Warning);
        return;
    }
    RAR->TargetDir = Extract->Target;
    // The bar counts requested names, at least 1, and RARExtract advances it per entry.
    ProgressBar1->setMaximum(std::max(1, int(RAR->FilesToExtract.size())));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    m_rarWritten.clear();
    QApplication::processEvents();
    startCollecting();
    m_rarBusy = true;
    // On false, tellFailure may still say nothing, when no failure was collected or a stop was
    // asked.
    const bool ok = RAR->ExtractFiles();
    m_rarBusy = false;
    const QString count = ArchiveTexts::filesCount(m_rarWritten.size());
    showWritten(m_rarWritten.size());
    if (ok)
        message(ArchiveTexts::ExtractedCount + count, MessageIcon::Information);
    else
        tellFailure(m_rarWritten.size(), count);
    // The maximum goes back to the row count, as RARListFile last set it.
    ProgressBar1->setMaximum(std::max(1, dataRows));
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
}

void TfrmZip::ConvertButClick(QObject *)
{
    if (busy() || !m_zip)
        return;
    if (ZipTool1->Count() == 0) {
        message(ArchiveTexts::EmptyArchive, MessageIcon::Warning);
        return;
    }
    // The SFX stub is taken from the program folder.
    ZipTool1->SFXPath = QDir(m_settings.programDir).filePath(QStringLiteral("zipsfx.bin"));
    MakeSFX->Confirmed = false;
    MakeSFX->exec();
    if (!MakeSFX->Confirmed)
        return;
    const QString program = MakeSFX->programPath();
    // The delete mode is saved and restored, so this change lasts only for the conversion.
    const TZipTool::DeleteMode deleteMode = ZipTool1->HowToDelete;
    // The work copy goes for good once converted; it is no file of the user.
    ZipTool1->HowToDelete = TZipTool::htdFinal;
    // The tool works on the work copy, so the conversion rewrites the copy and not the user's
    // archive.
    ZipTool1->setZipFilename(MakeSFX->WorkCopy);
    int result = ZipTool1->ConvertZipToSfx();
    ZipTool1->HowToDelete = deleteMode;
    if (result == 0) {
        // After conversion the tool's file name is the built program's.
        const QString built = ZipTool1->ZipFilename();
        // An existing program of that name is removed first, since QFile::rename will not replace
        // a file.
        QFile::remove(program);
        // When the rename fails, a whole copy is tried; -2 marks that copy failing, and the built
        // file is removed either way.
        if (!QFile::rename(built, program)) {
            result = Platform::copyWholeFile(built, program).ok() ? 0 : -2;
            QFile::remove(built);
        }
    }
    // The work copy is removed whether or not the conversion worked.
    QFile::remove(MakeSFX->WorkCopy);
    if (result != 0)
        message(ArchiveTexts::ConvertFailed, MessageIcon::Error);
    else
        message(ArchiveTexts::ConvertDone + MakeSFX->edtSFXFileName->text(), MessageIcon::Information);
    // The tool points back at the user's archive so extraction and further conversion work on it
    // again.
    ZipTool1->setZipFilename(m_settings.archivePath);
}

void TfrmZip::MenuButton1Click(QObject *)
{
    close();
}

void TfrmZip::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through close, so closeEvent's busy check applies.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmZip::closeEvent(QCloseEvent *event)
{
    // While the plug-in works, closing only asks it to stop; the window
    // goes once the extraction has returned.
    if (busy()) {
        stopWork();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmZip::reject()
{
    // Reject gets the same guard as closing: while busy it only asks the work to stop.
    if (busy()) {
        stopWork();
        return;
    }
    QDialog::reject();
}

void TfrmZip::install(const RuntimeContext &context)
{
    // The context lives for the run; its title is the CD's once the menu
    // has read it.
    const RuntimeContext *running = &context;
    // Only a pointer to the context is captured, so each opening reads its current program folder
    // and title.
    ArchiveWindowHook::setOpener([running](QWidget *parent, ArchiveWindowHook::Kind kind, const QString &path) {
        Q_UNUSED(kind); // the window tells the kinds apart by the extension
        // The settings are archive path, program folder and application title, in that order.
        TfrmZip window(parent, {path, running->ProgramDir, running->ApplicationTitle});
        // The window lives on the stack and is destroyed when exec returns, which unloads the
        // unzip library.
        window.exec();
        return true;
    });
}
