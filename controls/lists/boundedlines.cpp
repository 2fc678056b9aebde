#include "lists/boundedlines.h"

#include <displaytext.h>

#include <QComboBox>
#include <QIdentityProxyModel>
#include <QStandardItemModel>

namespace {

// The lines as the list shows them; every other role (the edit's text
// among them) as they are.
class BoundedDisplayModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || value.typeId() != QMetaType::QString)
            return value;
        return Platform::boundedForDisplay(value.toString());
    }

    // Role by role: the standard item model takes a whole map of roles as
    // it stands, and then loses a text given as the edit role.
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override
    {
        bool ok = true;
        for (auto role = roles.cbegin(); role != roles.cend(); ++role)
            ok = setData(index, role.value(), role.key()) && ok;
        return ok;
    }
};

} // namespace

void BoundedTextDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = Platform::boundedForDisplay(option->text);
}

void showBoundedLines(QComboBox &combo, int minimumContentsLength)
{
    auto *lines = new BoundedDisplayModel(&combo);
    lines->setSourceModel(new QStandardItemModel(0, 1, lines));
    combo.setModel(lines);
    combo.setMinimumContentsLength(minimumContentsLength);
    combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}
