/*
 * A Qt item delegate that edits a cell with a combo box holding a fixed list of texts, reading and
 * writing the cell's EditRole text.
 */
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QStyledItemDelegate>

namespace tessel {

// A grid column whose cells offer a fixed list of choices ("Yes", "No").
class TChoiceDelegate : public QStyledItemDelegate {
public:
    TChoiceDelegate(QStringList choices, QObject* parent)
        : QStyledItemDelegate(parent), fChoices(std::move(choices)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItems(fChoices);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The cast relies on the editor coming from createEditor. A cell text that matches no
        // choice leaves the box on its first item.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The model's setData decides whether the chosen text is accepted.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList fChoices;
};

}  // namespace tessel
