/*
 * Builds a menu window from the project in two flavours, the main menu and a second window; a
 * MenuWindowKind passed to the shared TMenuWindowBase holds their differences. The constructor
 * only makes the event hooks, the background image and the window shaper. FormCreate then reads
 * the window settings and the menu design from the project, and creates, styles and places every
 * control in a fixed order. Settings are read through values(), which wraps the project anew on
 * each call. Two EventHook filters route input: an application-wide one passes this window's key
 * presses to FormKeyDown, and the other drags the window from the widgets it is put on.
 */
#include "menuwindowbase.h"

#include "hints/coolhint.h"
#include "menuwindow/eventhook.h"
#include "startup/runtimecontext.h"

#include <buttons/menubutton.h>
#include <menuobjects/imagewidget.h>
#include <menuobjects/menubuilder.h>
#include <menuobjects/menuobjects.h>
#include <shaper/controlshaper.h>
#include <transplist/transplist.h>

#include <colors.h>
#include <paths.h>
#include <safefile.h>
#include <textfile.h>
#include <windowtitles.h>

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

using namespace ProjectFormat;
using Platform::TColor;

using namespace MenuObjects;

// The main window's kind. Members left out of the designated initializer keep their default member
// initializers. The order of singleObjectOrder is the creation order, and Qt stacks later-created
// siblings above earlier ones, so this order also sets which object covers which.
const MenuWindowKind &MenuWindowKind::menu()
{
    static const MenuWindowKind kind{
        .objectName = QStringLiteral("Form1"),
        .shaperName = QStringLiteral("MASKA"),
        .singleObjectOrder = {ListId, SerialId, SystemId, InfoId, RozmiarId, ToolsId, DescriptionId, TitleId},
    };
    return kind;
}

// Differs from the main kind in the members set here: it skips the CD keys (icon, hints, border,
// CD_TITLE, centring), owns no sounds, opens no further window and lets Backspace close it. It
// also creates the size field before the info field.
const MenuWindowKind &MenuWindowKind::subWindow()
{
    static const MenuWindowKind kind{
        .objectName = QStringLiteral("Form2"),
        .shaperName = QStringLiteral("MASKA_2"),
        .readsCdKeys = false,
        .ownsSounds = false,
        .opensSubWindow = false,
        .singleObjectOrder = {ListId, SerialId, SystemId, RozmiarId, InfoId, ToolsId, DescriptionId, TitleId},
        .lowersBackgroundWithStrip = false,
        .fieldFontColor = Platform::clWindowText,
        .categoryReset = FieldReset::KeepSystemAndSerial,
        .hoverReset = FieldReset::EveryField,
        .hoverRedrawsDescription = true,
        .offersRarArchive = false,
        .hasKeyboardHelp = false,
        .backspaceCloses = true,
        .copyTreeOpensHome = false,
    };
    return kind;
}

// Only the pieces FormCreate relies on are made here. Everything read from the project waits for
// FormCreate, which must be called before the window is shown.
TMenuWindowBase::TMenuWindowBase(RuntimeContext &context, const MenuWindowKind &kind, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kind(kind)
{
    setObjectName(kind.objectName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setBackgroundColor(this, Platform::clBlack);

    // This hook is not installed yet; enableWindowDragging puts it on each widget that should drag
    // the window, starting with the background.
    m_dragHook = new EventHook(this, [this](QObject *watched, QEvent *event) { return dragWindow(watched, event); });
    // Every key of the window comes here first, whichever control has focus.
    m_keyHook = new EventHook(this, [this](QObject *watched, QEvent *event) { return previewKey(watched, event); });
    // An application-wide filter sees the events of every object in the program, including other
    // windows, so previewKey has to pick out this window's own widgets.
    qApp->installEventFilter(m_keyHook);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    enableWindowDragging(Image1);

    // Parented to the window, so Qt deletes it with the window unless applyShape has already
    // deleted it and set MASKA to null.
    MASKA = new TControlShaper(this);
    MASKA->setObjectName(kind.shaperName);
}

// Deleting an event filter object also removes it from the application's filter list, so no key
// event reaches previewKey once this window is half destroyed.
TMenuWindowBase::~TMenuWindowBase()
{
    // The hooks call into this window; they go before its parts do.
    delete m_keyHook;
    delete m_dragHook;
    if (m_hints)
        m_hints->uninstall(this);
}

// Nothing is cached: every setting query builds a new ProjectValues over project() with the
// runtime reader and the drive root.
ProjectValues TMenuWindowBase::values() const
{
    return ProjectValues(project(), Reader::Runtime, m_context.DriveRoot);
}

bool TMenuWindowBase::windowFlag(const QString &key) const
{
    return values().boolean(Sections::Window, key);
}

TColor TMenuWindowBase::windowColor(const QString &key) const
{
    return values().color(Sections::Window, key);
}

void TMenuWindowBase::minimizeApplication()
{
    showMinimized();
}

// The order matters. The size is settled (window size, then the mask) before setFixedSize freezes
// it and before placeBackground uses rect(). m_design is read before anything that creates
// controls. applyStyles runs after every control exists because it searches the children. Image1
// is lowered last so the background sits under all controls made since.
void TMenuWindowBase::FormCreate()
{
    hookMinimizeAndRestore();
    if (m_kind.readsCdKeys) {
        loadApplicationIcon();
        applyHints();
        applyBorder();
    }
    if (m_hints)
        m_hints->install(this);
    // The mask in applyShape may replace this size with the mask picture's size; setFixedSize then
    // locks in whichever size is left.
    resize(values().windowSize());
    applyShape();
    setFixedSize(size());
    placeBackground();
    paintBackground();
    if (m_kind.ownsSounds)
        loadSoundsAndMusic();
    m_design = MenuDesign::read(project(), Reader::Runtime);
    createCategoryKeys();
    createFunctionButtons();
    createSingleObjects();
    applyStyles();
    showStartDescription();
    applyTitles();
    paintToolsStrip();
    // Placed before the first category click can show the window.
    if (m_kind.readsCdKeys)
        centreOnScreen();
    autoload();
    Image1->lower();
}

// The available geometry leaves out taskbars and docks. For example, with an available area of
// 1920×1040 at the origin, its centre is (959,519); a 640×480 window's rect centre is (319,239),
// so the window moves to (640,280). Without a primary screen the window stays where it is.
void TMenuWindowBase::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The icon is set for the whole application, so windows opened later get it too. An unreadable
// picture keeps the default icon.
void TMenuWindowBase::loadApplicationIcon()
{
    // Checked first: asking a missing file for its sizes makes Qt load
    // every image plugin to try it.
    const QString iconFile = m_context.fileBesideProgram(QStringLiteral("ZELTRIN.ICO"));
    if (iconFile.isEmpty())
        return;
    const QImage icon = Platform::readPicture(iconFile);
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

// HintKolor goes both into the standard tooltip palette and into the CoolHints style, so plain
// tooltips and the custom hints share one background. Only windows that read the CD keys create
// m_hints, which FormCreate then installs.
void TMenuWindowBase::applyHints()
{
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, Platform::toQColor(windowColor(QStringLiteral("HintKolor"))));
    QToolTip::setPalette(tips);
    HintStyle style;
    style.color = windowColor(QStringLiteral("HintKolor"));
    style.textColor = windowColor(QStringLiteral("HintTextKolor"));
    // Read as a number: an empty value or text gives rectangular hints.
    style.oval = values().integer(Sections::Window, QStringLiteral("HintOval"), 0) != 0;
    m_hints = new CoolHints(this);
    m_hints->setStyle(style);
}

// CustomizeWindowHint makes Qt use only the listed title-bar hints instead of its defaults, so the
// cleared system menu, minimize and close buttons really disappear.
void TMenuWindowBase::applyBorder()
{
    Qt::WindowFlags flags = windowFlags();
    if (windowFlag(QStringLiteral("NOBORDERICONS"))) {
        flags &= ~(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        flags |= Qt::CustomizeWindowHint;
    }
    if (windowFlag(QStringLiteral("NOBORDER")))
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
}

// An empty MASKA setting deletes the shaper and leaves MASKA null, so any later use has to check
// for null. Otherwise the mask picture is attached to this window. When the shape turns active,
// the window takes the mask's width and height.
void TMenuWindowBase::applyShape()
{
    const QString maskFile = values().text(Sections::Bonus, QStringLiteral("MASKA"));
    if (maskFile.isEmpty()) {
        delete MASKA;
        MASKA = nullptr;
        return;
    }
    MASKA->mask().setPicFile(values().resolve(maskFile));
    MASKA->setControlHandle(this);
    MASKA->setShapeActive(true);
    if (MASKA->shapeActive())
        resize(MASKA->maskWidth(), MASKA->maskHeight());
}

void TMenuWindowBase::placeBackground()
{
    if (windowFlag(QStringLiteral("BACK_ALIGN"))) {
        Image1->setGeometry(rect());
        return;
    }
    // Keys missing from BACK keep the client area's.
    Image1->setGeometry(values().bounds(BackId, rect()));
}

void TMenuWindowBase::paintBackground()
{
    setBackgroundColor(this, windowColor(QStringLiteral("COLOR")));
    paintPicture(Image1, QStringLiteral("BACKGROUND"), QStringLiteral("TILE"));
}

// When the project has no value for pictureKey, the runtime default for that key is used. The tile
// flag chooses between repeating the picture and stretching it over the image.
void TMenuWindowBase::paintPicture(TImage *image, const QString &pictureKey, const QString &tileKey)
{
    const QString file = values().path(Sections::Window, pictureKey,
                                       defaultValue(Reader::Runtime, Sections::Window, pictureKey));
    QImage picture = Platform::readPicture(file);
    if (picture.isNull())
        return; // a missing picture leaves the colour underneath
    if (windowFlag(tileKey))
        image->tile(picture);
    else
        image->stretch(std::move(picture));
}

// Function keys are skipped here and handled by createFunctionButtons. Category keys are appended
// in design order, so categoryKeys keeps that order.
void TMenuWindowBase::createCategoryKeys()
{
    const bool alwaysDown = windowFlag(QStringLiteral("ALWAYS_DOWN"));
    const MenuBuilder::Resolve resolve = [this](const QString &stored) { return values().resolve(stored); };
    for (const DesignKey &entry : m_design.keys) {
        if (entry.isFunctionKey())
            continue;
        TMenuButton *button = MenuBuilder::createKey(this, entry);
        button->setHint(entry.hint);
        if (alwaysDown) {
            // Group 1000 is shared by every category key and kept apart from group 1, which
            // createFunctionButtons gives to the description toggle.
            button->setGroupIndex(1000);
            button->setAllowAllUp(false);
        }
        button->OnClick = [this](QObject *sender) { ODCZYTKATEGORI(sender); };
        button->OnMouseMove = [this](QObject *sender, Qt::KeyboardModifiers, int, int) {
            OdczytOpisuKategori(sender);
        };
        MenuBuilder::loadGlyph(button, entry, resolve); // a glyph that does not load leaves none
        m_controls.categoryKeys.append(button);
    }
}

// Each function key's click goes to runFunction. The music key's hint shows "ON" whenever sound or
// music is switched off in the user options. Start, Copy, DescriptionEdit, Explore and Screenshot
// are created disabled.
void TMenuWindowBase::createFunctionButtons()
{
    const UserOptions &options = m_context.Options;
    const MenuBuilder::Resolve resolve = [this](const QString &stored) { return values().resolve(stored); };
    for (const DesignKey &entry : m_design.keys) {
        if (!entry.isFunctionKey())
            continue;
        const int id = entry.id;
        TMenuButton *button = MenuBuilder::createKey(this, entry);
        button->OnClick = [this](QObject *sender) { runFunction(sender); };
        if (id == MusicId)
            button->setHint(options.NOSOUND || options.NoMusic ? QStringLiteral("ON") : QStringLiteral("OFF"));
        if (id == StartId || id == CopyId || id == DescriptionEditId || id == ExploreId || id == ScreenshotId)
            button->setEnabled(false);
        if (id == DescriptionToggleId) {
            button->setGroupIndex(1);
            button->setAllowAllUp(true);
        }
        // Requires every function key id to lie between FirstFunctionId and FirstFunctionId plus
        // the size of functionButtons; the index is not checked.
        m_controls.functionButtons[size_t(id - FirstFunctionId)] = button;
        MenuBuilder::loadGlyph(button, entry, resolve);
    }
}

// The list, tools strip, description and title are separate members of the design; every other id
// is looked up as a text field.
bool TMenuWindowBase::designHolds(int id) const
{
    switch (id) {
    case ListId: return bool(m_design.list);
    case ToolsId: return bool(m_design.tools);
    case DescriptionId: return bool(m_design.description);
    case TitleId: return bool(m_design.title);
    default: return bool(m_design.field(id));
    }
}

// Objects the design lacks are never created, so their m_controls pointers stay null, and later
// steps such as applyStyles and paintToolsStrip test for that.
void TMenuWindowBase::createSingleObjects()
{
    for (int id : m_kind.singleObjectOrder) {
        if (designHolds(id))
            createSingleObject(id);
    }
}

// Ids other than these eight are ignored.
void TMenuWindowBase::createSingleObject(int id)
{
    switch (id) {
    case ListId: createProgramList(); break;
    // Each flag key hides its field when it is true in the window section; see createField.
    case SerialId: m_controls.serialField = createField(SerialId, QStringLiteral("SERIAL_IF_IS")); break;
    case SystemId: m_controls.systemField = createField(SystemId, QStringLiteral("SYSTEM_IF_IS")); break;
    case InfoId: m_controls.infoField = createField(InfoId, QStringLiteral("PRGINFO_IF_IS")); break;
    case RozmiarId: m_controls.sizeField = createField(RozmiarId, QStringLiteral("SIZE_IF_IS")); break;
    case ToolsId: createToolsStrip(); break;
    case DescriptionId: createDescription(); break;
    case TitleId: createTitle(); break;
    default: break;
    }
}

void TMenuWindowBase::createProgramList()
{
    m_controls.programList = MenuBuilder::createList(this, ListId, m_design.list->bounds);
    m_controls.programList->onClick = [this](TTranspList *sender) { LISTA_PRG(sender); };
    m_controls.programList->setSorted(true);
    // With LIST_ON_CLICK the list starts hidden.
    m_controls.programList->setVisible(!windowFlag(QStringLiteral("LIST_ON_CLICK")));
}

// Called only after designHolds(id) has confirmed the field exists, so the dereference of
// m_design.field(id) is backed. A missing flag key counts as false, leaving the field visible.
QLineEdit *TMenuWindowBase::createField(int id, const QString &flagKey)
{
    QLineEdit *field = MenuBuilder::createField(this, id, *m_design.field(id));
    field->setVisible(!values().boolean(Sections::Window, flagKey, false));
    return field;
}

// Lowering the strip puts it under all controls made so far. For the main kind, lowering Image1
// afterwards puts the background under the strip. For the second window, the strip stays under
// Image1 until FormCreate's final Image1->lower().
void TMenuWindowBase::createToolsStrip()
{
    m_controls.toolsStrip = MenuBuilder::createTools(this, *m_design.tools, size());
    enableWindowDragging(m_controls.toolsStrip);
    m_controls.toolsStrip->lower();
    if (m_kind.lowersBackgroundWithStrip)
        Image1->lower();
}

// The memo and the transparent list share the same bounds. The memo starts hidden and read-only,
// and the list is raised above it. Setting the selected colour to the font colour makes a selected
// line look like the rest.
void TMenuWindowBase::createDescription()
{
    const QRect bounds = m_design.description->bounds;
    m_controls.descriptionMemo = new QPlainTextEdit(this);
    m_controls.descriptionMemo->setObjectName(QStringLiteral("DESCRIPTION_MEMO"));
    m_controls.descriptionMemo->setGeometry(bounds);
    m_controls.descriptionMemo->setFrameShape(QFrame::NoFrame);
    m_controls.descriptionMemo->setReadOnly(true);
    m_controls.descriptionMemo->hide();

    m_controls.descriptionList = MenuBuilder::createList(this, DescriptionId, bounds);
    m_controls.descriptionList->setTransparent(true);
    enableWindowDragging(m_controls.descriptionList);
    m_controls.descriptionList->raise();
    m_controls.descriptionList->setSelectedColor(m_controls.descriptionList->fontColor());
}

void TMenuWindowBase::createTitle()
{
    // The main window shows CD_TITLE, falling back to the context's title. The second window uses
    // the context's title, which applyTitles of a window that reads the CD keys overwrites with
    // CD_TITLE.
    const QString text = m_kind.readsCdKeys
                             ? values().text(Sections::Cdrom, QStringLiteral("CD_TITLE"), m_context.ApplicationTitle)
                             : m_context.ApplicationTitle;
    m_controls.titleLabel = MenuBuilder::createTitle(this, *m_design.title, text);
    enableWindowDragging(m_controls.titleLabel);
    m_controls.titleLabel->raise();
}

void TMenuWindowBase::applyFont(QWidget *widget, const QString &name, TColor defaultColor)
{
    MenuObjects::applyFont(widget, values(), name, defaultColor);
}

// The key style is built once and shared by every styled key. It holds the CURSOR_HAND flag and
// the menu music extension that attachClickSounds receives.
void TMenuWindowBase::applyStyles()
{
    const KeyStyle keyStyle{windowFlag(QStringLiteral("CURSOR_HAND")), menuMusicExtension()};
    for (TMenuButton *button : findChildren<TMenuButton *>()) {
        const int id = tagOf(button);
        // Only buttons tagged above 1000 are styled here; lower tags keep what MenuBuilder gave
        // them.
        if (id > 1000)
            styleButton(button, id, keyStyle);
    }
    if (m_controls.programList)
        MenuBuilder::styleList(m_controls.programList, *m_design.list);
    if (m_controls.descriptionList) {
        applyFont(m_controls.descriptionMemo, objectKey(DescriptionId), Platform::clBtnText);
        MenuBuilder::styleDescription(m_controls.descriptionList, *m_design.description);
        // Set again after styleDescription so the selected colour follows the styled font colour.
        // The scroll arrows then take that same colour.
        m_controls.descriptionList->setSelectedColor(m_controls.descriptionList->fontColor());
        m_controls.descriptionList->setScrolkiColor(m_controls.descriptionList->selectedColor());
        // applyFont above gives the memo the project's face and size, and this then fixes its
        // colour to the window text colour whatever the project says.
        setFontColor(m_controls.descriptionMemo, Platform::clWindowText);
    }
    const MenuControls &c = m_controls;
    for (QLineEdit *field : {c.serialField, c.systemField, c.infoField, c.sizeField}) {
        if (!field)
            continue;
        const int id = tagOf(field);
        MenuBuilder::styleField(field, *m_design.field(id));
        // The second window's fields write in the window's text colour
        // unless the project says otherwise.
        if (id != SerialId)
            setFontColor(field, values().color(Sections::FontColor, objectKey(id), m_kind.fieldFontColor));
    }
    if (m_controls.titleLabel)
        MenuBuilder::styleTitle(m_controls.titleLabel, *m_design.title);
}

void TMenuWindowBase::styleButton(TMenuButton *button, int id, const KeyStyle &style)
{
    if (style.handCursor)
        button->setCursor(Qt::PointingHandCursor);
    if (const DesignKey *entry = m_design.key(id))
        MenuBuilder::styleKey(button, *entry);
    attachClickSounds(button, style.menuMusic);
}

// Without a description list nothing is loaded. Otherwise the CD_DESCRIPTION text is loaded and
// the description is shown.
void TMenuWindowBase::showStartDescription()
{
    if (!m_controls.descriptionList)
        return;
    loadDescription(values().text(Sections::Cdrom, QStringLiteral("CD_DESCRIPTION")));
    showDescription(true);
}

// For the main kind, the shared context's title becomes CD_TITLE, which later windows then use.
// The caption prefers CD_CAPTION and otherwise falls back to that title.
void TMenuWindowBase::applyTitles()
{
    if (m_kind.readsCdKeys)
        m_context.ApplicationTitle = values().text(Sections::Cdrom, QStringLiteral("CD_TITLE"));
    setWindowTitle(Platform::boundedTitle(
        values().text(Sections::Cdrom, QStringLiteral("CD_CAPTION"), m_context.ApplicationTitle)));
}

void TMenuWindowBase::paintToolsStrip()
{
    if (!m_controls.toolsStrip)
        return;
    // The strip is filled with TOOLS_COLOR first, so when the strip picture is missing this colour
    // stays visible.
    const QColor fill = Platform::toQColor(windowColor(QStringLiteral("TOOLS_COLOR")));
    m_controls.toolsStrip->fillRect(QRect(QPoint(0, 0), m_controls.toolsStrip->size()), fill);
    paintPicture(m_controls.toolsStrip, QStringLiteral("TOOLS_BACKGROUND"), QStringLiteral("TOOLS_TILE"));
}

// With AUTOLOAD set, the child key named klw1001 is clicked as if by the user. When no such key
// exists, nothing happens.
void TMenuWindowBase::autoload()
{
    if (!windowFlag(QStringLiteral("AUTOLOAD")))
        return;
    if (auto *first = findChild<TMenuButton *>(QStringLiteral("klw1001")))
        ODCZYTKATEGORI(first);
}

void TMenuWindowBase::enableWindowDragging(QWidget *widget)
{
    // Tracked so that moving onto it, without a button down, resets the
    // last hovered key.
    widget->setMouseTracking(true);
    // dragWindow never consumes an event, so the widget still gets its own clicks and moves.
    widget->installEventFilter(m_dragHook);
}

// Returning FormKeyDown's result lets it consume a key before the focused control sees it. Key
// presses for widgets of another top-level window pass through untouched.
bool TMenuWindowBase::previewKey(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return FormKeyDown(key->key(), key->modifiers());
}

// A press records the pointer and window positions, and each move places the window at start
// window + (pointer now − pointer at press). For example, a window at (100,100) pressed at
// (300,250), with the pointer now at (320,240), moves to (120,90). Release ends the drag. Every
// move over a hooked widget also clears the last hovered tag, whether a drag is running or not.
bool TMenuWindowBase::dragWindow(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press on the description's scroll arrows only scrolls it.
        const auto *list = dynamic_cast<const TTranspList *>(watched);
        if (list && list->isScrollArrowAt(mouse->position().toPoint()))
            break;
        m_dragging = true;
        m_dragStartPointer = mouse->globalPosition().toPoint();
        m_dragStartWindow = pos();
        break;
    }
    case QEvent::MouseMove: {
        if (m_clickSounds)
            m_clickSounds->setLastHoveredTag(0);
        if (m_dragging)
            move(m_dragStartWindow + static_cast<QMouseEvent *>(event)->globalPosition().toPoint()
                 - m_dragStartPointer);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return false;
}



