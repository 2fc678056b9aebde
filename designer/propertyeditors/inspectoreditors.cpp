/*
 * Connects the object inspector's commit slots to the PropertyEditors handlers.
 * installPropertyEditors fills each slot of inspector.commits with a lambda that picks a handler
 * by row or by sending button, and reads any further value it needs from the inspector's own
 * fields, such as the trimmed bitmap path. Handlers that return an optional text or colour tell
 * what the field should now show, and the commit writes that back only when a value came. The
 * lambdas hold raw pointers, so both the inspector and the editors must outlive every commit. A
 * key filter on the glyph count box commits a count without waiting for Enter.
 */
#include "propertyeditors/inspectoreditors.h"

#include "inspector/objectinspector.h"
#include "propertyeditors/propertyeditors.h"

#include <buttons/menubutton.h>
#include <buttons/toolbarbutton.h>
#include <lists/linkedit.h>

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <optional>

namespace {

using Row = InspectorModel::Row;

// The text a yes/no row shows for true. Both yes/no rows turn their text into a bool by comparing
// it with this one, so any other text, empty included, means false.
const QString Yes = QStringLiteral("TAK");

// When the handler gives nothing back, the field keeps the text it already had.
void showInField(QLineEdit *field, const std::optional<QString> &text)
{
    if (text)
        field->setText(*text);
}

// Bitmapa and Maska get the trimmed text, while Tekst, Hint, Dane and NextIni get it exactly as
// typed. Any other row is ignored.
void commitText(TfrmObiekty &inspector, PropertyEditors &editors, Row row, const QString &text)
{
    switch (row) {
    case Row::Tekst:
        editors.edtTekstKeyDown(text);
        // The object list names category keys by their captions.
        inspector.OdczytWlasciwosci(editors.currentObject());
        return;
    case Row::Hint: editors.edtHintKeyDown(text); return;
    case Row::Bitmapa: editors.edtBitmapaKeyDown(text.trimmed()); return;
    case Row::Maska:
        // The field and the project never disagree: what was refused goes.
        if (!editors.edtMaskaKeyDown(text.trimmed()))
            inspector.showProjectMask();
        return;
    // For Dane and NextIni the handler may return a text, and that text replaces what was typed in
    // the field.
    case Row::Dane: showInField(inspector.edtDane, editors.edtDaneKeyDown(text)); return;
    case Row::NextIni: showInField(inspector.edtNextINI, editors.edtNextINIKeyDown(text)); return;
    default: return;
    }
}

// NumGlyphs is the only number row with a second argument: it passes true here, where
// GlyphCountKeys passes false for every key other than Enter.
void commitNumber(PropertyEditors &editors, Row row, int value)
{
    switch (row) {
    case Row::NumGlyphs: editors.edtNumGlyphsKeyDown(value, true); return;
    case Row::Szer: editors.edtSzerKeyDown(value); return;
    case Row::Wys: editors.edtWysKeyDown(value); return;
    case Row::Lewa: editors.edtLewaKeyDown(value); return;
    case Row::Gora: editors.edtGoraKeyDown(value); return;
    default: return;
    }
}

// Polozenie, TypUlozenia and Border use the index, while Wyrownanie and the yes/no rows use the
// text. TypUlozenia also gets the current trimmed bitmap path.
void commitChoice(TfrmObiekty &inspector, PropertyEditors &editors, Row row, int index, const QString &text)
{
    switch (row) {
    case Row::ZawijanieTekstu: editors.edtZawijanieTekstuClick(text == Yes); return;
    case Row::Polozenie: editors.edtPolozenieClick(index); return;
    case Row::TypUlozenia: editors.edtTypUlozeniaClick(index, inspector.edtBitmapa->text().trimmed()); return;
    case Row::Border: editors.edtBorderClick(index); return;
    case Row::Wyrownanie: editors.edtWyrownanieClick(text); return;
    case Row::Przezroczysty: editors.edtPrzezroczystyClick(text == Yes); return;
    default: return;
    }
}

// Each file button passes the trimmed path now in its own field and shows the path that comes back
// in that same field.
void commitFile(TfrmObiekty &inspector, PropertyEditors &editors, Row row)
{
    switch (row) {
    case Row::Bitmapa:
        showInField(inspector.edtBitmapa, editors.edtBitmapaButtonClick(inspector.edtBitmapa->text().trimmed()));
        return;
    case Row::Maska:
        showInField(inspector.edtMaska, editors.edtMaskaButtonClick(inspector.edtMaska->text().trimmed()));
        return;
    case Row::Dane:
        showInField(inspector.edtDane, editors.edtDaneButtonClick(inspector.edtDane->text().trimmed()));
        return;
    case Row::NextIni:
        showInField(inspector.edtNextINI, editors.edtNextINIButtonClick(inspector.edtNextINI->text().trimmed()));
        return;
    default: return;
    }
}

// The whole font is gathered from the two combos and the three toggle buttons, so a change to any
// one part commits all of them. A size that does not parse becomes 0. The family is resolved
// against the current object's family, or against an empty one when no object is selected.
void commitFont(TfrmObiekty &inspector, PropertyEditors &editors)
{
    PropertyEditors::FontChoice font;
    QWidget *current = editors.currentObject();
    font.name = InspectorModel::committedFamily(inspector.cmbFont->currentText(),
                                                current ? current->font().family() : QString());
    font.size = InspectorModel::fontSize(inspector.cmbFontSize->currentText()).value_or(0);
    font.bold = inspector.klwBold->down();
    font.italic = inspector.klwItalic->down();
    font.underline = inspector.klwUnder->down();
    editors.cmbFontClick(font);
}

// Two buttons share this commit, and the sender decides which one acted. The selection colour is
// shown by painting the Window role of pnlSelKolor; the font colour goes out as a QColor and is
// converted back for the inspector.
void commitFontColour(TfrmObiekty &inspector, PropertyEditors &editors, QObject *sender)
{
    if (sender == inspector.klwSelColor) {
        if (const std::optional<QColor> chosen = editors.klwSelColorClick()) {
            QPalette palette = inspector.pnlSelKolor->palette();
            palette.setColor(QPalette::Window, *chosen);
            inspector.pnlSelKolor->setPalette(palette);
        }
        return;
    }
    if (const std::optional<QColor> chosen = editors.klwFontKolorClick(Platform::toQColor(inspector.fontColor())))
        inspector.showFontColor(Platform::fromQColor(*chosen));
}

// klwRV3 gets the data path, and the two bitmap buttons share EdytujBMP with the bitmap path or
// the mask path. Any other sender does nothing.
void startOutsideEditor(TfrmObiekty &inspector, PropertyEditors &editors, QObject *sender)
{
    if (sender == inspector.klwRV3)
        editors.klwRV3Click(inspector.edtDane->text().trimmed());
    else if (sender == inspector.MenuButton1)
        editors.EdytujBMP(inspector.edtBitmapa->text().trimmed());
    else if (sender == inspector.klwEditBMPMaska)
        editors.EdytujBMP(inspector.edtMaska->text().trimmed());
}

// While clicks do not select, any key in the glyph count (an arrow, a
// digit) gives the current key the count at once; Enter is the row's own
// commit.
class GlyphCountKeys : public QObject
{
public:
    // The filter is parented to the box, so it is deleted along with the box; the object created
    // with new in installPropertyEditors needs no other owner.
    GlyphCountKeys(QSpinBox *box, PropertyEditors &editors)
        : QObject(box)
        , m_box(box)
        , m_editors(editors)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Acting on release, after the box has handled the key press, means value() already holds
        // the new count.
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                m_editors.edtNumGlyphsKeyDown(m_box->value(), false);
        }
        // Returning false lets the box still handle every event itself.
        return false;
    }

private:
    QSpinBox *m_box;
    PropertyEditors &m_editors;
};

} // namespace

// Each call adds one more key filter to the glyph count box, whereas the commit slots are simply
// replaced.
void installPropertyEditors(TfrmObiekty &inspector, PropertyEditors &editors)
{
    TfrmObiekty *window = &inspector;
    PropertyEditors *handlers = &editors;
    TfrmObiekty::Commits &commits = inspector.commits;
    commits.text = [window, handlers](Row row, const QString &text) { commitText(*window, *handlers, row, text); };
    commits.number = [handlers](Row row, int value) { commitNumber(*handlers, row, value); };
    commits.choice = [window, handlers](Row row, int index, const QString &text) {
        commitChoice(*window, *handlers, row, index, text);
    };
    // The row is not used: all colour rows go to the one object colour handler.
    commits.colour = [window, handlers](Row) {
        if (const std::optional<QColor> chosen =
                handlers->edtKolorButtonClick(Platform::toQColor(window->objectColor())))
            window->showObjectColor(Platform::fromQColor(*chosen));
    };
    commits.file = [window, handlers](Row row) { commitFile(*window, *handlers, row); };
    commits.font = [window, handlers](QObject *) { commitFont(*window, *handlers); };
    commits.fontColour = [window, handlers](QObject *sender) { commitFontColour(*window, *handlers, sender); };
    commits.nextWindow = [handlers](bool checked) { handlers->chkUseNextIniClick(checked); };
    commits.outsideEditor = [window, handlers](QObject *sender) { startOutsideEditor(*window, *handlers, sender); };
    new GlyphCountKeys(inspector.edtNumGlyphs, editors);
}
