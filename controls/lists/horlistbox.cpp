/*
 * Keeps a horizontal scroll range for the plain and check-box list widgets, sized to the widest
 * line added through their own addItem. Each addItem measures the text as the line shows it,
 * through the bounded display form, and widens the shared extent. Whenever the extent grows, or Qt
 * lays the view out again, applyExtent sets the bar's policy, range and page step from it.
 * clearItems resets the extent before removing the items. The check list also holds a flag while
 * it changes items itself, so that its itemChanged handler reports only the user's ticks.
 */
#include "lists/horlistbox.h"

#include "lists/boundedlines.h"

#include <displaytext.h>

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {

// Cap on any measured width: the largest quint16, 65535 pixels.
constexpr int kMaxWidth = std::numeric_limits<quint16>::max();
// Room a check-list line needs for its box, at least the 15 pixels the lists
// were always given.
constexpr int kCheckRoom = 15;

// Measures the bounded text, not the whole one, so a very long name costs no more than its shown
// part. One average character is added as margin.
int itemTextWidth(const QWidget *list, const QString &text)
{
    const QFontMetrics metrics(list->font());
    return std::min(metrics.horizontalAdvance(Platform::boundedForDisplay(text)) + metrics.averageCharWidth(),
                    kMaxWidth);
}

} // namespace

void THorizontalExtent::applyExtent(QAbstractScrollArea *list)
{
    if (m_applyingExtent)
        return;
    // Set before the policy change, which can lay the view out again and re-enter this method
    // through updateGeometries.
    m_applyingExtent = true;
    // The view's own layout knows nothing of the extent and would hide the
    // bar again; the bar is shown by the extent alone.
    const int view = list->viewport()->width();
    // Example: widest 500 and viewport 300 turn the bar on. After that, the range is 0 to 200 and
    // the page step is 300.
    const auto policy = m_widest > view ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (list->horizontalScrollBarPolicy() != policy)
        list->setHorizontalScrollBarPolicy(policy);
    // The viewport width is read again here because changing the policy can change it. A list
    // narrower than the viewport gets the range 0 to 0.
    list->horizontalScrollBar()->setRange(0, std::max(0, m_widest - list->viewport()->width()));
    list->horizontalScrollBar()->setPageStep(list->viewport()->width());
    m_applyingExtent = false;
}
bool THorizontalExtent::widen(int width)
{
    // Equal or narrower widths leave the extent alone, so callers relayout only on real growth.
    if (width <= m_widest)
        return false;
    m_widest = width;
    return true;
}

// --- THListBox ---

THListBox::THListBox(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new BoundedTextDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Per-pixel scrolling makes the bar's value a pixel offset, the same unit as the extent.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Keeps the last positions for hScrollPos and vScrollPos before notifying.
        m_hPos = value;
        if (OnHScroll)
            OnHScroll(this);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_vPos = value;
        if (OnVScroll)
            OnVScroll(this);
    });
}

int THListBox::textWidth(const QString &text) const
{
    return itemTextWidth(this, text);
}

int THListBox::addItem(const QString &text)
{
    // The extent is widened before the item is added.
    if (widen(textWidth(text)))
        applyExtent(this);
    QListWidget::addItem(text);
    return count() - 1;
}

void THListBox::clearItems()
{
    // With the extent at zero, applyExtent hides the bar and empties its range before the items
    // go.
    resetExtent();
    applyExtent(this);
    horizontalScrollBar()->setValue(0);
    clear();
}

void THListBox::updateGeometries()
{
    QListWidget::updateGeometries();
    // Qt's own geometry pass sets the scroll bar from the items alone, so the extent is put back
    // after it.
    applyExtent(this);
}

// --- THCheckListBox ---

THCheckListBox::THCheckListBox(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new BoundedTextDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Any change to an item emits itemChanged, including checks, colours and flags set in code.
    // The m_settingCheck flag holds back those that this class makes.
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!m_settingCheck && OnClickCheck)
            OnClickCheck(this);
    });
}

int THCheckListBox::textWidth(const QString &text) const
{
    return itemTextWidth(this, text);
}

int THCheckListBox::addItem(const QString &text)
{
    // The box's own width in this style, when that is more than the usual room.
    const int room = std::max(kCheckRoom, style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    // Example: an indicator of 13 pixels gives room max(15, 19) = 19, so a 200-pixel text widens
    // the extent to 219.
    if (widen(std::min(textWidth(text) + room, kMaxWidth)))
        applyExtent(this);
    auto *item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Guarded so that setting the first check state is not reported as a user click.
    m_settingCheck = true;
    item->setCheckState(Qt::Unchecked);
    QListWidget::addItem(item);
    m_settingCheck = false;
    return count() - 1;
}

void THCheckListBox::clearItems()
{
    resetExtent();
    applyExtent(this);
    horizontalScrollBar()->setValue(0);
    clear();
}

bool THCheckListBox::checked(int index) const
{
    const QListWidgetItem *line = item(index);
    return line && line->checkState() == Qt::Checked;
}

void THCheckListBox::setChecked(int index, bool value)
{
    QListWidgetItem *line = item(index);
    if (!line)
        return;
    m_settingCheck = true;
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    line->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    m_settingCheck = false;
}

void THCheckListBox::setItemColor(int index, Platform::TColor color)
{
    QListWidgetItem *line = item(index);
    if (!line)
        return;
    // A colour change also emits itemChanged, so it is guarded like a check change.
    m_settingCheck = true;
    if (color == Platform::clDefault)
        line->setData(Qt::ForegroundRole, QVariant());
    else
        line->setForeground(Platform::toQColor(color));
    m_settingCheck = false;
}

QColor THCheckListBox::itemColor(int index) const
{
    const QListWidgetItem *line = item(index);
    if (!line)
        return QColor();
    const QVariant own = line->data(Qt::ForegroundRole);
    // A line without its own foreground reports the palette's text colour, matching what
    // setItemColor(clDefault) clears.
    return own.isValid() ? line->foreground().color() : palette().color(QPalette::Text);
}

void THCheckListBox::updateGeometries()
{
    QListWidget::updateGeometries();
    applyExtent(this);
}
