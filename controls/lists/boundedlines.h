#pragma once

// Lines of lists, grids and combo boxes that show texts read from files (a
// program's name, a path, an entry of an archive) show at most their
// bounded part (Platform::boundedForDisplay); what the program does with a
// line takes its whole text.

#include <QStyledItemDelegate>

class QComboBox;

// Item views: each item's text as its line shows it.
class BoundedTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// An editable combo box whose list shows bounded lines, while its edit
// takes the whole text of the line chosen. Its width follows
// minimumContentsLength, never its lines: measuring a long text is what
// would take the time. Call it before the box gets its lines.
void showBoundedLines(QComboBox &combo, int minimumContentsLength);
