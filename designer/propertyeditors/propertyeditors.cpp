/*
 * Carries out the inspector's edits on the designed menu. Each handler picks the widgets an edit
 * reaches from the selection and the current object (through EditReach). It changes those widgets
 * and the design's records through DesignEdits or design settings, then calls committed(), which
 * marks the project modified and saves one undo step named from Steps. Handlers that open a dialog
 * resolve stored paths against DriveRoot, load pictures through Platform, and return what the
 * field should show, or nothing when cancelled or refused. Mask edits test for a 1-bit bitmap and
 * may convert the file through OneBitMask before the setting is written and the surface reshaped.
 */
#include "propertyeditors/propertyeditors.h"

#include "outside/outsideprograms.h"
#include "project/cdfolder.h"
#include "project/designercontext.h"
#include "project/openprojectwrite.h"
#include "document/designerproject.h"
#include "propertyeditors/editormessages.h"
#include "propertyeditors/onebitmask.h"
#include "propertyeditors/pickedpaths.h"
#include "propertyeditors/reach.h"
#include "objects/designedits.h"
#include "surface/menusurface.h"

#include <buttons/menubutton.h>
#include <menuobjects/imagewidget.h>
#include <menuobjects/menuobjects.h>
#include <transplist/transplist.h>

#include <datafile/datafile.h>
#include <dialogs.h>
#include <folderwrites.h>
#include <fonts.h>
#include <paths.h>
#include <profilefile.h>
#include <projectfile/projectformat.h>
#include <safefile.h>

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

using namespace ProjectFormat;

namespace {

// The names of the undo steps.
namespace Steps {
// Each name is passed to committed(), which records it as the label of the single undo step its
// handler saves.
const QString Caption = QStringLiteral("Edycja tekstu klawisza");
const QString WordWrap = QStringLiteral("Zmiana zawijania tekstu");
const QString GlyphLayout = QStringLiteral("Zmiana położenia bitmapy");
const QString NumGlyphs = QStringLiteral("Zmiana podziału bitmapy");
const QString Hint = QStringLiteral("Edycja podpowiedzi");
const QString Border = QStringLiteral("Zmiana obramowania klawisza");
const QString Size = QStringLiteral("Zmiana rozmiarów");
const QString Position = QStringLiteral("Zmiana położenia");
const QString Alignment = QStringLiteral("Zmiana wyrównania obiektu");
const QString Transparent = QStringLiteral("Zmiana przezroczystości listy");
const QString Tiling = QStringLiteral("Zmiana ułożenia bitmapy");
const QString ObjectColor = QStringLiteral("Zmiana koloru obiektu");
const QString Font = QStringLiteral("Zmiana właściwości czcionki");
const QString FontColor = QStringLiteral("Zmiana koloru czcionki");
const QString SelectedColor = QStringLiteral("Zmiana koloru wybranej pozycji");
const QString Picture = QStringLiteral("Zmiana bitmapy");
const QString Mask = QStringLiteral("Zmiana maski okna");
const QString DataFile = QStringLiteral("Zmiana pliku danych");
const QString NextWindow = QStringLiteral("Zmiana drugiego okna");
} // namespace Steps

// The filters chooseFile() hands to the file dialogs; both letter cases of each extension are
// listed so either form of name shows.
const QString BitmapFilter = QStringLiteral("Bitmapy (*.bmp *.BMP)");
const QString DataFilter = QStringLiteral("Pliki danych (*.RV3 *.rv3);;Wszystkie pliki (*)");
const QString NextWindowFilter = QStringLiteral("Pliki konfiguracji (*.KLV *.klv)");
const QString OpenCaption = QStringLiteral("Otwórz");

// Keys of design settings that hold a stored path: the background picture, the toolbar strip's
// picture and the window mask.
const QString Tlo = QStringLiteral("Tlo");
const QString ToolsBack = QStringLiteral("ToolsBack");
const QString MaskaSetting = QStringLiteral("Maska");

// The toolbar strip's colour, or black when the design has no tools entry; the strip is filled
// with it before its picture is drawn.
Platform::TColor toolsColor(const DesignerContext &context)
{
    return context.Design.tools ? context.Design.tools->color : Platform::clBlack;
}

// Null for any widget that is not a TMenuButton, so callers use it both as a test and as the cast.
TMenuButton *asKey(QWidget *widget)
{
    return qobject_cast<TMenuButton *>(widget);
}

// Maps the combo index to a layout; qBound keeps the index in 0..3, so -1 gives blGlyphLeft and 7
// gives blGlyphBottom, and the table is never read out of range.
ButtonEnums::TButtonLayout layoutOfItem(int item)
{
    static const ButtonEnums::TButtonLayout layouts[] = {ButtonEnums::blGlyphLeft, ButtonEnums::blGlyphRight,
                                                          ButtonEnums::blGlyphTop, ButtonEnums::blGlyphBottom};
    return layouts[qBound(0, item, 3)];
}

// Clears the canvas to transparent only when the image has one, and repaints in either case, so an
// earlier picture does not stay visible under the new state.
void clearPicture(TImage *image)
{
    if (image->hasCanvas())
        image->canvas().fill(Qt::transparent);
    image->update();
}

// A null picture leaves the image cleared; otherwise tile repeats the picture over the image and
// stretch scales it to the image's size.
void paintPicture(TImage *image, const QImage &picture, bool tile)
{
    clearPicture(image);
    if (picture.isNull())
        return;
    if (tile)
        image->tile(picture);
    else
        image->stretch(picture);
}

// A category key keeps two files: its data file (true) or its next-window file (false).
DesignEdits::KeyFile categoryFile(bool dataFile)
{
    return dataFile ? DesignEdits::KeyFile::Data : DesignEdits::KeyFile::NextWindow;
}

} // namespace

PropertyEditors::PropertyEditors(DesignerContext &context)
    : m_context(context)
{
}

// Collects the selection frame's widgets in order, skipping null entries, so the list can be
// shorter than selectedCount().
QList<QWidget *> PropertyEditors::selected() const
{
    QList<QWidget *> widgets;
    SelectionFrame &selection = m_context.selection();
    for (int i = 0; i < selection.selectedCount(); ++i) {
        if (QWidget *widget = selection.selected(i))
            widgets.append(widget);
    }
    return widgets;
}

QWidget *PropertyEditors::current() const
{
    return m_context.CurrentObject;
}

int PropertyEditors::currentCategoryId() const
{
    // The tag is taken first, but it counts only when the current object is a key; 0 means no
    // category key is current.
    const int id = MenuObjects::tagOf(current());
    return asKey(current()) && isCategoryId(id) ? id : 0;
}

// Every handler that changes something ends here, after its change: the project is flagged
// modified and the undo list gets one step with this name.
void PropertyEditors::committed(const QString &step)
{
    m_context.ProjectModified = true;
    m_context.undo().SaveUndo(step);
}

void PropertyEditors::boundsCommitted(const QString &step)
{
    // The frame is drawn around the bounds the selection had.
    m_context.selection().refit();
    // refit() runs before the undo step is saved, so the frame matches the new bounds when the
    // step is taken.
    committed(step);
}

QWidget *PropertyEditors::parent() const
{
    // The parent from setDialogParent() is used while it still exists (a QPointer turns null when
    // its widget is destroyed); otherwise the menu surface, which may itself be null.
    if (m_dialogParent)
        return m_dialogParent;
    return m_context.Surface;
}

void PropertyEditors::warn(const QString &text) const
{
    // One warning box with only an OK button, placed over parent().
    Platform::showMessage(parent(), text, DesignerCaption, Platform::MessageButtons::Ok,
                          Platform::MessageIcon::Warning);
}

void PropertyEditors::edtTekstKeyDown(const QString &text)
{
    // The new caption goes to every key EditReach::keys() returns for the selection and the
    // current object; one undo step covers all of them.
    for (QWidget *widget : EditReach::keys(selected(), current(), m_context.ClickSelects))
        DesignEdits::changeKey(m_context, asKey(widget), [&text](DesignKey &key) { key.caption = text; });
    committed(Steps::Caption);
}

void PropertyEditors::edtZawijanieTekstuClick(bool wrap)
{
    // Only entries that have a word-wrap field take the value; other reached widgets are left as
    // they are, and the step is still recorded.
    for (QWidget *widget : EditReach::wordWrap(selected(), current(), m_context.ClickSelects)) {
        DesignEdits::change(m_context, widget, [wrap](DesignEdits::Entry &entry) {
            if (entry.wordWrap)
                *entry.wordWrap = wrap;
        });
    }
    committed(Steps::WordWrap);
}

void PropertyEditors::edtPolozenieClick(int item)
{
    for (QWidget *widget : EditReach::keys(selected(), current(), m_context.ClickSelects))
        DesignEdits::changeKey(m_context, asKey(widget), [item](DesignKey &key) {
            // The combo index goes through layoutOfItem() and is then converted to the design's
            // own layout value.
            key.layout = MenuObjects::fromButtonLayout(layoutOfItem(item));
        });
    committed(Steps::GlyphLayout);
}

void PropertyEditors::edtNumGlyphsKeyDown(int count, bool enter)
{
    // The count is clamped to 1..5 first, so 0 stores 1 and 9 stores 5.
    const int glyphs = qBound(1, count, 5);
    QList<QWidget *> reached;
    // Enter reaches the selected keys only, without the current object and with clicks treated as
    // selecting.
    if (enter)
        reached = EditReach::keys(selected(), nullptr, true);
    // When clicks do not select, the current key is added once, even when no key is selected.
    if (!m_context.ClickSelects && asKey(current()) && !reached.contains(current()))
        reached.append(current());
    // Any other key is an edit only when it changed the count: the Tab that
    // brought the focus here, a Shift, an arrow at the end of the range.
    if (!enter) {
        // Compared with the current key's stored count: if the current object has no key record,
        // or the clamped count equals the stored one, nothing is recorded.
        const DesignKey *key = m_context.Design.key(MenuObjects::tagOf(current()));
        if (!key || key->numGlyphs == glyphs)
            return;
    }
    // Enter with no selected key and no current key added changes nothing and records no step.
    if (reached.isEmpty())
        return;
    for (QWidget *widget : reached)
        DesignEdits::changeKey(m_context, asKey(widget), [glyphs](DesignKey &key) { key.numGlyphs = glyphs; });
    committed(Steps::NumGlyphs);
}

void PropertyEditors::edtHintKeyDown(const QString &text)
{
    // Only a key or a line edit takes a hint, and the edit goes to the current object alone, never
    // to the rest of the selection.
    if (!asKey(current()) && !qobject_cast<QLineEdit *>(current()))
        return;
    DesignEdits::change(m_context, current(), [&text](DesignEdits::Entry &entry) {
        if (entry.hint)
            *entry.hint = text;
    });
    committed(Steps::Hint);
}

void PropertyEditors::edtBorderClick(int item)
{
    for (QWidget *widget : EditReach::keys(selected(), current(), m_context.ClickSelects)) {
        DesignEdits::changeKey(m_context, asKey(widget), [item](DesignKey &key) {
            // Items 0 and 1 clear noBorder and set newBorder to false or true; item 2 sets
            // noBorder only.
            key.noBorder = item == 2; // "Brak" leaves the other flag as it was
            if (item != 2)
                key.newBorder = item == 1;
        });
    }
    committed(Steps::Border);
}

void PropertyEditors::setWidgetSize(QWidget *widget, std::optional<int> width, std::optional<int> height)
{
    TfrmMenu *surface = m_context.Surface;
    // The window itself, and a background that fills it, take the size as
    // the window's client size.
    if (surface && (widget == surface || (widget == surface->Image1 && surface->backgroundAligned()))) {
        // The surface's size is used as the base here even when the background image was the
        // widget edited, so a height-only edit keeps the window's width.
        const QSize size(width.value_or(surface->width()), height.value_or(surface->height()));
        DesignEdits::setBounds(m_context, surface, QRect(surface->pos(), size));
        return;
    }
    // A missing dimension keeps the widget's own: a width-only edit of 300 on a 120x40 key gives
    // 300x40 at the same position.
    const QSize size(width.value_or(widget->width()), height.value_or(widget->height()));
    DesignEdits::setBounds(m_context, widget, QRect(widget->pos(), size));
}

void PropertyEditors::setWidgetPosition(QWidget *widget, std::optional<int> left, std::optional<int> top)
{
    TfrmMenu *surface = m_context.Surface;
    if (surface && widget == surface->Image1 && surface->backgroundAligned())
        return; // placed by the window it fills
    // A missing coordinate keeps the widget's current one.
    const QPoint at(left.value_or(widget->x()), top.value_or(widget->y()));
    if (widget == surface)
        widget->move(at); // where the window stands is no part of the design
    else
        DesignEdits::setBounds(m_context, widget, QRect(at, widget->size()));
}

void PropertyEditors::edtSzerKeyDown(int width)
{
    // Width is clamped to 1..2000 and applied to each widget EditReach::selectionFirst() returns;
    // 0 becomes 1, 5000 becomes 2000.
    for (QWidget *widget : EditReach::selectionFirst(selected(), current()))
        setWidgetSize(widget, qBound(1, width, 2000), std::nullopt);
    boundsCommitted(Steps::Size);
}

void PropertyEditors::edtWysKeyDown(int height)
{
    for (QWidget *widget : EditReach::selectionFirst(selected(), current()))
        setWidgetSize(widget, std::nullopt, qBound(1, height, 2000));
    boundsCommitted(Steps::Size);
}

void PropertyEditors::edtLewaKeyDown(int left)
{
    for (QWidget *widget : EditReach::selectionFirst(selected(), current()))
        setWidgetPosition(widget, qBound(-100, left, 2000), std::nullopt);
    boundsCommitted(Steps::Position);
}

void PropertyEditors::edtGoraKeyDown(int top)
{
    for (QWidget *widget : EditReach::selectionFirst(selected(), current()))
        setWidgetPosition(widget, std::nullopt, qBound(-100, top, 2000));
    boundsCommitted(Steps::Position);
}

void PropertyEditors::edtWyrownanieClick(const QString &itemText)
{
    TfrmMenu *surface = m_context.Surface;
    auto *image = dynamic_cast<TImage *>(current());
    // Applies only to images on an existing surface; other objects record nothing.
    if (!surface || !image)
        return;
    if (image == surface->Image1) {
        // The background accepts only its two texts; any other text leaves it as it was with no
        // undo step.
        if (itemText != QStringLiteral("Całe okno") && itemText != QStringLiteral("Brak"))
            return;
        surface->setBackgroundAligned(itemText == QStringLiteral("Całe okno"));
    } else {
        static const QHash<QString, TfrmMenu::ToolsAlign> aligns = {
            {QStringLiteral("Do lewej"), TfrmMenu::AlignLeft},   {QStringLiteral("Do prawej"), TfrmMenu::AlignRight},
            {QStringLiteral("Na górze"), TfrmMenu::AlignTop},    {QStringLiteral("Na dole"), TfrmMenu::AlignBottom},
            {QStringLiteral("Brak"), TfrmMenu::AlignNone}};
        // Other images look the text up in the table; an unknown text changes nothing and records
        // no step.
        const auto align = aligns.find(itemText);
        if (align == aligns.end())
            return;
        surface->setToolsAlign(image, *align);
    }
    committed(Steps::Alignment);
}

void PropertyEditors::edtPrzezroczystyClick(bool transparent)
{
    // Applies only when the current object is a transparent list; the value is written only where
    // its entry has that field.
    auto *list = dynamic_cast<TTranspList *>(current());
    if (!list)
        return;
    DesignEdits::change(m_context, list, [transparent](DesignEdits::Entry &entry) {
        if (entry.transparent)
            *entry.transparent = transparent;
    });
    committed(Steps::Transparent);
}

bool PropertyEditors::edtTypUlozeniaClick(int item, const QString &bitmapField)
{
    TfrmMenu *surface = m_context.Surface;
    if (!surface)
        return false;
    TImage *image = dynamic_cast<TImage *>(current());
    const bool background = image == surface->Image1;
    // Only the background and the toolbar strip take an arrangement; for any other object nothing
    // changes and false is returned.
    if (!image || (!background && image != m_context.Objects.tools))
        return false;
    QImage picture;
    // An empty field means no picture: the image is redrawn without one and the setting still
    // changes. A named picture that cannot be resolved or read stops with a warning before
    // anything changes.
    if (!bitmapField.trimmed().isEmpty()) {
        const QString file = Platform::resolveDocumentPath(m_context.DriveRoot, bitmapField);
        picture = file.isEmpty() ? QImage() : Platform::readPicture(file);
        if (picture.isNull()) {
            warn(EditorMessages::pictureNotLoaded(m_context.DriveRoot + bitmapField));
            return false;
        }
    }
    // Only item 1 tiles; 0 and any other value stretch.
    const bool tile = item == 1;
    if (background) {
        paintPicture(image, picture, tile);
    } else {
        // The strip is filled with its colour first, so transparent parts of the picture show that
        // colour.
        clearPicture(image);
        image->fillRect(QRect(QPoint(0, 0), image->size()), Platform::toQColor(toolsColor(m_context)));
        if (!picture.isNull())
            tile ? image->tile(picture) : image->stretch(picture);
    }
    // The background's arrangement goes under TILE and the strip's under TOOLS_TILE, as "1" for
    // tiled and "0" for stretched; showPicture() reads them back.
    DesignEdits::setSetting(m_context, background ? QStringLiteral("TILE") : QStringLiteral("TOOLS_TILE"),
                            QString::number(tile ? 1 : 0));
    committed(Steps::Tiling);
    return true;
}

std::optional<QColor> PropertyEditors::edtKolorButtonClick(const QColor &shown)
{
    QWidget *object = current();
    TfrmMenu *surface = m_context.Surface;
    if (!object || !surface)
        return std::nullopt;
    // The dialog starts at the colour the field shows; cancelling returns nothing before any
    // change.
    QColor chosen = shown;
    if (!Platform::Dialogs::instance().chooseColor(parent(), chosen))
        return std::nullopt;
    const Platform::TColor color = Platform::fromQColor(chosen);
    const int id = MenuObjects::tagOf(object);
    // Lists, and line edits that the project knows as fields by their tag, take their own colour.
    if (dynamic_cast<TTranspList *>(object) || (qobject_cast<QLineEdit *>(object) && m_context.Objects.field(id))) {
        DesignEdits::setColor(m_context, object, color);
    } else if (object == surface || object == surface->Image1) {
        DesignEdits::setColor(m_context, surface, color);
    } else if (object == m_context.Objects.tools) {
        TImage *tools = m_context.Objects.tools;
        DesignEdits::setColor(m_context, tools, color);
        // The strip is repainted at once only when no ToolsBack picture is set; with a picture the
        // colour is stored without repainting.
        if (m_context.Design.setting(ToolsBack).isEmpty())
            tools->fillRect(QRect(QPoint(0, 0), tools->size()), chosen);
    } else {
        // Other objects change nothing and record no step, though the dialog was shown.
        return std::nullopt;
    }
    committed(Steps::ObjectColor);
    return chosen;
}

std::optional<QColor> PropertyEditors::klwFontKolorClick(const QColor &shown)
{
    QColor chosen = shown;
    if (!Platform::Dialogs::instance().chooseColor(parent(), chosen))
        return std::nullopt;
    const Platform::TColor color = Platform::fromQColor(chosen);
    // Only widgets that carry a font are changed; the step is recorded even when none of them did.
    for (QWidget *widget : EditReach::selectionFirst(selected(), current())) {
        const bool hasFont = asKey(widget) || dynamic_cast<TTranspList *>(widget) || qobject_cast<QLabel *>(widget)
                             || qobject_cast<QLineEdit *>(widget);
        if (!hasFont)
            continue;
        DesignEdits::setFontColor(m_context, widget, color);
        // The description list also takes the colour as its selected-item colour.
        if (MenuObjects::tagOf(widget) == DescriptionId)
            if (auto *description = dynamic_cast<TTranspList *>(widget))
                description->setSelectedColor(color);
    }
    committed(Steps::FontColor);
    return chosen;
}

std::optional<QColor> PropertyEditors::klwSelColorClick()
{
    // Works on the design's list object, not the current object; the dialog starts from the list's
    // present selected colour.
    TTranspList *list = m_context.Objects.list;
    if (!list)
        return std::nullopt;
    QColor chosen = Platform::toQColor(list->selectedColor());
    if (!Platform::Dialogs::instance().chooseColor(parent(), chosen))
        return std::nullopt;
    DesignEdits::change(m_context, list, [&chosen](DesignEdits::Entry &entry) {
        if (entry.selectedColor)
            *entry.selectedColor = Platform::fromQColor(chosen);
    });
    committed(Steps::SelectedColor);
    return chosen;
}

void PropertyEditors::cmbFontClick(const FontChoice &choice)
{
    for (QWidget *widget : EditReach::selectionFirst(selected(), current())) {
        // Each reached widget that carries a font keeps its other properties; only name, size and
        // styles are replaced.
        auto *edit = qobject_cast<QLineEdit *>(widget);
        const bool hasFont = edit || asKey(widget) || dynamic_cast<TTranspList *>(widget)
                             || qobject_cast<QLabel *>(widget);
        if (!hasFont)
            continue;
        const DesignEdits::Entry entry = DesignEdits::entryOf(m_context.Design, widget);
        // A widget whose entry has no font record is skipped.
        if (!entry.font)
            continue;
        FontSpec font = *entry.font;
        font.name = choice.name;
        // A size of 0 or less keeps the font's present size.
        if (choice.size > 0)
            font.size = choice.size;
        // Styles are rebuilt from the three flags alone, so any other style bit the font had is
        // cleared.
        font.styles = (choice.bold ? FontBold : 0) | (choice.italic ? FontItalic : 0)
                      | (choice.underline ? FontUnderline : 0);
        // A field takes the height of one line of the new font.
        DesignEdits::setFont(m_context, widget, font);
        if (!edit)
            continue;
        // A line edit is given sample text so the new font can be seen in it.
        edit->setText(QStringLiteral("Tekst próbny: Źg"));
        if (m_context.ClickSelects) {
            SelectionFrame &selection = m_context.selection();
            // With exactly one selected object the frame is detached and reattached to the field,
            // so it follows the field's new height.
            if (selection.selectedCount() == 1) {
                selection.detachAll();
                selection.attach(edit);
            }
        }
    }
    committed(Steps::Font);
}

std::optional<QString> PropertyEditors::chooseFile(const QString &field, const QString &filter, bool mayBeNew)
{
    // The dialog starts at the field's resolved path, or at DriveRoot when the field is empty;
    // mayBeNew lets a name that does not exist yet be chosen.
    const QString start = field.isEmpty() ? m_context.DriveRoot
                                          : Platform::resolveDocumentPath(m_context.DriveRoot, field);
    Platform::Dialogs &dialogs = Platform::Dialogs::instance();
    const QString chosen = mayBeNew ? dialogs.chooseFileOrNew(parent(), OpenCaption, start, filter)
                                    : dialogs.openFile(parent(), OpenCaption, start, filter);
    // PickedPaths turns the choice into its stored form, or tells the user why it cannot be stored
    // and gives nothing.
    return PickedPaths::storeChosenOrTell(parent(), m_context.DriveRoot, chosen);
}

// Puts a loaded picture on object (a key's glyph, the background or the
// toolbar strip) and records its stored path; false for other objects.
bool PropertyEditors::showPicture(QWidget *object, const QString &stored, const QImage &picture)
{
    TfrmMenu *surface = m_context.Surface;
    if (TMenuButton *key = asKey(object)) {
        key->setGlyph(picture);
        // A key's glyph path is recorded under the key's tag.
        DesignEdits::setKeyFile(m_context, MenuObjects::tagOf(key), DesignEdits::KeyFile::Glyph, stored);
        return true;
    }
    if (surface && object == surface->Image1) {
        DesignEdits::setSetting(m_context, Tlo, stored);
        // The background keeps its arrangement from TILE: "1" tiles, any other value stretches.
        paintPicture(surface->Image1, picture, m_context.Design.setting(QStringLiteral("TILE")) == u'1');
        return true;
    }
    if (object && object == m_context.Objects.tools) {
        TImage *tools = m_context.Objects.tools;
        DesignEdits::setSetting(m_context, ToolsBack, stored);
        clearPicture(tools);
        tools->fillRect(QRect(QPoint(0, 0), tools->size()), Platform::toQColor(toolsColor(m_context)));
        if (!picture.isNull()) {
            // The strip reads TOOLS_TILE the same way, after being filled with its colour.
            if (m_context.Design.setting(QStringLiteral("TOOLS_TILE")) == u'1')
                tools->tile(picture);
            else
                tools->stretch(picture);
        }
        return true;
    }
    return false;
}

std::optional<QString> PropertyEditors::edtBitmapaButtonClick(const QString &field)
{
    QWidget *object = current();
    if (!object)
        return std::nullopt;
    const std::optional<QString> stored = chooseFile(field, BitmapFilter);
    if (!stored)
        return std::nullopt;
    const QString file = Platform::resolveDocumentPath(m_context.DriveRoot, *stored);
    const QImage picture = Platform::readPicture(file);
    // A picture that cannot be read is refused with a warning before anything is stored.
    if (picture.isNull()) {
        warn(EditorMessages::pictureNotLoaded(file));
        return std::nullopt;
    }
    // An object that takes no picture records nothing, though the dialog was shown.
    if (!showPicture(object, *stored, picture))
        return std::nullopt;
    committed(Steps::Picture);
    return stored;
}

bool PropertyEditors::edtBitmapaKeyDown(const QString &typed)
{
    QWidget *object = current();
    const PickedPaths::Stored stored = PickedPaths::fromTypedPath(m_context.DriveRoot, typed);
    // A path the project cannot store is refused before any file is read.
    if (!stored.ok()) {
        warn(stored.error);
        return false;
    }
    QImage picture;
    if (!typed.trimmed().isEmpty()) {
        picture = Platform::readPicture(Platform::resolveDocumentPath(m_context.DriveRoot, typed));
        // The path is kept all the same: the picture may be put there later.
        if (picture.isNull())
            warn(EditorMessages::pictureNotLoaded(m_context.DriveRoot + typed));
    }
    // The typed text itself is recorded; a null current object, or one that takes no picture,
    // returns false after any warning.
    if (!showPicture(object, typed, picture))
        return false;
    committed(Steps::Picture);
    return true;
}

bool PropertyEditors::takeMask(const QString &stored)
{
    const QString file = Platform::resolveDocumentPath(m_context.DriveRoot, stored);
    // The file is read once within the picture size limit; the same bytes are decoded and tested
    // for the 1-bit form.
    const Platform::ReadResult bytes = Platform::readRegularFile(file, Platform::SizeLimits::Picture);
    const QImage picture = bytes.ok() ? QImage::fromData(bytes.bytes) : QImage();
    if (picture.isNull()) {
        warn(EditorMessages::pictureNotLoaded(file));
        return false;
    }
    if (!OneBitMask::isOneBitBitmap(bytes.bytes)) {
        // The default answer is No; anything but Yes keeps the previous mask.
        const Platform::MessageAnswer answer =
            Platform::showMessage(parent(), EditorMessages::convertMaskQuestion(), DesignerCaption,
                                  Platform::MessageButtons::YesNoCancel, Platform::MessageIcon::Warning,
                                  Platform::MessageAnswer::No);
        if (answer != Platform::MessageAnswer::Yes)
            return false;
        // The file is rewritten under its own name and the original kept under backupName(), so
        // the stored path needed afterwards is unchanged.
        const OneBitMask::Conversion conversion = OneBitMask::convertFile(file, picture);
        if (!conversion.ok()) {
            warn(conversion.error);
            return false;
        }
    }
    // Reached either for a file already in 1-bit form or after a successful conversion.
    setMask(stored);
    return true;
}

void PropertyEditors::setMask(const QString &stored)
{
    // The setting is written before the surface is reshaped, and the undo step is saved last.
    DesignEdits::setSetting(m_context, MaskaSetting, stored);
    // The surface takes the new outline at once.
    DesignerProject(m_context).applyMaskFile(stored);
    committed(Steps::Mask);
}

std::optional<QString> PropertyEditors::edtMaskaButtonClick(const QString &field)
{
    TfrmMenu *surface = m_context.Surface;
    // Only the background image takes a mask; with any other current object no dialog opens.
    if (!surface || current() != surface->Image1)
        return std::nullopt;
    const std::optional<QString> stored = chooseFile(field, BitmapFilter);
    if (!stored || !takeMask(*stored))
        return std::nullopt;
    return stored;
}

bool PropertyEditors::edtMaskaKeyDown(const QString &typed)
{
    const PickedPaths::Stored stored = PickedPaths::fromTypedPath(m_context.DriveRoot, typed);
    if (!stored.ok()) {
        warn(stored.error);
        return false;
    }
    // No mask: the plain window.
    if (typed.isEmpty()) {
        setMask(typed);
        return true;
    }
    // A typed file is taken as the dialog takes the same file.
    return takeMask(typed);
}

std::optional<QString> PropertyEditors::chooseCategoryFile(const QString &field, const QString &filter,
                                                           bool dataFile)
{
    // The dialog opens only while a category key is current.
    if (!currentCategoryId())
        return std::nullopt;
    // Data files may be given a new name (mayBeNew); next-window files must already exist.
    const std::optional<QString> stored = chooseFile(field, filter, dataFile);
    if (!stored)
        return std::nullopt;
    return commitCategoryFile(*stored, dataFile);
}

std::optional<QString> PropertyEditors::storedFromField(const QString &typed)
{
    // Unlike fromTypedPath(), this gives the stored path itself, which the caller commits.
    const PickedPaths::Stored stored = PickedPaths::fromField(m_context.DriveRoot, typed);
    if (!stored.ok()) {
        warn(stored.error);
        return std::nullopt;
    }
    return stored.path;
}

std::optional<QString> PropertyEditors::commitTypedCategoryFile(const QString &typed, bool dataFile)
{
    const int id = currentCategoryId();
    // No category key: nothing changes and the field gets nothing back.
    if (!id)
        return std::nullopt;
    const std::optional<QString> stored = storedFromField(typed.trimmed());
    if (!stored) // the field shows what the key keeps
        return DesignEdits::keyFile(m_context, id, categoryFile(dataFile));
    return commitCategoryFile(*stored, dataFile);
}

std::optional<QString> PropertyEditors::commitCategoryFile(const QString &stored, bool dataFile)
{
    // Checked again here because klwRV3Click() also calls this after making a file.
    const int id = currentCategoryId();
    if (!id)
        return std::nullopt;
    DesignEdits::setKeyFile(m_context, id, categoryFile(dataFile), stored);
    // The undo step's name follows which of the two files changed.
    committed(dataFile ? Steps::DataFile : Steps::NextWindow);
    return stored;
}

std::optional<QString> PropertyEditors::edtDaneButtonClick(const QString &field)
{
    return chooseCategoryFile(field, DataFilter, true);
}

std::optional<QString> PropertyEditors::edtDaneKeyDown(const QString &typed)
{
    return commitTypedCategoryFile(typed, true);
}

std::optional<QString> PropertyEditors::edtNextINIButtonClick(const QString &field)
{
    return chooseCategoryFile(field, NextWindowFilter, false);
}

std::optional<QString> PropertyEditors::edtNextINIKeyDown(const QString &typed)
{
    return commitTypedCategoryFile(typed, false);
}

void PropertyEditors::chkUseNextIniClick(bool checked)
{
    const int id = currentCategoryId();
    // Needs both a category key and an open project file; otherwise nothing happens.
    if (!id || !m_context.ProjectIni)
        return;
    if (const Platform::WriteResult written = DesignEdits::setNextWindow(m_context, id, checked); !written.ok())
        tellSaveFailed(parent(), m_context.ProjectIni->fileName(), written.error);
    committed(Steps::NextWindow);
}

bool PropertyEditors::klwRV3Click(const QString &dataField)
{
    // An empty field, or no program starter, starts nothing.
    if (dataField.isEmpty() || !m_programs)
        return false;
    const std::optional<QString> stored = storedFromField(dataField);
    if (!stored)
        return false;
    const QString file = Platform::resolveDocumentPath(m_context.DriveRoot, *stored);
    // An existing regular file goes straight to the editor.
    if (!QFileInfo(file).isFile()) {
        const int id = currentCategoryId();
        // Without a category key, or when the path exists but is not a regular file, the editor is
        // started anyway and reports the problem itself.
        if (!id || QFileInfo::exists(file))
            return m_programs->editDataFile(*stored); // the editor says what is wrong
        // Nothing is made where the CD folder was: a stick pulled out
        // leaves an empty mount point on the computer's own disk.
        const QString projectFile = m_context.ProjectIni ? m_context.ProjectIni->fileName() : QString();
        if (const QString gone = CdFolder::goneReason(m_context.DriveRoot, projectFile); !gone.isEmpty()) {
            warn(gone);
            return false;
        }
        // Making the file needs an explicit Yes; any other answer starts nothing.
        if (Platform::showMessage(parent(), EditorMessages::createDataFile(file), DesignerCaption,
                                  Platform::MessageButtons::YesNo, Platform::MessageIcon::Question)
            != Platform::MessageAnswer::Yes)
            return false;
        DataFile::Category category;
        // currentCategoryId() was non-zero, so the current object is a key here and asKey() is not
        // null.
        category.title = asKey(current())->caption();
        // Never the CD folder itself nor above it; a failure is the write's to tell.
        Platform::makeFolders(QFileInfo(file).absolutePath(),
                              CdFolder::isCdFolder(m_context.DriveRoot) ? m_context.DriveRoot : QString());
        if (const DataFile::Result written = DataFile::write(file, category); !written.ok()) {
            warn(written.message);
            return false;
        }
        // The key is pointed at the new file only when it was not already its data file, which
        // avoids a second undo step with no change.
        if (DesignEdits::keyFile(m_context, id, DesignEdits::KeyFile::Data) != *stored)
            commitCategoryFile(*stored, true);
    }
    return m_programs->editDataFile(*stored);
}

bool PropertyEditors::EdytujBMP(const QString &pictureField)
{
    // A button that does nothing leaves the user guessing: a missing editor
    // is said at once, whatever the row holds.
    if (!m_programs || !m_programs->bitmapEditorFound() || pictureField.isEmpty())
        return false;
    // Returns whatever starting the bitmap editor reports.
    return m_programs->editBitmap(pictureField);
}
