/*
 * Tests the designer's property editors on a fixture holding an empty project with two keys, a
 * program list, a serial-number field, a tools strip and a title label. Each test sets the
 * selection and `context.CurrentObject`, calls one editor handler on `editors`, and checks the
 * widgets, the names recorded in `undo.steps` and `context.ProjectModified`. The selection, the
 * current object and `context.ClickSelects` together decide which objects an edit reaches. Colour
 * dialogs are answered from `dialogs.colorChoice`, and an invalid colour there acts as a cancel.
 */
#include "designerfixture.h"

#include <surface/designobjects.h>
#include <objects/designedits.h>
#include <objects/objectstyle.h>
#include <propertyeditors/onebitmask.h>
#include <propertyeditors/propertyeditors.h>

#include <buttons/menubutton.h>
#include <menuobjects/imagewidget.h>
#include <menuobjects/menuobjects.h>
#include <transplist/transplist.h>

#include <profilefile.h>
#include <testsupport.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using namespace ProjectFormat;

// Builds a fresh set of objects before each test, with the undo record and the modified flag
// reset. Each test can then compare `undo.steps` to an exact list.
class Editors : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        loadEmpty();
        // The creators place a new key at `context.ClickPoint`. Setting it before each key keeps
        // the two keys apart, and leaves keyA at y 10, which a later test relies on.
        context.ClickPoint = QPoint(10, 10);
        keyA = creators.DodajKlawisz();
        context.ClickPoint = QPoint(100, 10);
        keyB = creators.DodajKlawisz();
        list = creators.DodajListeProgramow();
        serial = creators.DodajNumerySeryjne();
        tools = creators.Dodaj_PASEK();
        title = creators.DodajEtykiete_Tytul();
        // Creating the objects records steps and marks the project. Both are reset so that only a
        // test's own edits show.
        undo.steps.clear();
        context.ProjectModified = false;
    }

    // Detaching all first makes the list replace the selection rather than add to it. An empty
    // list leaves nothing selected.
    void select(const QList<QWidget *> &widgets)
    {
        context.selection().detachAll();
        for (QWidget *widget : widgets)
            context.selection().attach(widget);
    }

    // Both helpers work on the base fixture's `context`, so the objects made by `creators` are the
    // ones `editors` sees and changes.
    DesignObjectCreators creators{context};
    PropertyEditors editors{context};
    TMenuButton *keyA = nullptr;
    TMenuButton *keyB = nullptr;
    TTranspList *list = nullptr;
    QLineEdit *serial = nullptr;
    TImage *tools = nullptr;
    QLabel *title = nullptr;
};

// Each row pairs the undo step name a commit must record with the object made current for it. Rows
// sharing a name show that width and height share one step name, as do left and top.
TEST_F(Editors, EveryCommitMarksTheProjectModifiedAndRecordsOneStep)
{
    // A valid colour makes the colour editors commit. An invalid one would cancel and record
    // nothing.
    dialogs.colorChoice = QColor(10, 20, 30);
    // Writes a 40×30 all-black image through `OneBitMask::write` to the drive, so that the mask
    // editor has a readable file to load.
    QImage outline(40, 30, QImage::Format_RGB32);
    outline.fill(Qt::black);
    TestSupport::writeFile(drivePath(QStringLiteral("MASKA.BMP")), OneBitMask::write(outline));
    const struct {
        const char *step;
        QWidget *current;
        std::function<void()> commit;
    } cases[] = {
        {"Edycja tekstu klawisza", keyA, [&] { editors.edtTekstKeyDown(QStringLiteral("Gry")); }},
        {"Zmiana zawijania tekstu", keyA, [&] { editors.edtZawijanieTekstuClick(true); }},
        {"Zmiana położenia bitmapy", keyA, [&] { editors.edtPolozenieClick(2); }},
        {"Zmiana podziału bitmapy", keyA, [&] { editors.edtNumGlyphsKeyDown(3, true); }},
        {"Edycja podpowiedzi", keyA, [&] { editors.edtHintKeyDown(QStringLiteral("Gry i zabawy")); }},
        {"Zmiana obramowania klawisza", keyA, [&] { editors.edtBorderClick(1); }},
        {"Zmiana rozmiarów", keyA, [&] { editors.edtSzerKeyDown(90); }},
        {"Zmiana rozmiarów", keyA, [&] { editors.edtWysKeyDown(40); }},
        {"Zmiana położenia", keyA, [&] { editors.edtLewaKeyDown(5); }},
        {"Zmiana położenia", keyA, [&] { editors.edtGoraKeyDown(-5); }},
        {"Zmiana właściwości czcionki", keyA, [&] { editors.cmbFontClick({QStringLiteral("Arial"), 12}); }},
        {"Zmiana koloru czcionki", keyA, [&] { editors.klwFontKolorClick(Qt::black); }},
        {"Zmiana drugiego okna", keyA, [&] { editors.chkUseNextIniClick(true); }},
        {"Zmiana wyrównania obiektu", tools, [&] { editors.edtWyrownanieClick(QStringLiteral("Na dole")); }},
        {"Zmiana ułożenia bitmapy", tools, [&] { editors.edtTypUlozeniaClick(1, {}); }},
        {"Zmiana koloru obiektu", list, [&] { editors.edtKolorButtonClick(Qt::black); }},
        {"Zmiana przezroczystości listy", list, [&] { editors.edtPrzezroczystyClick(true); }},
        {"Zmiana koloru wybranej pozycji", list, [&] { editors.klwSelColorClick(); }},
        {"Zmiana bitmapy", surface().Image1, [&] { editors.edtBitmapaKeyDown({}); }},
        {"Zmiana maski okna", surface().Image1, [&] { editors.edtMaskaKeyDown(QStringLiteral("MASKA.BMP")); }},
    };
    // The flag and the undo record are reset on every row, so each commit must add exactly one
    // step and set the flag again by itself.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        select({keyA});
        context.CurrentObject = c.current;
        context.ProjectModified = false;
        undo.steps.clear();
        c.commit();
        EXPECT_TRUE(context.ProjectModified);
        EXPECT_EQ(undo.steps, QStringList{QString::fromUtf8(c.step)});
    }
}

TEST_F(Editors, SizeAndPositionReachTheSelectionOrTheCurrentObject)
{
    // The program list is current but not selected. Its geometry must come out unchanged, because
    // a non-empty selection takes the edit instead of the current object.
    const QRect listBefore = list->geometry();
    select({keyA, keyB});
    context.CurrentObject = list;
    editors.edtSzerKeyDown(120);
    EXPECT_EQ(keyA->width(), 120);
    EXPECT_EQ(keyB->width(), 120);
    EXPECT_EQ(list->geometry(), listBefore);
    EXPECT_EQ(undo.steps, QStringList{QStringLiteral("Zmiana rozmiarów")});

    // With nothing selected, the edit falls back to the current object, which is still the list.
    // keyA keeps its y of 10.
    select({});
    editors.edtGoraKeyDown(77);
    EXPECT_EQ(list->y(), 77);
    EXPECT_EQ(keyA->y(), 10);

    // The window itself takes the width as its client width.
    context.CurrentObject = &surface();
    editors.edtSzerKeyDown(333);
    editors.edtWysKeyDown(222);
    EXPECT_EQ(surface().size(), QSize(333, 222));
    // So does the background while it fills the window.
    context.CurrentObject = surface().Image1;
    editors.edtWysKeyDown(250);
    EXPECT_EQ(surface().height(), 250);
    // Values beyond the editors' ranges are held to them.
    context.CurrentObject = keyA;
    editors.edtSzerKeyDown(0);
    editors.edtLewaKeyDown(-5000);
    // Worked values: a width of 0 becomes 1 and a left of -5000 becomes -100.
    EXPECT_EQ(keyA->width(), 1);
    EXPECT_EQ(keyA->x(), -100);
}

TEST_F(Editors, KeyEditorsReachSelectedKeysAndTheCurrentOneOnlyWhenClicksDoNotSelect)
{
    // `ClickSelects` is on here, so an empty selection means the current key is not edited. A step
    // is still recorded.
    context.CurrentObject = keyA;
    select({});
    editors.edtTekstKeyDown(QStringLiteral("Nowy"));
    EXPECT_NE(keyA->caption(), u"Nowy");
    EXPECT_EQ(undo.steps, QStringList{QStringLiteral("Edycja tekstu klawisza")});

    // With `ClickSelects` off, the edit reaches every selected key plus the current key. The
    // selected program list is not a key, so it is not checked.
    context.ClickSelects = false;
    select({keyB, list});
    editors.edtTekstKeyDown(QStringLiteral("Nowy"));
    EXPECT_EQ(keyA->caption(), u"Nowy");
    EXPECT_EQ(keyB->caption(), u"Nowy");

    // Any key other than Enter reaches the current key alone.
    editors.edtNumGlyphsKeyDown(4, false);
    EXPECT_EQ(keyA->numGlyphs(), 4);
    EXPECT_EQ(keyB->numGlyphs(), 1);
    // Enter spreads the value to the selection as well. keyB ending at 5 from an input of 9, and
    // keyA later reading 5, show the value is held to 5.
    editors.edtNumGlyphsKeyDown(9, true);
    EXPECT_EQ(keyB->numGlyphs(), 5);
    // With clicks selecting again and nothing selected, a non-Enter key reaches no key and records
    // no step.
    context.ClickSelects = true;
    undo.steps.clear();
    select({});
    editors.edtNumGlyphsKeyDown(2, false);
    EXPECT_EQ(keyA->numGlyphs(), 5);
    EXPECT_TRUE(undo.steps.isEmpty());
}

TEST_F(Editors, BorderChoicesSetTheTwoFlags)
{
    select({keyA});
    const struct {
        int item;
        bool newBorderBefore;
        bool noBorder;
        bool newBorder;
    } cases[] = {
        {0, true, false, false},
        {1, false, false, true},
        {2, true, true, true},   // "Brak" keeps the other flag
        {2, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Presets `noBorder` to the opposite of the expected result, so each row proves the click
        // actually wrote the flag. `newBorder` gets the row's "before" value.
        DesignEdits::changeKey(context, keyA, [&c](ProjectFormat::DesignKey &key) {
            key.newBorder = c.newBorderBefore;
            key.noBorder = !c.noBorder;
        });
        editors.edtBorderClick(c.item);
        EXPECT_EQ(keyA->noBorder(), c.noBorder);
        EXPECT_EQ(keyA->newBorder(), c.newBorder);
    }
}

TEST_F(Editors, AFontFitsAFieldToOneLineAndShowsTheSample)
{
    // A field and a key are selected together. The one font choice must reach both, and only the
    // field is then resized and given the sample text.
    select({serial, keyA});
    editors.cmbFontClick({QStringLiteral("DejaVu Serif"), 20, true, false, true});
    for (QWidget *widget : {static_cast<QWidget *>(serial), static_cast<QWidget *>(keyA)}) {
        EXPECT_EQ(widget->font().pointSize(), 20);
        EXPECT_TRUE(widget->font().bold());
        EXPECT_FALSE(widget->font().italic());
        EXPECT_TRUE(widget->font().underline());
    }
    // The field is fitted to a single line: its height becomes the font's line height plus 2.
    EXPECT_EQ(serial->height(), QFontMetrics(serial->font()).height() + 2);
    EXPECT_EQ(serial->text(), u"Tekst próbny: Źg");
    EXPECT_EQ(undo.steps, QStringList{QStringLiteral("Zmiana właściwości czcionki")});
}

TEST_F(Editors, ColoursGoWhereTheObjectKeepsThem)
{
    dialogs.colorChoice = QColor(0x12, 0x34, 0x56);
    // The dialog's `QColor` is converted once to the platform colour type that the widgets store,
    // so it can be compared to their colours.
    const Platform::TColor chosen = Platform::fromQColor(dialogs.colorChoice);
    context.CurrentObject = list;
    // The handler returns the colour the dialog gave. The value passed in only seeds the dialog.
    EXPECT_EQ(editors.edtKolorButtonClick(Qt::black), dialogs.colorChoice);
    EXPECT_EQ(list->color(), chosen);
    // For the background, the colour is stored in the window's style rather than on the image. It
    // is read back through `DesignStyle::colorOf` with `clNone` as the default.
    context.CurrentObject = surface().Image1;
    editors.edtKolorButtonClick(Qt::black);
    EXPECT_EQ(DesignStyle::colorOf(&surface(), Platform::clNone), chosen);
    // The strip without a picture is filled with its colour.
    context.CurrentObject = tools;
    editors.edtKolorButtonClick(Qt::black);
    EXPECT_EQ(tools->canvas().pixelColor(5, 5), dialogs.colorChoice);

    // The description's selected colour follows its font colour.
    TTranspList *description = creators.DodajOpisProgramow();
    select({description});
    editors.klwFontKolorClick(Qt::black);
    EXPECT_EQ(description->fontColor(), chosen);
    EXPECT_EQ(description->selectedColor(), chosen);

    // Nothing here makes the program list current, yet its selected colour changes. This handler
    // finds the list itself.
    EXPECT_EQ(editors.klwSelColorClick(), dialogs.colorChoice);
    EXPECT_EQ(list->selectedColor(), chosen);
    // A cancelled dialog changes nothing and records nothing.
    dialogs.colorChoice = QColor();
    undo.steps.clear();
    EXPECT_EQ(editors.edtKolorButtonClick(Qt::black), std::nullopt);
    EXPECT_TRUE(undo.steps.isEmpty());
}

TEST_F(Editors, TheSelectedItemColourWithoutAProgramListOpensNothing)
{
    // With the program list deleted, the handler returns nothing without opening a dialog:
    // `dialogs.dialogs` stays empty even though a colour answer is set.
    delete list;
    dialogs.colorChoice = Qt::red;
    EXPECT_EQ(editors.klwSelColorClick(), std::nullopt);
    EXPECT_TRUE(dialogs.dialogs.isEmpty());
    EXPECT_TRUE(undo.steps.isEmpty());
    EXPECT_FALSE(context.ProjectModified);
}

TEST_F(Editors, AlignmentWordWrapAndTransparency)
{
    context.CurrentObject = tools;
    // The alignment word is matched as text. For the strip it becomes `AlignBottom`, and for the
    // background it toggles whether the background is aligned to the window.
    editors.edtWyrownanieClick(QStringLiteral("Na dole"));
    EXPECT_EQ(TfrmMenu::toolsAlign(tools), TfrmMenu::AlignBottom);
    context.CurrentObject = surface().Image1;
    editors.edtWyrownanieClick(QStringLiteral("Brak"));
    EXPECT_FALSE(surface().backgroundAligned());
    editors.edtWyrownanieClick(QStringLiteral("Całe okno"));
    EXPECT_TRUE(surface().backgroundAligned());

    // Word wrap reaches both a label and a key in the same selection.
    context.CurrentObject = title;
    select({title, keyA});
    editors.edtZawijanieTekstuClick(true);
    EXPECT_TRUE(title->wordWrap());
    EXPECT_TRUE(keyA->wordWrap());

    context.CurrentObject = list;
    editors.edtPrzezroczystyClick(false);
    EXPECT_FALSE(list->transparent());
    editors.edtPrzezroczystyClick(true);
    EXPECT_TRUE(list->transparent());
}

TEST_F(Editors, TheNextWindowBoxIsWrittenIntoTheProjectAtOnce)
{
    context.CurrentObject = keyB;
    // The box writes to the project file at once, under the current key's tag. keyB, the second
    // key added, is read back under 1002.
    editors.chkUseNextIniClick(true);
    EXPECT_EQ(context.ProjectIni->readString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1002"), {}), u"1");
    editors.chkUseNextIniClick(false);
    EXPECT_EQ(context.ProjectIni->readString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("1002"), {}), u"0");
    // A function key has no second window.
    undo.steps.clear();
    // The start key is read back under 10001. Both the empty value and the empty undo record show
    // the box was ignored for it.
    context.CurrentObject = creators.DodajKlawisz_Start();
    editors.chkUseNextIniClick(true);
    EXPECT_TRUE(context.ProjectIni->readString(QStringLiteral("NEXT_WINDOW"), QStringLiteral("10001"), {}).isEmpty());
    EXPECT_TRUE(undo.steps.isEmpty());
}
