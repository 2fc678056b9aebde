/*
 * Tests the horizontal-scroll list boxes and the link edit on real, shown widgets. One template
 * check serves both the plain and the check list box, since they differ only in the room added to
 * each item's text width. The other list tests cover an extent that must settle near the view
 * width, the measured text width and its upper bound, bounded lines for very long names, scroll
 * callbacks, and ticks and colours per line. LinkForm builds a window holding the link edit and a
 * second line edit that starts with focus, and it counts button clicks and key-downs. The link
 * edit tests move focus between the two and drive mouse and key events at the button's rectangle.
 */
#include "lists/horlistbox.h"
#include "lists/linkedit.h"

#include "testsupport.h"

#include <displaytext.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// kLong is the wider of the two texts, so once both are added the extent must still be kLong's
// width.
const QString kLong = QStringLiteral("\\MENU\\PROGRAMY\\NARZĘDZIA\\BARDZO DŁUGA NAZWA PLIKU INSTALACJI.EXE");
const QString kShort = QStringLiteral("\\MENU\\A.EXE");

// ---- list boxes --------------------------------------------------------------

template<typename List>
void checkExtentFollowsTheWidestAddedItem(int room)
{
    // The list is a child of a window that is shown and exposed, so its viewport width and scroll
    // bar range are real values when they are checked.
    QWidget window;
    auto *list = new List(&window);
    list->setGeometry(0, 0, 120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // room is the extra width a list type adds to each item's text width; the plain list adds 0.
    const int longWidth = list->textWidth(kLong) + room;

    // addItem returns the row of the new item, counting from 0.
    EXPECT_EQ(list->addItem(kLong), 0);
    EXPECT_EQ(list->horizontalExtent(), longWidth);
    EXPECT_EQ(list->addItem(kShort), 1);
    EXPECT_EQ(list->horizontalExtent(), longWidth);
    // The bar's range is the extent minus the viewport width; for example, an extent of 300 in a
    // 116-pixel viewport gives a maximum of 184.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), longWidth - list->viewport()->width());

    // Items added past addItem leave the extent alone.
    list->QListWidget::addItem(kLong + kLong);
    // The view lays itself out again, yet the checks after it show the range still comes from
    // horizontalExtent and not from the wider item added directly.
    list->resize(130, 80);  // the view lays itself out again
    QApplication::processEvents();
    EXPECT_EQ(list->horizontalExtent(), longWidth);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), longWidth - list->viewport()->width());

    // The list is scrolled first so the checks show that clearItems resets the position as well as
    // the extent and the range.
    list->horizontalScrollBar()->setValue(40);
    list->clearItems();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->horizontalExtent(), 0);
    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);

    // After a clear the extent starts from zero, so the short item alone now sets it.
    list->addItem(kShort);
    EXPECT_EQ(list->horizontalExtent(), list->textWidth(kShort) + room);
}

TEST(HListBox, ExtentFollowsTheWidestAddedItem)
{
    checkExtentFollowsTheWidestAddedItem<THListBox>(0);
}

TEST(HCheckListBox, ExtentLeavesRoomForTheBox)
{
    THCheckListBox probe;
    // This mirrors the check list's room for its box: the indicator width plus 6, and at least 15.
    // An indicator of 13 pixels gives max(15, 19) = 19. A separate probe widget is used only to
    // read the style.
    const int room = std::max(15, probe.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    checkExtentFollowsTheWidestAddedItem<THCheckListBox>(room);
}

// When the widest line is about as wide as the view, showing the horizontal
// bar narrows the view for the vertical one and the other way round: the
// list must settle, not lay itself out without end.
TEST(HListBox, ExtentNearTheViewWidthSettles)
{
    QWidget window;
    auto *list = new THListBox(&window);
    list->setGeometry(0, 0, 160, 90);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The sweep runs from two scroll bar widths under the view's 160 pixels to two over, so that
    // some lines fit only while one bar or the other is hidden.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int lines = 3; lines <= 7; ++lines) {
        for (int extra = -2 * scrollBar; extra <= 2 * scrollBar; ++extra) {
            list->clearItems();
            list->resize(160, 90);
            QString line;
            // This builds the shortest run of x whose textWidth reaches 160 + extra.
            while (list->textWidth(line) < 160 + extra)
                line += u'x';
            for (int i = 0; i < lines; ++i)
                list->addItem(line.left(line.size() - i));
            // extra % 3 keeps the sign of extra and runs from -2 to 2, so the final width moves a
            // little around 160. For example, extra -5 gives 158.
            list->resize(160 + extra % 3, 90);
            QApplication::processEvents();
            // Once layout has settled, the range equals the extent less the final viewport width,
            // and it is 0 when the widest line fits.
            EXPECT_EQ(list->horizontalScrollBar()->maximum(),
                      std::max(0, list->horizontalExtent() - list->viewport()->width()))
                << lines << " lines, " << extra;
        }
    }
}

TEST(HListBox, TextWidthIsTheTextPlusOneAverageCharacter)
{
    THListBox list;
    const QFontMetrics metrics(list.font());
    // Even empty text is given one average character of width.
    EXPECT_EQ(list.textWidth(QString()), metrics.averageCharWidth());
    EXPECT_EQ(list.textWidth(kShort), metrics.horizontalAdvance(kShort) + metrics.averageCharWidth());
    // A long text is measured as its line shows it.
    const QString longText(20000, QLatin1Char('W'));
    // A 20000-character text is measured only as far as Platform::boundedForDisplay keeps it.
    EXPECT_EQ(list.textWidth(longText),
              metrics.horizontalAdvance(Platform::boundedForDisplay(longText)) + metrics.averageCharWidth());
    QFont huge = list.font();
    huge.setPixelSize(1000);
    list.setFont(huge);
    // With a 1000-pixel font the width stops at 65535 and does not grow past it.
    EXPECT_EQ(list.textWidth(longText), 65535);
}

// A name read from a file may be millions of characters long: a line
// shows at most the bounded part of it, so the line, its width and the
// scroll extent follow that part, while the item keeps the whole name.
TEST(HListBoxes, LinesOfLongNamesAreBounded)
{
    const QString name = QStringLiteral("Gra ") + QString(200000, u'x') + QStringLiteral(" koniec");
    QWidget window;
    auto *list = new THListBox(&window);
    auto *checks = new THCheckListBox(&window);
    list->setGeometry(0, 0, 200, 80);
    checks->setGeometry(0, 90, 200, 80);
    list->addItem(name);
    checks->addItem(name);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // bounded is the width of MaxDisplayLength + 20 x's, an upper limit that the drawn row and the
    // extent must both stay under.
    const int bounded = QFontMetrics(list->font()).horizontalAdvance(QString(Platform::MaxDisplayLength + 20, u'x'));
    for (QListWidget *box : {static_cast<QListWidget *>(list), static_cast<QListWidget *>(checks)}) {
        EXPECT_EQ(box->item(0)->text(), name);
        EXPECT_LT(box->visualItemRect(box->item(0)).width(), bounded);
    }
    EXPECT_LT(list->horizontalExtent(), bounded);
    EXPECT_LT(checks->horizontalExtent(), bounded);
}

TEST(HListBox, ScrollingReportsThePosition)
{
    QWidget window;
    auto *list = new THListBox(&window);
    list->setGeometry(0, 0, 100, 60);
    int h = 0, v = 0;
    // Each counter goes up only for calls whose sender is the list itself.
    list->OnHScroll = [&](QObject *sender) { h += sender == list; };
    list->OnVScroll = [&](QObject *sender) { v += sender == list; };
    for (int i = 0; i < 30; ++i)
        list->addItem(kLong);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    list->horizontalScrollBar()->setValue(25);
    list->verticalScrollBar()->setValue(3);
    // Each setValue produces exactly one report on its own axis.
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(list->hScrollPos(), 25);
    EXPECT_EQ(list->vScrollPos(), 3);
}

TEST(HCheckListBox, TicksAndColoursPerLine)
{
    THCheckListBox list;
    list.addItem(QStringLiteral(">>> KONFIGURACJE MENU <<<"));
    list.addItem(QStringLiteral("\\MENU\\ORVANTA.INI"));
    int userChecks = 0;
    list.OnClickCheck = [&](QObject *) { ++userChecks; };

    // Ticks and colours set in code do not call OnClickCheck; the check at the end of this block
    // shows userChecks still at 0.
    list.setChecked(1, true);
    list.setItemColor(0, Platform::clBlue);
    EXPECT_FALSE(list.checked(0));
    EXPECT_TRUE(list.checked(1));
    // An index past the last row reads as unticked, and setting it changes nothing.
    EXPECT_FALSE(list.checked(7));
    list.setChecked(7, true);  // ignored
    EXPECT_EQ(list.itemColor(0), QColor(Qt::blue));
    // A line with no colour of its own reads as the palette's Text colour, and clDefault brings a
    // line back to it.
    EXPECT_EQ(list.itemColor(1), list.palette().color(QPalette::Text));
    list.setItemColor(0, Platform::clDefault);
    EXPECT_EQ(list.itemColor(0), list.palette().color(QPalette::Text));
    EXPECT_EQ(userChecks, 0);

    // A tick by the user is reported.
    list.item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(userChecks, 1);
    EXPECT_TRUE(list.checked(0));
}

// ---- link edit ---------------------------------------------------------------

struct LinkForm
{
    QWidget window;
    TLinkEdit *edit = new TLinkEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    // clicks counts only the clicks whose sender is the edit.
    int clicks = 0;
    int keyDowns = 0;

    // The default style, lsEllipsis, is the one that has a button.
    explicit LinkForm(TlinkStyle style = lsEllipsis)
    {
        window.resize(240, 80);
        edit->setGeometry(10, 10, 200, 21);
        other->setGeometry(10, 40, 200, 21);
        edit->setText(QStringLiteral("C:\\MENU\\tlo.bmp"));
        edit->setLinkStyle(style);
        edit->OnButtonClick = [this](QObject *sender) { clicks += sender == edit; };
        edit->OnKeyDown = [this](QObject *, int &, Qt::KeyboardModifiers) { ++keyDowns; };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The window is made active so that the setFocus calls below take effect and the edit gets
        // its focus events.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts on the other field, so every test begins with the edit's button hidden.
        other->setFocus();
    }

    // The centre of buttonRect, in the edit's own coordinates.
    QPoint onButton() const { return edit->buttonRect().center(); }
};

TEST(LinkEdit, ButtonOnlyWhileFocused)
{
    LinkForm f;
    EXPECT_FALSE(f.edit->buttonShown());
    EXPECT_EQ(f.edit->textMargins().right(), 0);
    f.edit->setFocus();
    EXPECT_TRUE(f.edit->buttonShown());
    // The right text margin reserves buttonWidth, so the text does not run under the button.
    EXPECT_EQ(f.edit->textMargins().right(), f.edit->buttonWidth());
    f.other->setFocus();
    EXPECT_FALSE(f.edit->buttonShown());
    EXPECT_EQ(f.edit->textMargins().right(), 0);
}

TEST(LinkEdit, ClickOnTheButtonFiresOnButtonClick)
{
    LinkForm f;
    f.edit->setFocus();
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, f.onButton());
    EXPECT_EQ(f.clicks, 1);
    EXPECT_FALSE(f.edit->isButtonPressed());

    // Out before the release: nothing; back in before the release: a click.
    QTest::mousePress(f.edit, Qt::LeftButton, {}, f.onButton());
    EXPECT_TRUE(f.edit->isButtonPressed());
    // Moving off the button clears its pressed state, so a release there gives no click.
    QTest::mouseMove(f.edit, {20, 10});
    EXPECT_FALSE(f.edit->isButtonPressed());
    QTest::mouseRelease(f.edit, Qt::LeftButton, {}, {20, 10});
    EXPECT_EQ(f.clicks, 1);
    QTest::mousePress(f.edit, Qt::LeftButton, {}, f.onButton());
    QTest::mouseMove(f.edit, {20, 10});
    // Coming back onto the button before the release presses it again, so this release counts as a
    // click.
    QTest::mouseMove(f.edit, f.onButton());
    QTest::mouseRelease(f.edit, Qt::LeftButton, {}, f.onButton());
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(f.edit->text(), QStringLiteral("C:\\MENU\\tlo.bmp"));
}

TEST(LinkEdit, CtrlEnterFiresAndInsertsNothing)
{
    // Only Ctrl, alone or with the keypad flag, fires the button. Adding Shift or Alt fires
    // nothing, and so does a plain Return.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    } cases[] = {
        {Qt::Key_Return, Qt::ControlModifier, 1},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 1},
        {Qt::Key_Return, Qt::NoModifier, 0},
        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Return, Qt::AltModifier | Qt::ControlModifier, 0},
    };
    for (const auto &c : cases) {
        LinkForm f;
        f.edit->setFocus();
        // The cursor sits inside the text, so any inserted character would show up in text().
        f.edit->setCursorPosition(3);
        int enterKeys = 0;
        // This replaces the form's handler and counts the Enter keys that reach OnKeyDown.
        f.edit->OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
            enterKeys += key == Qt::Key_Return || key == Qt::Key_Enter;
        };
        // The event carries "\r" as its text, so if the edit took it as input, the text would
        // change.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(f.edit, &press);
        EXPECT_EQ(f.clicks, c.clicks) << int(c.key) << " " << int(c.modifiers);
        // An Enter either fires the button or reaches OnKeyDown, never both.
        EXPECT_EQ(enterKeys, 1 - c.clicks);
        EXPECT_EQ(f.edit->text(), QStringLiteral("C:\\MENU\\tlo.bmp"));
        if (c.clicks == 1) {
            EXPECT_TRUE(press.isAccepted());  // the dialog's default button never sees it
        }
    }
}

TEST(LinkEdit, NormalStyleHasNoButton)
{
    LinkForm f(lsNormal);
    f.edit->setFocus();
    EXPECT_FALSE(f.edit->buttonShown());
    EXPECT_EQ(f.edit->textMargins().right(), 0);
    QTest::mouseMove(f.edit, f.onButton());
    // lsNormal has no button area, so the cursor is an I-beam even over where the button would be.
    EXPECT_EQ(f.edit->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, f.onButton());
    QTest::keyClick(f.edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.clicks, 0);

    // Switching the style while focused brings the button at once.
    f.edit->setLinkStyle(lsEllipsis);
    EXPECT_TRUE(f.edit->buttonShown());
    EXPECT_EQ(f.edit->textMargins().right(), f.edit->buttonWidth());
    QTest::mouseMove(f.edit, f.onButton());
    // Over the button of the ellipsis style the cursor is an arrow.
    EXPECT_EQ(f.edit->cursor().shape(), Qt::ArrowCursor);
}

TEST(LinkEdit, PictureOfTheButtonAndACheckList)
{
    LinkForm f;
    f.window.resize(240, 160);
    auto *list = new THCheckListBox(&f.window);
    list->setGeometry(10, 70, 220, 80);
    list->addItem(QStringLiteral(">>> KONFIGURACJE MENU <<<"));
    list->addItem(QStringLiteral("\\MENU\\ORVANTA.INI"));
    list->addItem(QStringLiteral("\\MENU\\BRAK.BMP"));
    list->setItemColor(0, Platform::clBlue);
    list->setChecked(1, true);
    list->setItemColor(2, Platform::clRed);
    list->show();
    f.edit->setFocus();
    // The picture covers the whole window, including the check list, and is saved to the output
    // folder.
    const QImage picture = f.window.grab().toImage();
    EXPECT_TRUE(picture.save(TestSupport::outputDir() + QStringLiteral("/link_edit.png")));
    // The middle one of the three dots.
    const int c = f.edit->buttonWidth() / 2 - 1;
    // mapTo turns the edit's coordinates into the window's, because the picture is of the whole
    // window.
    const QPoint dot = f.edit->mapTo(&f.window, f.edit->buttonRect().topLeft() + QPoint(c, c));
    EXPECT_EQ(picture.pixelColor(dot), QColor(Qt::black));
}

} // namespace
