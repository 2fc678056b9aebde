/*
 * A tool window that shows and edits the properties of the designer's current object. The window
 * has a combo box listing the design's objects and a tab widget: two palette pages of object-kind
 * buttons, then a properties page with a font strip above rows of caption and editor pairs. The
 * constructor builds every widget first and then fills the `commits` callbacks; editors reach
 * those callbacks on Enter (through eventFilter), on a combo's activation or on a button click.
 * OdczytWlasciwosci reloads everything for one object: it refills the object list, clears and
 * enables the rows by rowApplies, then fills them from the design entry, with m_filling set so
 * that none of this commits. A 200 ms timer enables the palette buttons, dragging the captions
 * scrolls the rows vertically, and the window's placement is read from and written to the kSection
 * section of the settings file.
 */
#include "objectinspector.h"

#include "config/generatorconfig.h"
#include "inspector/inspectortexts.h"
#include "objects/designedits.h"
#include "objects/objectkinds.h"
#include "project/designercontext.h"
#include "surface/menusurface.h"

#include <buttons/menubutton.h>
#include <buttons/toolbarbutton.h>
#include <checkbox/bitcheckbox.h>
#include <dock/dock.h>
#include <dock/toolbar.h>
#include <lists/linkedit.h>
#include <menuobjects/imagewidget.h>
#include <menuobjects/menuobjects.h>
#include <transplist/transplist.h>

#include <projectfile/projectformat.h>

#include <displaytext.h>
#include <fonts.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace InspectorModel;
using namespace ProjectFormat;
using MenuObjects::tagOf;

namespace {

// The size before place() applies a stored placement or fits the window onto a screen.
const QSize kDesignedSize(234, 572);
// Row r lies at y = 2 + r * kRowStep with height kRowHeight, so rows are 2 px apart: row 3 starts
// at 74 and ends at 96.
const int kRowStep = 24;
const int kRowHeight = 22;
const int kCaptionLeft = 3;
// Captions run from x 3 to 99 (width 101 - 3 - 2 = 96) and editors start at 101; an editor's first
// width is 215 - 101 - 5 = 109, until FormResize stretches it.
const int kEditorLeft = 101;
const int kPanelWidth = 215;
const int kPanelHeight = 465;
// The settings section that place() reads and closeEvent() writes.
const QString kSection = QStringLiteral("OBIEKTY");

// The order of each list is the order of the palette buttons; the basic list goes under the
// "basic" label and the optional list under the "optional" one.
const QList<int> kKeyBasic = {PaletteKinds::CategoryKey, StartId, CloseId};
const QList<int> kKeyOptional = {OptionsId, SearchId,  MusicId, CopyId,    MinimizeId,
                                 ScreenshotId, ExploreId, DescriptionEditId, AboutId, DescriptionToggleId};
const QList<int> kOtherBasic = {ListId, DescriptionId};
const QList<int> kOtherOptional = {SerialId, ToolsId, SystemId, TitleId, InfoId, RozmiarId};

// The tabs of the page control with the small margins of Windows tabs.
class NarrowTabStyle : public QProxyStyle
{
public:
    // Only the horizontal padding of a tab changes, to 10 px; every other metric comes from the
    // base style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// True for Return and keypad Enter with or without Shift or Alt; only Ctrl excludes it.
bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *keyEvent = static_cast<const QKeyEvent *>(event);
    // Ctrl+Enter belongs to a path field's button.
    if (keyEvent->modifiers().testFlag(Qt::ControlModifier))
        return false;
    return keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
}

// findText gives -1 for text that is not in the box, so an unknown value leaves the box with no
// selection rather than keeping the old one.
void setChoice(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text));
}

// An editable box shows text with the item of that text current, if any: a
// box whose text and item differ takes the item when it loses the focus,
// and that would be a commit nobody made.
void showInEditableBox(QComboBox *box, const QString &text)
{
    if (const int index = box->findText(text); index >= 0)
        box->setCurrentIndex(index);
    // Needed even after a match: when no item has the text, this is what puts it in the field.
    box->setEditText(text);
}

// Picks from the alignments() list by position: 0 to 3 for left, right, top and bottom tools, 4
// for an aligned background, and 5 otherwise. A design without tools reads as align value 0.
QString alignmentName(const ProjectFormat::MenuDesign &design, bool background)
{
    const QStringList names = InspectorTexts::alignments();
    if (background)
        return design.backgroundAligned ? names[4] : names[5];
    switch (TfrmMenu::ToolsAlign(design.tools ? design.tools->align : 0)) {
    case TfrmMenu::AlignLeft: return names[0];
    case TfrmMenu::AlignRight: return names[1];
    case TfrmMenu::AlignTop: return names[2];
    case TfrmMenu::AlignBottom: return names[3];
    case TfrmMenu::AlignNone: break;
    }
    // Reached for AlignNone and for any stored value outside the enum.
    return names[5];
}

} // namespace

// Order matters here: the palette tabs are added before the properties tab, so properties is the
// third tab; rows exist before connectEditors wires them; the commits are filled afterwards, which
// works because every wired lambda tests its callback when called, not when connected.
TfrmObiekty::TfrmObiekty(DesignerContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Tool)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmObiekty"));
    setWindowTitle(InspectorTexts::caption());
    resize(kDesignedSize);
    // The Windows dialog type the window was laid out in (drawn by its
    // metric-compatible face), so captions and tabs fit their places.
    QFont small(QStringLiteral("MS Sans Serif"));
    Platform::setStoredFamily(small, small.family());
    small.setPointSize(8);
    setFont(small);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    Label1 = new QLabel(InspectorTexts::currentLabel(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbObiekty = new QComboBox(this);
    cmbObiekty->setObjectName(QStringLiteral("cmbObiekty"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // All three pages stay in reach on the narrow window, their names whole:
    // the tabs are as narrow as the Windows ones.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideRight);
    // QWidget::setStyle does not take ownership, so the tab widget is made the style's parent, and
    // it is deleted with the tabs.
    auto *narrowTabs = new NarrowTabStyle;
    narrowTabs->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(narrowTabs);
    layout->addWidget(Label1);
    layout->addWidget(cmbObiekty);
    layout->addWidget(PageControl1, 1);

    buildPalette();
    tabWlasciwosci = new QWidget;
    tabWlasciwosci->setObjectName(QStringLiteral("tabWlasciwosci"));
    auto *properties = new QVBoxLayout(tabWlasciwosci);
    properties->setContentsMargins(0, 0, 0, 0);
    properties->setSpacing(1);
    fontStrip = buildFontStrip(tabWlasciwosci);
    properties->addWidget(fontStrip);
    scrollObjekty = new QWidget(tabWlasciwosci);
    scrollObjekty->setObjectName(QStringLiteral("scrollObjekty"));
    // Clicking the bare row area takes the focus, but Tab never lands there.
    scrollObjekty->setFocusPolicy(Qt::ClickFocus);
    // The rows follow the box's own width, which the page's layout sets
    // after the window's resize.
    scrollObjekty->installEventFilter(this);
    properties->addWidget(scrollObjekty, 1);
    PageControl1->addTab(tabWlasciwosci, InspectorTexts::propertiesPage());
    buildRows();
    connectEditors();
    PageControl1->setCurrentWidget(tabWlasciwosci);
    // Any tab switch raises all palette buttons and refits the rows.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // activated is sent only for a user's choice; the setCurrentIndex calls made while filling do
    // not trigger a reread.
    connect(cmbObiekty, &QComboBox::activated, this, [this] { cmbObiektyClick(cmbObiekty); });

    commits.text = [this](Row row, const QString &text) { commitText(row, text); };
    commits.number = [this](Row row, int value) { commitNumber(row, value); };
    commits.choice = [this](Row row, int index, const QString &text) { commitChoice(row, index, text); };
    commits.colour = [this](Row row) { commitColour(row); };
    commits.file = [this](Row row) { commitFile(row); };
    commits.font = [this](QObject *sender) { commitFont(sender); };
    commits.fontColour = [this](QObject *sender) { commitFontColour(sender); };
    commits.nextWindow = [this](bool checked) { commitNextWindow(checked); };

    // Palette availability is polled, not signalled: each tick re-evaluates every palette button.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    place();
    fillFonts();
    OdczytWlasciwosci(m_context.CurrentObject);
    CzyszczenieWylaczanie();
    FormResize();
}

// rowsMouseDown pushes an application-wide override cursor; a window destroyed mid-drag would
// otherwise leave it set.
TfrmObiekty::~TfrmObiekty()
{
    if (m_rowsDragging)
        QApplication::restoreOverrideCursor();
}

// Only the keys page gets a group box (titled by availableKeys); the other page passes an empty
// title and so gets none. Both pages are wrapped in frameless scroll areas before they become
// tabs.
void TfrmObiekty::buildPalette()
{
    tabKlawisze = buildPalettePage(kKeyBasic, kKeyOptional, InspectorTexts::availableKeys());
    tabKlawisze->setObjectName(QStringLiteral("tabKlawisze"));
    tabInne = buildPalettePage(kOtherBasic, kOtherOptional, {});
    tabInne->setObjectName(QStringLiteral("tabInne"));
    // A window made short scrolls its palette rather than growing.
    for (QWidget *page : {tabKlawisze, tabInne}) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        PageControl1->addTab(scroll, page == tabKlawisze ? InspectorTexts::keysPage()
                                                          : InspectorTexts::otherObjectsPage());
    }
}

// For each kind in the list, every palette entry of that kind gets a button, in list order; a kind
// with no entry gets no button. holder is the group box when a title is given, else the page
// itself.
QWidget *TfrmObiekty::buildPalettePage(const QList<int> &basic, const QList<int> &optional, const QString &box)
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    QWidget *holder = page;
    if (!box.isEmpty()) {
        auto *group = new QGroupBox(box, page);
        pageLayout->addWidget(group);
        holder = group;
    }
    // The buttons of one page share a parent, so one going down raises the
    // others; the two pages do not touch each other.
    auto *buttons = new QWidget(holder);
    auto *grid = new QVBoxLayout(buttons);
    grid->setSpacing(2);
    const auto addButtons = [&](const QString &label, const QList<int> &kinds) {
        grid->addWidget(new QLabel(label, buttons));
        for (int kind : kinds) {
            for (const PaletteKinds::Entry &entry : PaletteKinds::entries()) {
                if (entry.kind != kind)
                    continue;
                auto *button = new TMenuButton(buttons);
                button->setObjectName(QLatin1String(entry.name));
                button->setCaption(QString::fromUtf8(entry.caption));
                button->setCursor(Qt::PointingHandCursor);
                // Group 1 is shared by every button of the page and AllowAllUp lets none be down,
                // which is how one button going down raises the others.
                button->setGroupIndex(1);
                button->setAllowAllUp(true);
                button->setFlat(false);
                button->setFixedHeight(24);
                grid->addWidget(button);
                m_paletteButtons.insert(kind, button);
            }
        }
    };
    addButtons(InspectorTexts::basic(), basic);
    addButtons(InspectorTexts::optional(), optional);
    grid->addStretch(1);
    // The buttons widget goes into a layout of the group box when there is one, else straight into
    // the page's layout.
    if (holder != page) {
        auto *groupLayout = new QVBoxLayout(holder);
        groupLayout->addWidget(buttons);
    } else {
        pageLayout->addWidget(buttons);
    }
    // Keeps the buttons at the top of the page when it is taller than they are.
    pageLayout->addStretch(1);
    return page;
}

// The font strip: two small bars docked in rows of their own above the
// property rows; the font strip is never disabled.
QWidget *TfrmObiekty::buildFontStrip(QWidget *parent)
{
    auto *dock = new TDock(this, parent);
    dock->setObjectName(QStringLiteral("fontStrip"));
    // The bars stay where they are put; setDockRow below gives each bar its own row, 0 and 1.
    dock->setAllowDrag(false);
    const auto bar = [this, dock](const QString &name, int row) {
        auto *toolbar = new TToolbar(this);
        toolbar->setObjectName(name);
        toolbar->setCanDockLeftRight(false);
        toolbar->setCloseButton(false);
        toolbar->setDockRow(row);
        return toolbar;
    };
    TToolbar *fontBar = bar(QStringLiteral("pasekCzcionka"), 0);
    TToolbar *styleBar = bar(QStringLiteral("pasekStyl"), 1);

    cmbFontSize = new QComboBox(fontBar);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    // With NoInsert, text the user types never becomes an item, so the lists stay exactly what
    // fillFonts gave.
    cmbFontSize->setEditable(true);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cmbFontSize->setFixedSize(48, 22);
    cmbFont = new QComboBox(fontBar);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setEditable(true);
    cmbFont->setInsertPolicy(QComboBox::NoInsert);
    cmbFont->setFixedSize(150, 22);

    const auto styleButton = [styleBar](const QString &name, const QString &caption, int group,
                                        void (QFont::*style)(bool)) {
        auto *button = new TToolbarButton(styleBar);
        button->setObjectName(name);
        button->setCaption(caption);
        // Each its own switch.
        button->setGroupIndex(group);
        button->setAllowAllUp(true);
        // Each caption is bold, plus its own style: "I" shows bold italic and "U" bold underlined.
        QFont font(QStringLiteral("Times New Roman"));
        font.setBold(true);
        (font.*style)(true);
        button->setFont(font);
        button->setFixedSize(23, 22);
        return button;
    };
    klwBold = styleButton(QStringLiteral("klwBold"), QStringLiteral("B"), 1, &QFont::setBold);
    klwItalic = styleButton(QStringLiteral("klwItalic"), QStringLiteral("I"), 2, &QFont::setItalic);
    klwUnder = styleButton(QStringLiteral("klwUnder"), QStringLiteral("U"), 3, &QFont::setUnderline);
    new TToolbarSep(styleBar);

    // A sunken panel whose Window colour shows a colour (showFontColor paints kolor, readEntry
    // paints pnlSelKolor), with a small button inset at 5,3 whose click goes to
    // commits.fontColour.
    const auto colourButton = [styleBar](const QString &panelName, const QString &name, const QString &hint,
                                         TToolbarButton **button) {
        auto *panel = new QFrame(styleBar);
        panel->setObjectName(panelName);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Without auto-fill the palette's Window colour would never be painted, and the swatch
        // would show nothing.
        panel->setAutoFillBackground(true);
        panel->setFixedSize(27, 22);
        *button = new TToolbarButton(panel);
        (*button)->setObjectName(name);
        (*button)->setHint(hint);
        (*button)->setShowHint(true);
        (*button)->setGeometry(5, 3, 17, 16);
        return panel;
    };
    kolor = colourButton(QStringLiteral("kolor"), QStringLiteral("klwFontKolor"), InspectorTexts::fontColorHint(),
                         &klwFontKolor);
    pnlSelKolor = colourButton(QStringLiteral("pnlSelKolor"), QStringLiteral("klwSelColor"),
                               InspectorTexts::selectedColorHint(), &klwSelColor);
    // Docked only after every control exists, so that arrangeControls lays out the full set.
    for (TToolbar *toolbar : {fontBar, styleBar}) {
        toolbar->setDockedTo(dock);
        toolbar->arrangeControls();
    }
    return dock;
}

// The editor type follows spec.kind; File and Colour rows share a link edit with an ellipsis
// button, told apart later by the kind. Editors are filtered for Enter and hints, and mouse
// tracking is what makes plain MouseMove events reach eventFilter for the hint.
QWidget *TfrmObiekty::buildEditor(Row row)
{
    const RowSpec &spec = specOf(row);
    QWidget *editor = nullptr;
    switch (spec.kind) {
    case EditorKind::Text: editor = new QLineEdit(pnlObiekty); break;
    case EditorKind::Choice: editor = new QComboBox(pnlObiekty); break;
    case EditorKind::File:
    case EditorKind::Colour: {
        auto *link = new TLinkEdit(pnlObiekty);
        link->setLinkStyle(lsEllipsis);
        editor = link;
        break;
    }
    case EditorKind::Number: editor = new QSpinBox(pnlObiekty); break;
    }
    editor->setObjectName(QLatin1String(spec.editorName));
    editor->setProperty("Tag", 5);
    editor->setGeometry(kEditorLeft, 2 + int(row) * kRowStep, kPanelWidth - kEditorLeft - 5, kRowHeight);
    editor->installEventFilter(this);
    editor->setMouseTracking(true);
    return editor;
}

// Every row gets a raised caption label and an editor at the row's y. Captions carry the
// vertical-resize cursor and the filter, since dragging a caption scrolls the panel. The typed
// pointers below are cast by row, so each row's spec kind must keep creating the widget type it is
// cast to.
void TfrmObiekty::buildRows()
{
    pnlObiekty = new QWidget(scrollObjekty);
    pnlObiekty->setObjectName(QStringLiteral("pnlObiekty"));
    pnlObiekty->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    pnlObiekty->installEventFilter(this);
    for (Row row : allRows()) {
        const RowSpec &spec = specOf(row);
        auto *caption = new QLabel(QString::fromUtf8(spec.caption), pnlObiekty);
        caption->setObjectName(QLatin1String(spec.panelName));
        caption->setFrameShape(QFrame::Panel);
        caption->setFrameShadow(QFrame::Raised);
        caption->setGeometry(kCaptionLeft, 2 + int(row) * kRowStep, kEditorLeft - kCaptionLeft - 2, kRowHeight);
        caption->setCursor(Qt::SizeVerCursor);
        caption->installEventFilter(this);
        m_captions.insert(row, caption);
        m_editors.insert(row, buildEditor(row));
    }
    edtTekst = static_cast<QLineEdit *>(m_editors[Row::Tekst]);
    edtHint = static_cast<QLineEdit *>(m_editors[Row::Hint]);
    edtZawijanieTekstu = static_cast<QComboBox *>(m_editors[Row::ZawijanieTekstu]);
    edtPolozenie = static_cast<QComboBox *>(m_editors[Row::Polozenie]);
    edtTypUlozenia = static_cast<QComboBox *>(m_editors[Row::TypUlozenia]);
    edtBorder = static_cast<QComboBox *>(m_editors[Row::Border]);
    edtWyrownanie = static_cast<QComboBox *>(m_editors[Row::Wyrownanie]);
    edtPrzezroczysty = static_cast<QComboBox *>(m_editors[Row::Przezroczysty]);
    edtBitmapa = static_cast<TLinkEdit *>(m_editors[Row::Bitmapa]);
    edtDane = static_cast<TLinkEdit *>(m_editors[Row::Dane]);
    edtNextINI = static_cast<TLinkEdit *>(m_editors[Row::NextIni]);
    edtMaska = static_cast<TLinkEdit *>(m_editors[Row::Maska]);
    edtKolor = static_cast<TLinkEdit *>(m_editors[Row::Kolor]);
    // The colour is changed only through the field's button, never by typing.
    edtKolor->setReadOnly(true);
    edtNumGlyphs = static_cast<QSpinBox *>(m_editors[Row::NumGlyphs]);
    edtSzer = static_cast<QSpinBox *>(m_editors[Row::Szer]);
    edtWys = static_cast<QSpinBox *>(m_editors[Row::Wys]);
    edtLewa = static_cast<QSpinBox *>(m_editors[Row::Lewa]);
    edtGora = static_cast<QSpinBox *>(m_editors[Row::Gora]);
    // Widths and heights run 1 to 2000; positions run -100 to 2000, so an object may start a
    // little off the left or top edge.
    edtNumGlyphs->setRange(1, 5);
    edtNumGlyphs->setToolTip(InspectorTexts::glyphCountHint());
    edtMaska->setToolTip(InspectorTexts::maskHint());
    for (QSpinBox *size : {edtSzer, edtWys})
        size->setRange(1, 2000);
    for (QSpinBox *position : {edtLewa, edtGora})
        position->setRange(-100, 2000);
    buildCaptionExtras();

    // The two arrow buttons sit just under the last row (2 + RowCount * 24); both scroll the rows
    // back to the top.
    const int arrowsTop = 2 + RowCount * kRowStep;
    klwZeruj = new QToolButton(pnlObiekty);
    klwZeruj->setObjectName(QStringLiteral("klwZeruj"));
    klwZeruj->setArrowType(Qt::UpArrow);
    klwZeruj->setGeometry(kCaptionLeft, arrowsTop, 22, 22);
    klwDownRight = new QToolButton(pnlObiekty);
    klwDownRight->setObjectName(QStringLiteral("klwDownRight"));
    klwDownRight->setArrowType(Qt::UpArrow);
    klwDownRight->setGeometry(kPanelWidth - 27, arrowsTop, 22, 22);
    connect(klwZeruj, &QToolButton::clicked, this, [this] { klwZerujClick(klwZeruj); });
    connect(klwDownRight, &QToolButton::clicked, this, [this] { klwZerujClick(klwDownRight); });
}

// The small buttons sit inside their caption labels, 30 px from the right edge, and pass
// themselves as the sender to commits.outsideEditor, so one handler can tell BMP, RV3 and mask
// apart.
void TfrmObiekty::buildCaptionExtras()
{
    const auto smallButton = [this](Row row, const QString &name, const QString &caption, const QString &hint) {
        QLabel *panel = m_captions[row];
        auto *button = new TMenuButton(panel);
        button->setObjectName(name);
        button->setCaption(caption);
        button->setHint(hint);
        button->setShowHint(true);
        button->setFlat(false);
        button->setGeometry(panel->width() - 30, 2, 28, kRowHeight - 4);
        button->OnClick = [this](QObject *sender) {
            if (commits.outsideEditor)
                commits.outsideEditor(sender);
        };
        return button;
    };
    MenuButton1 = smallButton(Row::Bitmapa, QStringLiteral("MenuButton1"), QStringLiteral("BMP"),
                              InspectorTexts::editBmpHint());
    klwRV3 = smallButton(Row::Dane, QStringLiteral("klwRV3"), QStringLiteral("RV3"), InspectorTexts::editDataHint());
    klwEditBMPMaska = smallButton(Row::Maska, QStringLiteral("klwEditBMPMaska"), QStringLiteral("BMP"),
                                  InspectorTexts::editBmpHint());
    QLabel *nextPanel = m_captions[Row::NextIni];
    chkUseNextIni = new TBitCheckBox(nextPanel);
    chkUseNextIni->setObjectName(QStringLiteral("chkUseNextIni"));
    chkUseNextIni->setToolTip(InspectorTexts::nextWindowHint());
    chkUseNextIni->setGeometry(nextPanel->width() - 22, 3, 19, kRowHeight - 6);
    // m_filling blocks a commit while OdczytWlasciwosci is setting the box from the design.
    chkUseNextIni->OnClick = [this](QObject *) {
        if (!m_filling && commits.nextWindow)
            commits.nextWindow(chkUseNextIni->checked());
    };
}

// Fills the fixed choice lists and wires the choice and link-button editors. Text and number rows
// have no signal here: they commit only on Enter, in eventFilter. A link edit commits as a colour
// or a file according to its row's kind.
void TfrmObiekty::connectEditors()
{
    edtZawijanieTekstu->addItems(InspectorTexts::yesNo());
    edtPrzezroczysty->addItems(InspectorTexts::yesNo());
    edtPolozenie->addItems(InspectorTexts::glyphPositions());
    edtTypUlozenia->addItems(InspectorTexts::tilings());
    edtBorder->addItems(InspectorTexts::borders());
    edtWyrownanie->addItems(InspectorTexts::alignments());
    for (Row row : allRows()) {
        QWidget *editor = m_editors[row];
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            connect(combo, &QComboBox::activated, this, [this, row, combo](int index) {
                if (commits.choice)
                    commits.choice(row, index, combo->itemText(index));
            });
        } else if (auto *link = qobject_cast<TLinkEdit *>(editor)) {
            link->OnButtonClick = [this, row](QObject *) {
                const auto &commit = specOf(row).kind == EditorKind::Colour ? commits.colour : commits.file;
                if (commit)
                    commit(row);
            };
        }
    }
    const auto fontCommit = [this](QObject *sender) {
        if (commits.font)
            commits.font(sender);
    };
    // Style buttons and both font boxes share one commit that passes the sender, so commitFont can
    // tell which control changed.
    for (TToolbarButton *button : {klwBold, klwItalic, klwUnder})
        button->OnClick = fontCommit;
    for (QComboBox *box : {cmbFont, cmbFontSize}) {
        connect(box, &QComboBox::activated, this, [box, fontCommit] { fontCommit(box); });
        // Enter is taken before the box sees it: one commit, whatever was
        // typed.
        box->lineEdit()->installEventFilter(this);
    }
    for (TToolbarButton *button : {klwFontKolor, klwSelColor}) {
        button->OnClick = [this](QObject *sender) {
            if (commits.fontColour)
                commits.fontColour(sender);
        };
    }
}

// The settings may arrive after construction, when place() ran without them, so the placement is
// computed again.
void TfrmObiekty::setConfig(Platform::ProfileFile *cfg)
{
    m_cfg = cfg;
    place();
}

// A value missing from the settings falls back: left 0, top at MainWindowStrip.line, and the
// current size. placeOnScreen then fits the rectangle into the available screen areas.
void TfrmObiekty::place()
{
    WindowPlacement stored;
    if (m_cfg)
        stored = readWindowPlacement(*m_cfg, kSection);
    const QRect wanted(stored.left.value_or(0), stored.top.value_or(m_context.MainWindowStrip.line),
                       stored.width.value_or(width()), stored.height.value_or(height()));
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect placed = placeOnScreen(wanted, screens);
    resize(placed.size());
    move(placed.topLeft());
}

// m_fontNames is kept for readFont's fontBoxText; an empty family list leaves the font box with no
// selection.
void TfrmObiekty::fillFonts()
{
    m_fontNames = availableFamilies();
    cmbFont->addItems(m_fontNames);
    cmbFont->setCurrentIndex(m_fontNames.isEmpty() ? -1 : 0);
    cmbFontSize->addItems(fontSizes());
    cmbFontSize->setCurrentIndex(0);
}

// False for a kind that has no button.
bool TfrmObiekty::isDown(int kind) const
{
    const TMenuButton *button = paletteButton(kind);
    return button && button->down();
}

// Releasing all is the tab-change handler: raise every palette button and refit the rows.
void TfrmObiekty::releaseAll()
{
    PageControl1Change();
}

void TfrmObiekty::setDown(int kind, bool down)
{
    if (TMenuButton *button = paletteButton(kind))
        button->setDown(down);
}

void TfrmObiekty::PageControl1Change()
{
    for (TMenuButton *button : std::as_const(m_paletteButtons))
        button->setDown(false);
    FormResize();
}

// Runs every 200 ms while the window exists, shown or not.
void TfrmObiekty::Timer1Timer()
{
    for (auto it = m_paletteButtons.cbegin(); it != m_paletteButtons.cend(); ++it)
        it.value()->setEnabled(paletteKindAvailable(it.key(), m_context));
}

void TfrmObiekty::showInspector()
{
    if (!isVisible())
        show();
}

void TfrmObiekty::setPictureFields(const QString &background, const QString &mask)
{
    edtBitmapa->setText(background);
    edtMaska->setText(mask);
}

// The argument order is width, height, top, left; showBounds sets the same fields from a
// rectangle.
void TfrmObiekty::showSurfaceBounds(int width, int height, int top, int left)
{
    edtSzer->setValue(width);
    edtWys->setValue(height);
    edtGora->setValue(top);
    edtLewa->setValue(left);
}

// Only the current object's bounds are shown. The design entry's bounds win when present;
// otherwise the widget's geometry is used.
void TfrmObiekty::showBounds(QWidget *object)
{
    if (!object || object != m_context.CurrentObject)
        return;
    // The rows show the object's entry in the design; the window's place on
    // the screen is its own.
    const DesignEdits::Entry entry = DesignEdits::entryOf(m_context.Design, object);
    const QRect bounds = entry.bounds ? *entry.bounds : object->geometry();
    edtSzer->setValue(bounds.width());
    edtWys->setValue(bounds.height());
    edtLewa->setValue(bounds.x());
    edtGora->setValue(bounds.y());
}

// Keeps the colour in m_objectColor and paints the colour field's base with it.
void TfrmObiekty::showObjectColor(Platform::TColor color)
{
    m_objectColor = color;
    QPalette palette = edtKolor->palette();
    palette.setColor(QPalette::Base, Platform::toQColor(color));
    edtKolor->setPalette(palette);
}

void TfrmObiekty::showFontColor(Platform::TColor color)
{
    m_fontColor = color;
    QPalette palette = kolor->palette();
    palette.setColor(QPalette::Window, Platform::toQColor(color));
    kolor->setPalette(palette);
}

// The combo's items and m_entries are parallel: item i is m_entries[i]. selectCurrentEntry and
// cmbObiektyClick both rely on this.
void TfrmObiekty::Odczyt_NILS()
{
    cmbObiekty->clear();
    m_entries.clear();
    for (const ObjectEntry &entry : objectEntries(m_context)) {
        cmbObiekty->addItem(Platform::boundedForDisplay(entry.text)); // a key's caption comes from the project
        m_entries.append(entry.object);
    }
}

// Each editor is enabled only where its row applies to the current object (which may be null),
// then emptied; boxes go to no selection. The data row decides RV3 and the next-window box. The
// alignment box gets the general list back because readImage swaps in the background or tools
// list.
void TfrmObiekty::CzyszczenieWylaczanie()
{
    QWidget *current = m_context.CurrentObject;
    for (Row row : allRows()) {
        QWidget *editor = m_editors[row];
        editor->setEnabled(rowApplies(row, current));
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->clear();
        else if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(-1);
        else if (auto *spin = qobject_cast<QSpinBox *>(editor))
            spin->clear();
    }
    const bool categoryKey = rowApplies(Row::Dane, current);
    klwRV3->setEnabled(categoryKey);
    chkUseNextIni->setEnabled(categoryKey);
    chkUseNextIni->setChecked(false);
    MenuButton1->setEnabled(rowApplies(Row::Bitmapa, current));
    klwEditBMPMaska->setEnabled(rowApplies(Row::Maska, current));
    edtWyrownanie->clear();
    edtWyrownanie->addItems(InspectorTexts::alignments());
    edtWyrownanie->setCurrentIndex(-1);
    showObjectColor(Platform::clWindow);
}

// m_filling spans the whole refill, so the checkbox set by readKey does not commit. The order is:
// set the current object, list the objects, clear, read, select.
void TfrmObiekty::OdczytWlasciwosci(QWidget *object)
{
    m_filling = true;
    m_context.CurrentObject = object;
    Odczyt_NILS();
    CzyszczenieWylaczanie();
    if (object)
        readEntry(object);
    selectCurrentEntry();
    m_filling = false;
}

// A key reads its own fields and stops there. Other objects show only the fields their entry
// holds; images read their picture settings, and the colour is shown for anything but labels and
// windows.
void TfrmObiekty::readEntry(QWidget *object)
{
    showBounds(object);
    const DesignEdits::Entry entry = DesignEdits::entryOf(m_context.Design, object);
    if (entry.key) {
        readKey(*entry.key);
        return;
    }
    if (entry.font)
        readFont(*entry.font);
    if (entry.hint)
        edtHint->setText(*entry.hint);
    if (entry.wordWrap)
        setChoice(edtZawijanieTekstu, InspectorTexts::yesNo()[*entry.wordWrap ? 0 : 1]);
    if (entry.transparent)
        setChoice(edtPrzezroczysty, InspectorTexts::yesNo()[*entry.transparent ? 0 : 1]);
    if (entry.selectedColor) {
        QPalette palette = pnlSelKolor->palette();
        palette.setColor(QPalette::Window, Platform::toQColor(*entry.selectedColor));
        pnlSelKolor->setPalette(palette);
    }
    const ObjectClass kind = classOf(object);
    if (kind == ObjectClass::Image)
        readImage(object);
    else if (entry.color && kind != ObjectClass::Label && kind != ObjectClass::Window)
        showObjectColor(*entry.color);
}

void TfrmObiekty::readKey(const DesignKey &key)
{
    edtTekst->setText(key.caption);
    setChoice(edtZawijanieTekstu, InspectorTexts::yesNo()[key.wordWrap ? 0 : 1]);
    edtHint->setText(key.hint);
    edtDane->setText(key.dataFile);
    edtBitmapa->setText(key.glyphFile);
    const QStringList borders = InspectorTexts::borders();
    // Ordinary border by default; when both flags are set, noBorder wins because it is tested
    // last.
    QString border = borders[0];
    if (key.newBorder)
        border = borders[1];
    if (key.noBorder)
        border = borders[2];
    setChoice(edtBorder, border);
    edtNumGlyphs->setValue(key.numGlyphs);
    // key.layout is used as an index, so its values must follow the order of glyphPositions().
    setChoice(edtPolozenie, InspectorTexts::glyphPositions()[int(key.layout)]);
    edtNextINI->setText(key.nextWindowFile);
    readFont(key.font);
    // Without a project file the checkbox stays unchecked from CzyszczenieWylaczanie.
    if (m_context.ProjectIni)
        chkUseNextIni->setChecked(key.opensSecondWindow());
}

// The background image (tag BackId) and the tools image read different settings: Tlo and TILE, or
// ToolsBack and TOOLS_TILE. Only the background shows the mask and takes the window colour; the
// tools colour is shown only when the design has tools.
void TfrmObiekty::readImage(QWidget *image)
{
    const bool background = tagOf(image) == BackId;
    const MenuDesign &design = m_context.Design;
    edtWyrownanie->clear();
    edtWyrownanie->addItems(background ? InspectorTexts::backAlignments() : InspectorTexts::toolsAlignments());
    const QString picture = m_context.Design.setting(background ? QStringLiteral("Tlo") : QStringLiteral("ToolsBack"));
    edtBitmapa->setText(picture);
    if (background) {
        showProjectMask();
        showObjectColor(design.windowColor);
    } else if (design.tools) {
        showObjectColor(design.tools->color);
    }
    // A setting that is not a tiling number selects nothing.
    const std::optional<int> tiling =
        tilingIndex(m_context.Design.setting(background ? QStringLiteral("TILE") : QStringLiteral("TOOLS_TILE")));
    // -1 leaves the tiling box with nothing selected.
    edtTypUlozenia->setCurrentIndex(tiling.value_or(-1));
    setChoice(edtWyrownanie, alignmentName(design, background));
}

void TfrmObiekty::showProjectMask()
{
    edtMaska->setText(m_context.Design.setting(QStringLiteral("Maska")));
}

// The family goes through fontBoxText with the known names; the size is shown as a plain number;
// each style bit puts its button down.
void TfrmObiekty::readFont(const FontSpec &font)
{
    showFontColor(font.color);
    showInEditableBox(cmbFont, fontBoxText(font.name, m_fontNames));
    showInEditableBox(cmbFontSize, QString::number(font.size));
    klwBold->setDown(font.styles & FontBold);
    klwItalic->setDown(font.styles & FontItalic);
    klwUnder->setDown(font.styles & FontUnderline);
}

// Selects the first matching entry; with no match the box shows nothing. A null entry never
// matches.
void TfrmObiekty::selectCurrentEntry()
{
    for (int index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index] && m_entries[index] == m_context.CurrentObject) {
            cmbObiekty->setCurrentIndex(index);
            return;
        }
    }
    cmbObiekty->setCurrentIndex(-1);
}

// An index outside the list, or one whose entry is empty, is ignored. When ClickSelects is set and
// a surface exists, the chosen widget goes to the surface's ZlapWKlamre first, then its properties
// are read.
void TfrmObiekty::cmbObiektyClick(QObject *)
{
    const int index = cmbObiekty->currentIndex();
    if (index < 0 || index >= m_entries.size() || !m_entries[index])
        return;
    QWidget *chosen = m_entries[index];
    if (m_context.ClickSelects && m_context.Surface)
        m_context.Surface->ZlapWKlamre(chosen);
    OdczytWlasciwosci(chosen);
}

// Both arrows scroll the rows back to the top and keep x.
void TfrmObiekty::klwZerujClick(QObject *)
{
    pnlObiekty->move(pnlObiekty->x(), 0);
}

// Editors stretch to the box width less 106 px, and never below 20 px. The panel is never narrower
// than 215 px, and the right arrow stays 5 px from its edge. For a 300 px box: editors 194, panel
// 295, arrow at 268.
void TfrmObiekty::FormResize()
{
    const int width = scrollObjekty->width();
    for (QWidget *editor : std::as_const(m_editors))
        editor->resize(std::max(20, width - kEditorLeft - 5), editor->height());
    pnlObiekty->resize(std::max(kPanelWidth, width - 5), pnlObiekty->height());
    klwDownRight->move(pnlObiekty->width() - klwDownRight->width() - 5, klwDownRight->y());
    // The window may not get narrower than the font-size box's right edge plus 10.
    setMinimumWidth(cmbFontSize->x() + cmbFontSize->width() + 10);
}

// The override cursor pushed here is popped in rowsMouseUp, or in the destructor if the window
// goes first.
void TfrmObiekty::rowsMouseDown(int y)
{
    QApplication::setOverrideCursor(Qt::SizeVerCursor);
    m_rowsDragStartY = y;
    m_rowsDragging = true;
}

void TfrmObiekty::rowsMouseMove(int y)
{
    if (!m_rowsDragging)
        return;
    // The new top comes from draggedTop, using the panel's top, the press position, the current
    // position and the panel's height.
    pnlObiekty->move(pnlObiekty->x(), draggedTop(pnlObiekty->y(), m_rowsDragStartY, y, pnlObiekty->height()));
}

void TfrmObiekty::rowsMouseUp()
{
    if (!m_rowsDragging)
        return;
    m_rowsDragging = false;
    // On release the top is settled once more by releasedTop before the cursor is restored.
    pnlObiekty->move(pnlObiekty->x(), releasedTop(pnlObiekty->y(), pnlObiekty->height()));
    QApplication::restoreOverrideCursor();
}

// The checks run in this order: a box resize, mouse events on the row panel, Enter in the font
// boxes, then per-editor hints and Enter. A resize is passed on and not eaten.
bool TfrmObiekty::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrollObjekty && event->type() == QEvent::Resize) {
        FormResize();
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only the panel and its caption labels drag the rows. Editors are not labels, and the buttons
    // inside captions are not direct children of the panel, so both keep their own mouse handling.
    const bool rowsPart = watched == pnlObiekty || (widget && widget->parentWidget() == pnlObiekty
                                                    && qobject_cast<QLabel *>(widget));
    if (rowsPart && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
                     || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // In the panel's coordinates: as the panel moves they move with it,
        // so each step adds only what the pointer moved since.
        const QPoint at = mouse->position().toPoint();
        const int y = widget == pnlObiekty ? at.y() : widget->mapTo(pnlObiekty, at).y();
        // Only a left press starts a drag; every move and every release is handled, and a move
        // counts only while dragging.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            rowsMouseDown(y);
        else if (event->type() == QEvent::MouseMove)
            rowsMouseMove(y);
        else if (event->type() == QEvent::MouseButtonRelease)
            rowsMouseUp();
        // Eaten, so the caption labels do nothing else with the mouse.
        return true;
    }
    // Enter in either font box commits that box and is eaten.
    if ((watched == cmbFont->lineEdit() || watched == cmbFontSize->lineEdit()) && isEnter(event)) {
        QComboBox *box = watched == cmbFont->lineEdit() ? cmbFont : cmbFontSize;
        if (commits.font)
            commits.font(box);
        // Committed once: leaving the box is no second commit.
        showInEditableBox(box, box->currentText());
        return true;
    }
    // Hints go out on mouse moves, and for the glyph count also on focus-in. On Enter, a number is
    // committed after interpretText, so a typed value that is not yet parsed counts; text and file
    // rows commit their line text. Choice and colour rows fall through to default handling.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (it.value() != watched)
            continue;
        const Row row = it.key();
        const QString hintKey = QString::fromUtf8(specOf(row).hintKey);
        if ((event->type() == QEvent::MouseMove || (row == Row::NumGlyphs && event->type() == QEvent::FocusIn))
            && OnHint && !hintKey.isEmpty())
            OnHint(hintKey);
        if (isEnter(event)) {
            const EditorKind kind = specOf(row).kind;
            if (kind == EditorKind::Number && commits.number) {
                auto *spin = static_cast<QSpinBox *>(it.value());
                spin->interpretText();
                commits.number(row, spin->value());
                return true;
            }
            if ((kind == EditorKind::Text || kind == EditorKind::File) && commits.text) {
                commits.text(row, static_cast<QLineEdit *>(it.value())->text());
                return true;
            }
        }
        // At most one editor can match, so the search stops at the first.
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmObiekty::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// The placement is written as width, height, top, left, then flushed; the close is accepted before
// OnClose runs.
void TfrmObiekty::closeEvent(QCloseEvent *event)
{
    if (m_cfg) {
        writeWindowPlacement(*m_cfg, kSection, width(), height(), y(), x());
        m_cfg->flush(); // a settings file that cannot be written costs only the place
    }
    event->accept();
    if (OnClose)
        OnClose();
}
