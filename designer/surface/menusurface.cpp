/*
 * Runs the menu window under design and routes its mouse and key events. The window's own event
 * filter takes the mouse events of the window, the background picture and every adopted object,
 * and sends them to handlers. Those handlers drag the window, place palette objects at the click
 * point, and make an object current and select it. An application-wide filter passes key presses
 * and releases aimed at this window to FormKeyDown and FormKeyUp, which keep ShiftHeld so that a
 * click can add to the selection. Resizes keep the background, the tool strip and the native
 * window's fixed size in step with the design. Shared state such as the current object, the click
 * point and the design's background and strip bounds lives in the DesignerContext.
 */
#include "menusurface.h"

#include "surface/designobjects.h"
#include "objects/designedits.h"
#include "objects/objectkinds.h"
#include "project/designercontext.h"

#include <menuobjects/imagewidget.h>
#include <menuobjects/menuobjects.h>
#include <shaper/controlshaper.h>

#include <projectfile/projectformat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

using namespace ProjectFormat;

namespace {

// Sees every key of the application first, as the window's key preview.
class KeyPreview : public QObject
{
public:
    // The handler is called for each key press and release the application delivers; the window
    // passed as parent owns the filter object.
    KeyPreview(QObject *parent, std::function<void(QObject *, QEvent *)> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            m_handler(watched, event);
        // Returning false lets every key event go on to its target, so the preview only watches
        // and never steals keys from edits.
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> m_handler;
};

// Dynamic properties stored on widgets by adopt and setToolsAlign; eventFilter treats a child as a
// design object only while kRoleProperty is set on it.
const char *const kRoleProperty = "DesignClickRole";
const char *const kAlignProperty = "DesignAlign";
} // namespace

TfrmMenu::TfrmMenu(DesignerContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint)
    , m_context(context)
    , m_creators(std::make_unique<DesignObjectCreators>(context))
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral(" "));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setGeometry(191, 132, 544, 375);
    // The window filters its own events, so presses on the bare window take the same
    // handleSurfaceEvent path as presses on the background.
    installEventFilter(this);
    // Every key of the window comes here first, whichever control has focus.
    m_keyPreview = new KeyPreview(this, [this](QObject *watched, QEvent *event) { previewKey(watched, event); });
    // Installed on the application, so keys reach previewKey before any focused child handles
    // them; the destructor removes it again.
    qApp->installEventFilter(m_keyPreview);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The background carries its own tag, which Tytul_i_inne uses to look up a hint key for it.
    MenuObjects::setTag(Image1, BackId);
    Image1->setGeometry(32, 0, 504, 346);
    Image1->installEventFilter(this);

    MASKA = new TControlShaper(this);
    MASKA->setObjectName(QStringLiteral("MASKA"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Przezroczysty - tylko podgląd"))
        ->setObjectName(QStringLiteral("Przezroczystytylkopodgld1"));
}

TfrmMenu::~TfrmMenu()
{
    // Removes the application-wide key preview before the window's children, the filter among
    // them, are destroyed.
    qApp->removeEventFilter(m_keyPreview);
}

void TfrmMenu::adopt(QWidget *object, ClickRole role)
{
    m_components.append(object);
    object->setProperty(kRoleProperty, int(role));
    object->installEventFilter(this);
    const int id = MenuObjects::tagOf(object);
    DesignerContext &context = m_context;
    // The tag is read now and captured by value with the context, so the removal does not touch
    // the object while it is being destroyed; connecting with this as context drops the link if
    // the surface goes first.
    connect(object, &QObject::destroyed, this, [&context, id] { DesignEdits::removed(context, id); });
}

QList<QWidget *> TfrmMenu::components() const
{
    QList<QWidget *> result;
    // Entries whose widget has been freed turn null and stay in m_components; they are skipped
    // here and dropped by reorder.
    for (const QPointer<QWidget> &object : m_components) {
        if (object)
            result.append(object);
    }
    return result;
}

// Named objects come first, then the remaining live ones in their old order. Example: components
// [A,B,C] and order [C,X,C,A] give C, A (X is not a component, the second C is a duplicate), then
// B, so [C,A,B].
void TfrmMenu::reorder(const QList<QWidget *> &order)
{
    QList<QPointer<QWidget>> reordered;
    for (QWidget *object : order) {
        if (m_components.contains(object) && !reordered.contains(object))
            reordered.append(object);
    }
    for (const QPointer<QWidget> &object : std::as_const(m_components)) {
        if (object && !reordered.contains(object))
            reordered.append(object);
    }
    m_components = reordered;
}

bool TfrmMenu::backgroundAligned() const
{
    return m_context.Design.backgroundAligned;
}

void TfrmMenu::setBackgroundAligned(bool aligned)
{
    m_context.Design.backgroundAligned = aligned;
    // Turning alignment off only clears the flag; the background keeps whatever geometry it has.
    if (!aligned)
        return;
    // The aligned background takes the whole client rect, for example (0,0,544,375) at the
    // constructor's size, dropping Image1's initial left offset of 32.
    m_context.Design.backgroundBounds = rect();
    Image1->setGeometry(rect());
}

TfrmMenu::ToolsAlign TfrmMenu::toolsAlign(const QWidget *tools)
{
    return ToolsAlign(tools->property(kAlignProperty).toInt());
}

void TfrmMenu::setToolsAlign(QWidget *tools, ToolsAlign align)
{
    tools->setProperty(kAlignProperty, int(align));
    // The design's record of the strip changes only if it exists and tools is the context's strip;
    // its bounds are recomputed for the new edge at the window's current size.
    if (std::optional<DesignTools> &design = m_context.Design.tools; design && tools == m_context.Objects.tools) {
        design->align = align;
        design->bounds = MenuDesign::alignedToolsBounds(align, design->bounds, size());
    }
    alignTools();
}

// Stretches the strip along its edge while keeping its own thickness: AlignRight on a 544×375
// window with a 40-wide strip gives (504,0,40,375). It does nothing without a strip, or when the
// strip's parent is not this window.
void TfrmMenu::alignTools()
{
    QWidget *tools = m_context.Objects.tools;
    if (!tools || tools->parentWidget() != this)
        return;
    const QSize own = tools->size();
    switch (toolsAlign(tools)) {
    case AlignTop: tools->setGeometry(0, 0, width(), own.height()); break;
    case AlignRight: tools->setGeometry(width() - own.width(), 0, own.width(), height()); break;
    case AlignBottom: tools->setGeometry(0, height() - own.height(), width(), own.height()); break;
    case AlignLeft: tools->setGeometry(0, 0, own.width(), height()); break;
    case AlignNone: break;
    }
}

void TfrmMenu::restack()
{
    if (m_context.Objects.title)
        m_context.Objects.title->raise();
    if (m_context.Objects.tools)
        m_context.Objects.tools->lower();
    // Lowering tools before Image1 leaves the background at the very bottom with the strip just
    // above it.
    Image1->lower();
}

void TfrmMenu::Image1MouseDown(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!widget)
        return;
    // The press point is kept in sender coordinates, while the pointer and window start are kept
    // in screen coordinates, so a drag works the same whichever widget was pressed.
    DragOrigin = QPoint(x, y);
    DragActive = true;
    m_dragStartPointer = widget->mapToGlobal(DragOrigin);
    m_dragStartWindow = pos();
    // Any button starts a window drag; only the left button also records the click point and
    // places objects.
    if (button != Qt::LeftButton)
        return;
    // The point under the pointer on the surface, whatever was pressed.
    m_context.ClickPoint = widget == this ? DragOrigin : widget->mapTo(this, DragOrigin);
    placeObjects();
}

// Creates one object for each palette kind held down. If at least one was created, it marks the
// project modified, releases the palette and records a single undo step for them all. It returns
// false with the palette untouched when there is no palette or nothing was created.
bool TfrmMenu::placeObjects()
{
    ObjectPalette *palette = m_context.palette();
    if (!palette)
        return false;
    bool created = false;
    for (const PaletteKinds::Entry &entry : PaletteKinds::entries()) {
        if (palette->isDown(entry.kind) && m_creators->create(entry.kind))
            created = true;
    }
    if (!created)
        return false;
    m_context.ProjectModified = true;
    palette->releaseAll();
    m_context.undo().SaveUndo(QStringLiteral("Dodanie obiektu/klawisza"));
    return true;
}

void TfrmMenu::Image1MouseMove(QObject *sender, int x, int y)
{
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!DragActive || !widget)
        return;
    // The background is being resized by the selection frame.
    if (m_context.selection().selected(0) == Image1 || ToolStripPlaced)
        return;
    // New position is the window position at press plus the pointer's travel on screen. A press at
    // (300,200) with the window at (191,132) and the pointer now at (310,195) moves the window to
    // (201,127).
    move(m_dragStartWindow + widget->mapToGlobal(QPoint(x, y)) - m_dragStartPointer);
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TfrmMenu::Image1MouseUp(QObject *)
{
    // Releasing any button ends the drag and clears ToolStripPlaced for the next press.
    DragActive = false;
    ToolStripPlaced = false;
}

void TfrmMenu::Image1Click(QObject *sender)
{
    // The selection is replaced unless Shift is held; Tytul_i_inne then makes the clicked one
    // current without selecting the window or the background.
    if (!ShiftHeld)
        m_context.selection().detachAll();
    Tytul_i_inne(sender);
}

void TfrmMenu::Image1DblClick(QObject *)
{
    // The background is selected only while clicks select, but the inspector always shows it.
    if (m_context.ClickSelects)
        ZlapWKlamre(Image1);
    m_context.inspector().showProperties(Image1);
    // Now the background moves and sizes like any object.
    m_context.Design.backgroundAligned = false;
}

void TfrmMenu::Zaznacz(QObject *sender)
{
    selectClicked(sender, {});
}

// A fixed category hint key is passed, while Zaznacz passes an empty key.
void TfrmMenu::ODCZYTKATEGORI(QObject *sender)
{
    selectClicked(sender, QString::fromUtf8(PaletteKinds::CategoryHintKey));
}

void TfrmMenu::selectClicked(QObject *sender, const QString &hintKey)
{
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!widget)
        return;
    // ShowHint is an optional callable in the context, so it is tested before each call.
    m_context.CurrentObject = widget;
    // Without a key of its own the object's hint explains it.
    if (m_context.ShowHint)
        m_context.ShowHint(hintKey, widget);
    m_context.inspector().showProperties(widget);
    ZlapWKlamre(widget);
}

void TfrmMenu::Tytul_i_inne(QObject *sender)
{
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!widget)
        return;
    m_context.CurrentObject = widget;
    m_context.inspector().showProperties(widget);
    if (widget != Image1 && widget != this)
        ZlapWKlamre(widget);
    // The hint key comes from the object's tag; an empty key means there is no hint to show.
    const QString hintKey = PaletteKinds::titleAndOthersHintKey(MenuObjects::tagOf(widget));
    if (!hintKey.isEmpty() && m_context.ShowHint)
        m_context.ShowHint(hintKey, widget);
}

void TfrmMenu::ZlapWKlamre(QWidget *control)
{
    if (!ShiftHeld)
        m_context.selection().detachAll();
    if (m_context.ClickSelects)
        m_context.selection().attach(control);
}

void TfrmMenu::closeEvent(QCloseEvent *event)
{
    event->ignore(); // the surface lives as long as the designer
}

void TfrmMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The design learns the new size first. Then the background, the strip and the inspector
    // follow it, and the native size lock is renewed last so it matches the size just applied.
    DesignEdits::windowResized(m_context, size());
    if (backgroundAligned())
        Image1->setGeometry(rect());
    alignTools();
    FormResize();
    fixSizeForWindowManager();
}

void TfrmMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A new frame (F10) comes with a new native window.
    fixSizeForWindowManager();
}

void TfrmMenu::fixSizeForWindowManager()
{
    // The window's size is the design's: a window manager that may resize
    // it offers maximising too, which would make the design the size of the
    // screen and cover the main window. The native window alone gets the
    // size as fixed, so the designer's own edits still size the widget.
    if (QWindow *window = windowHandle()) {
        window->setMinimumSize(size());
        window->setMaximumSize(size());
    }
}

void TfrmMenu::FormResize()
{
    // The window itself reports its own bounds in the inspector; any other current object reports
    // its own.
    if (m_context.CurrentObject == this)
        m_context.inspector().showSurfaceBounds(width(), height(), y(), x());
    else if (m_context.CurrentObject)
        m_context.inspector().showBounds(m_context.CurrentObject);
    // Only a real change of size is an edit; the resize a window gets when
    // it is first shown is not.
    if (size() != m_knownSize) {
        m_knownSize = size();
        m_context.ProjectModified = true;
    }
}

void TfrmMenu::FormKeyDown(QKeyEvent *event)
{
    // A press of Shift itself may not list Shift among its modifiers.
    ShiftHeld = event->key() == Qt::Key_Shift || event->modifiers().testFlag(Qt::ShiftModifier);
    // Escape ends a drag, so further moves are ignored until the next press.
    if (event->key() == Qt::Key_Escape)
        DragActive = false;
}

void TfrmMenu::FormKeyUp()
{
    // Any key release clears ShiftHeld, not only Shift's own. Holding Shift and releasing A clears
    // it until the next press sets it again from its modifiers.
    ShiftHeld = false;
}

void TfrmMenu::previewKey(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys for other windows are ignored, and so are receivers that are not widgets, such as
    // native windows.
    if (!widget || widget->window() != this)
        return;
    if (event->type() == QEvent::KeyPress)
        FormKeyDown(static_cast<QKeyEvent *>(event));
    else
        FormKeyUp();
}


// Events of the window and the background go to the surface handler. Direct children that carry a
// click role go to the object handler, and every other event passes through untouched.
bool TfrmMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this || watched == Image1)
        return handleSurfaceEvent(watched, event);
    auto *object = qobject_cast<QWidget *>(watched);
    if (!object || object->parentWidget() != this || !object->property(kRoleProperty).isValid())
        return false;
    return handleObjectEvent(object, event);
}

bool TfrmMenu::handleSurfaceEvent(QObject *sender, QEvent *event)
{
    // Pictures use up their presses, which would reach the window again
    // otherwise.
    const bool consumed = sender != this;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        Image1MouseDown(sender, mouse->button(), mouse->modifiers(), at.x(), at.y());
        return consumed;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        Image1MouseMove(sender, at.x(), at.y());
        return consumed;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        Image1MouseUp(sender);
        auto *widget = static_cast<QWidget *>(sender);
        // A release counts as a click only for the left button and only inside the sender, so a
        // press dragged off an object and released outside it selects nothing.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            // Here a sender other than the window and background is an object with the Surface
            // role, such as the tool strip, which is made current like a title.
            if (sender == this || sender == Image1)
                Image1Click(sender);
            else
                Tytul_i_inne(sender);
        }
        return consumed;
    }
    case QEvent::MouseButtonDblClick:
        // A double-click on the bare window does nothing, yet it is still not consumed since
        // consumed is false for the window.
        if (sender == Image1)
            Image1DblClick(sender);
        return consumed;
    default:
        return false;
    }
}

bool TfrmMenu::handleObjectEvent(QWidget *object, QEvent *event)
{
    const auto role = ClickRole(object->property(kRoleProperty).toInt());
    // Surface-role objects take the background's path, so pressing them also drags the window.
    if (role == ClickRole::Surface)
        return handleSurfaceEvent(object, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && object->rect().contains(mouse->position().toPoint())) {
            if (role == ClickRole::TitleAndOthers)
                Tytul_i_inne(object);
            else if (role == ClickRole::Category)
                ODCZYTKATEGORI(object);
            else
                Zaznacz(object);
        }
        // Every release on an object is consumed, clicked or not.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Objects on the surface are pictures of themselves: they do not
        // take focus, scroll or press.
        return true;
    default:
        return false;
    }
}

void deleteSurface(QPointer<TfrmMenu> &surface)
{
    // Deleting through the guarded pointer is a no-op when the surface is already gone, and the
    // pointer turns null once the window is destroyed.
    delete surface.data();
}
