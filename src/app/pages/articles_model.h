#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "records/article.h"

namespace tessel {

// fdmt_Articles: the articles behind the Items grid, in the order they were
// added, one column per field in the grid's order. Edits go through the
// fields' own conversion, so a value outside a field's limits is refused.
class TArticlesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TArticlesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const std::vector<Article>& rows() const { return fRows; }
    static ArticleField fieldOf(int column) { return static_cast<ArticleField>(column); }

    void setRows(std::vector<Article> rows);
    void appendRows(std::vector<Article> rows);
    void append(Article article);
    // A new row with the defaults at the end.
    void appendDefault() { append(Article{}); }
    void removeRow(int row);
    // Every row whose PLU lies in from..to.
    void removePluRange(int from, int to);
    // The first row with this PLU, from `from` on; -1 when there is none.
    int rowOfPlu(int plu, int from = 0) const;
    void clear() { setRows({}); }

private:
    std::vector<Article> fRows;
};

}  // namespace tessel
