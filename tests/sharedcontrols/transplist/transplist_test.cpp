/*
 * Tests TTranspList's scrolling by arrows and by scrollUp/scrollDown, selection by clicks and
 * keys, sorted adding, arrow-strip cursors and rendered pixels. The fixture sets a fixed 13-pixel
 * font without antialiasing, so that row heights and text colours are exact. It records the item
 * index at each onClick and counts onMouseDown calls. fill sizes the list to a known number of
 * whole rows. The mouse helpers deliver synthetic events straight to the widget, and waitMs spins
 * the event loop, which lets the repeat timer fire in the hold-to-scroll test.
 */
#include "transplist/transplist.h"

#include "testsupport.h"

#include <displaytext.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Platform;

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // A press holds its button. A release or move holds none, as Qt reports after a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    // sendEvent is synchronous, so the list has handled the event when this returns.
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at);
    sendMouse(widget, QEvent::MouseButtonRelease, at);
}

// Runs events for ms milliseconds, at most 5 ms per call, so timers due in that span get to fire.
void waitMs(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    return lines;
}

// A list of `lines` lines that shows `rows` whole rows (plus some pixels
// below them, less than a row).
class TranspListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        // Without antialiasing, text pixels are exactly the font colour that the pixel tests
        // count.
        font.setStyleStrategy(QFont::NoAntialias);
        list.setFont(font);
        // Records the selection as it stands at each click and checks that the sender is this
        // list.
        list.onClick = [this](TTranspList *sender) {
            EXPECT_EQ(sender, &list);
            clicks.push_back(list.itemIndex());
        };
        list.onMouseDown = [this](TTranspList *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ++mouseDowns;
        };
    }

    void fill(int lines, int rows)
    {
        // For a row height of 15 and 5 rows this is 5*17+14 = 99 pixels; the assert checks that
        // the list counts exactly `rows` visible rows.
        list.resize(160, rows * (list.rowHeight() + 2) + list.rowHeight() - 1);
        list.setItems(numberedLines(lines));
        ASSERT_EQ(list.visibleCount(), rows);
    }

    // The middle of a row, below the list's 2-pixel top margin, at x = 20 inside the text area.
    QPoint rowPoint(int row) const { return {20, row * list.rowHeight() + list.rowHeight() / 2 + 2}; }
    // Both points lie in the right-hand arrow strip, 10 pixels from the top and from the bottom.
    QPoint upArrow() const { return {list.width() - 5, 10}; }
    QPoint downArrow() const { return {list.width() - 5, list.height() - 10}; }

    TTranspList list;
    std::vector<int> clicks;
    int mouseDowns = 0;
};

// ---- Scrolling ---------------------------------------------------------------------

TEST_F(TranspListTest, ArrowsScrollOneStepBetweenTheEnds)
{
    fill(20, 5);
    click(&list, downArrow());
    EXPECT_EQ(list.topIndex(), 1);
    click(&list, upArrow());
    EXPECT_EQ(list.topIndex(), 0);
    EXPECT_EQ(mouseDowns, 0); // arrow presses skip OnMouseDown
    EXPECT_EQ(clicks.size(), 2u); // the release still clicks

    // Thirty steps are more than enough to reach either end, so these check that scrolling clamps
    // there.
    for (int i = 0; i < 30; ++i)
        list.scrollDown(false);
    EXPECT_EQ(list.topIndex(), 20 - 1 - 5); // the last line on the last whole row
    for (int i = 0; i < 30; ++i)
        list.scrollUp(false);
    EXPECT_EQ(list.topIndex(), 0);
}

TEST_F(TranspListTest, LargerStepsStayBetweenTheEnds)
{
    fill(20, 5);
    for (int step : {2, 3, 4, 7, 50}) {
        SCOPED_TRACE(step);
        // With step 4 the top goes 4, 8, 12, then clamps at 14. With step 7 it goes 7, 14. With
        // step 50 it reaches 14 at once.
        list.setIncrase(step);
        std::vector<int> seen;
        for (int i = 0; i < 10; ++i) {
            list.scrollDown(false);
            seen.push_back(list.topIndex());
        }
        EXPECT_EQ(list.topIndex(), 14);
        for (int i = 0; i < 10; ++i) {
            list.scrollUp(false);
            seen.push_back(list.topIndex());
        }
        EXPECT_EQ(list.topIndex(), 0);
        // Every position seen along the way, not only the final one, stays within the ends.
        for (int top : seen) {
            EXPECT_GE(top, 0);
            EXPECT_LE(top, 14);
        }
    }
}

TEST_F(TranspListTest, AListThatFitsGoesBackToTheTop)
{
    // With 8 lines and 5 rows, the farthest the top can go is 8-1-5 = 2.
    fill(8, 5);
    list.scrollDown(false);
    list.scrollDown(false);
    ASSERT_EQ(list.topIndex(), 2);
    list.resize(list.width(), 400);
    // Once all 8 lines fit at 400 pixels, redrawing resets the top to 0, and scrolling down stays
    // there.
    list.drawItems(list.topIndex());
    EXPECT_EQ(list.topIndex(), 0);
    list.scrollDown(false);
    EXPECT_EQ(list.topIndex(), 0);
}

TEST_F(TranspListTest, HoldingAnArrowRepeatsEvery100msUntilRelease)
{
    fill(40, 5);
    sendMouse(&list, QEvent::MouseButtonPress, downArrow());
    EXPECT_EQ(list.topIndex(), 1); // one step at once
    // The ticks use the press point, wherever the mouse goes.
    sendMouse(&list, QEvent::MouseMove, rowPoint(1));
    waitMs(360);
    const int held = list.topIndex();
    // About 360 ms of 100 ms ticks after the first step gives 4, and the range allows for timer
    // slack.
    EXPECT_GE(held, 3);
    EXPECT_LE(held, 5);

    sendMouse(&list, QEvent::MouseButtonRelease, downArrow());
    waitMs(250);
    // Releasing stops the ticks, so the position is unchanged 250 ms later.
    EXPECT_EQ(list.topIndex(), held);

    // Held long enough, it stops at the end.
    list.setIncrase(10);
    // With step 10 the top goes 10, 20, 30, then clamps at 34 within the 450 ms.
    sendMouse(&list, QEvent::MouseButtonPress, downArrow());
    waitMs(450);
    sendMouse(&list, QEvent::MouseButtonRelease, downArrow());
    EXPECT_EQ(list.topIndex(), 40 - 1 - 5);
}

TEST_F(TranspListTest, PressesOutsideTheArrowHalvesDoNotScroll)
{
    fill(20, 5);
    list.scrollDown(false);
    // The middle of the strip and its very top row both lie outside the arrow halves, so neither
    // scrolls or repeats. Each counts as an ordinary press.
    for (QPoint at : {QPoint(list.width() - 5, list.height() / 2), QPoint(list.width() - 5, 0)}) {
        sendMouse(&list, QEvent::MouseButtonPress, at);
        waitMs(150);
        sendMouse(&list, QEvent::MouseButtonRelease, at);
        EXPECT_EQ(list.topIndex(), 1);
    }
    EXPECT_EQ(mouseDowns, 2);
}

// ---- Selection -----------------------------------------------------------------------

TEST_F(TranspListTest, AClickSelectsTheDrawnLineUnderIt)
{
    fill(20, 5);
    list.scrollDown(false);
    click(&list, rowPoint(2));
    EXPECT_EQ(list.itemIndex(), 3);
    EXPECT_EQ(clicks, std::vector<int>{3});
    EXPECT_EQ(mouseDowns, 1);

    // The extra row drawn below the whole rows can be hit...
    click(&list, rowPoint(5));
    EXPECT_EQ(list.itemIndex(), 6);
    // ...the band below it cannot.
    click(&list, {20, 6 * list.rowHeight() + 3});
    EXPECT_EQ(list.itemIndex(), 6);
}

TEST_F(TranspListTest, AClickBelowTheLastLineKeepsTheSelection)
{
    fill(3, 5);
    click(&list, rowPoint(1));
    click(&list, rowPoint(4));
    EXPECT_EQ(list.itemIndex(), 1);
}

TEST_F(TranspListTest, AnEmptyListOnlyPassesPressesOn)
{
    // Never filled, so no lines exist. Both the arrow press and the row click still reach
    // onMouseDown, giving two calls.
    list.resize(160, 100);
    sendMouse(&list, QEvent::MouseButtonPress, QPoint(list.width() - 5, list.height() - 10));
    sendMouse(&list, QEvent::MouseButtonRelease, QPoint(list.width() - 5, list.height() - 10));
    click(&list, rowPoint(0));
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(mouseDowns, 2);
}

TEST_F(TranspListTest, KeysMoveTheSelectionAndClick)
{
    fill(8, 3);
    // Key moves with nothing selected neither select nor click.
    list.scrollUp(true); // nothing selected
    list.scrollDown(true);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_TRUE(clicks.empty());

    list.setItemIndex(2);
    list.scrollDown(true);
    EXPECT_EQ(list.itemIndex(), 3);
    EXPECT_EQ(list.topIndex(), 0); // line 3 is the extra row
    list.scrollDown(true);
    EXPECT_EQ(list.itemIndex(), 4);
    EXPECT_EQ(list.topIndex(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{3, 4}));

    list.setItemIndex(7);
    clicks.clear();
    list.scrollDown(true); // last line selected
    EXPECT_EQ(list.itemIndex(), 7);
    EXPECT_TRUE(clicks.empty());

    list.setItemIndex(1);
    list.scrollUp(true);
    EXPECT_EQ(list.itemIndex(), 0);
    EXPECT_EQ(list.topIndex(), 0);
    list.scrollUp(true);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(TranspListTest, ASortedListKeepsOneOfEachLineInOrder)
{
    list.setSorted(true);
    // Returns the insertion index, ordered without regard to case. "PEAR" matches the existing
    // "pear" and returns its index 2 without adding a line.
    EXPECT_EQ(list.addItem(QStringLiteral("pear")), 0);
    EXPECT_EQ(list.addItem(QStringLiteral("Apple")), 0);
    EXPECT_EQ(list.addItem(QStringLiteral("cherry")), 1);
    EXPECT_EQ(list.addItem(QStringLiteral("PEAR")), 2);
    EXPECT_EQ(list.items(), (QStringList{"Apple", "cherry", "pear"}));

    list.setItemIndex(1);
    // Clearing also drops the selection to -1.
    list.clearItems();
    EXPECT_TRUE(list.items().isEmpty());
    EXPECT_EQ(list.itemIndex(), -1);
}

TEST_F(TranspListTest, TheArrowStripShowsScrollCursors)
{
    fill(20, 5);
    sendMouse(&list, QEvent::MouseMove, upArrow());
    // Cursors are compared by their pixmaps' images.
    EXPECT_EQ(list.cursor().pixmap().toImage(), TTranspList::scrollUpCursor().pixmap().toImage());
    sendMouse(&list, QEvent::MouseMove, downArrow());
    EXPECT_EQ(list.cursor().pixmap().toImage(), TTranspList::scrollDownCursor().pixmap().toImage());
    sendMouse(&list, QEvent::MouseMove, rowPoint(1));
    EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
}

// ---- Pixels -------------------------------------------------------------------

const QColor backdrop(30, 60, 120);

QImage render(QWidget &widget, const QRegion &area = QRegion())
{
    // Filled with the backdrop first, so pixels the list leaves unpainted show that colour. An
    // empty area renders the whole widget.
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(backdrop);
    widget.render(&image, QPoint(), area, QWidget::DrawChildren);
    return image;
}

// Counts pixels of the colour inside area, with both edges included.
int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += image.pixelColor(x, y) == color;
    return found;
}

// Leftmost and rightmost columns holding a colour within rows.
std::pair<int, int> columnsOf(const QImage &image, int top, int bottom, const QColor &color)
{
    // If the colour is absent, left stays at the width and right at -1.
    int left = image.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return {left, right};
}

TEST_F(TranspListTest, RendersLinesSelectionAndArrowsOverTheBackground)
{
    fill(12, 5);
    list.setTransparent(true);
    list.setFontColor(clWhite);
    list.setItemIndex(1);
    const int rh = list.rowHeight();
    const QColor white(Qt::white), yellow(Qt::yellow);

    QImage image = render(list);
    image.save(TestSupport::outputDir() + QStringLiteral("/transplist.png"));
    // Row 0 is drawn white. Row 1, the selected line, is drawn yellow.
    EXPECT_GT(countColor(image, QRect(0, 2, 100, rh), white), 0);
    EXPECT_EQ(countColor(image, QRect(0, 2, 100, rh), yellow), 0);
    EXPECT_GT(countColor(image, QRect(0, rh + 2, 100, rh), yellow), 0);
    EXPECT_EQ(image.pixelColor(list.width() - 1, list.height() / 2), backdrop); // transparent
    EXPECT_EQ(image.pixelColor(list.width() - 8, list.height() - 3), yellow);   // down arrow tip
    // At the top, only the down arrow is drawn.
    EXPECT_EQ(countColor(image, QRect(list.width() - 15, 0, 15, 32), yellow), 0); // no up arrow

    // Ten steps clamp at 12-1-5 = 6, and now only the up arrow shows.
    for (int i = 0; i < 10; ++i)
        list.scrollDown(false);
    image = render(list);
    EXPECT_GT(countColor(image, QRect(list.width() - 15, 0, 15, 32), yellow), 0);
    EXPECT_EQ(countColor(image, QRect(list.width() - 15, list.height() - 32, 15, 32), yellow), 0);

    list.setTransparent(false);
    list.setColor(clGreen);
    // Opaque, the background is filled with clGreen, which is RGB 0,128,0.
    EXPECT_EQ(render(list).pixelColor(list.width() - 1, list.height() / 2), QColor(0, 128, 0));
}

// A line of a name read from a file draws at most its bounded part, the
// name's beginning and end; the list keeps the whole name.
TEST_F(TranspListTest, ALongLineDrawsItsBoundedPart)
{
    const QString name = QStringLiteral("Gra ") + QString(200000, u'x') + QStringLiteral(" koniec");
    fill(3, 3);
    list.setItems({QStringLiteral("Krótka"), name});
    // The short line is drawn whole and the long one only through boundedForDisplay, while the
    // items keep the full text.
    const QString drawn = TestSupport::textsDrawnBy(list).join(QString());
    EXPECT_EQ(drawn, QStringLiteral("Krótka") + boundedForDisplay(name));
    EXPECT_EQ(list.items().at(1), name);
}

TEST_F(TranspListTest, AlignmentFollowsTheControlNotThePaintedArea)
{
    fill(3, 5);
    list.setTransparent(true);
    list.setFontColor(clWhite);
    const QColor white(Qt::white);
    const int rowTop = 2, rowBottom = 2 + list.rowHeight();

    list.setAlignment(TTranspList::taRightJustify);
    const auto [left, right] = columnsOf(render(list), rowTop, rowBottom, white);
    // Right-justified text ends within 6 pixels of the right edge and starts past the middle.
    EXPECT_GE(right, list.width() - 6);
    EXPECT_GT(left, list.width() / 2);
    // Repainting only the left part draws nothing there.
    const QImage part = render(list, QRegion(0, 0, 60, list.height()));
    EXPECT_EQ(countColor(part, QRect(0, 0, 60, list.height()), white), 0);

    list.setAlignment(TTranspList::taCenter);
    const auto [cleft, cright] = columnsOf(render(list), rowTop, rowBottom, white);
    // Centred text has the midpoint of its white columns within 2 pixels of the control's centre.
    EXPECT_NEAR((cleft + cright) / 2.0, list.width() / 2.0, 2.0);
}

} // namespace
