#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>

namespace tessel {

// A grid delegate whose text editors are shaped before they show (a length
// limit, a validator), so a cell takes only what its field keeps.
class TLineEditDelegate : public QStyledItemDelegate {
public:
    using Shape = std::function<void(QLineEdit&, const QModelIndex&)>;

    TLineEditDelegate(Shape shape, QObject* parent)
        : QStyledItemDelegate(parent), fShape(std::move(shape)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) fShape(*line, index);
        return editor;
    }

private:
    Shape fShape;
};

}  // namespace tessel
