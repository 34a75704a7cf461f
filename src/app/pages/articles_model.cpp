/*
 * Holds the Items grid's articles in a vector and shows them as a Qt table, with one row per
 * article and one column per ArticleField in enum order. Text columns read through
 * articleFieldText and write through setArticleField. Boolean columns show and take a check state
 * instead of text. Each method that changes rows wraps the vector change in the matching begin/end
 * model call, so attached views stay in step.
 */
#include "app/pages/articles_model.h"

#include <algorithm>

namespace tessel {

TArticlesModel::TArticlesModel(QObject* parent) : QAbstractTableModel(parent) {}

int TArticlesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fRows.size());
}

int TArticlesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kArticleFieldCount;
}

QVariant TArticlesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Article& article = fRows[static_cast<std::size_t>(index.row())];
    const ArticleField field = fieldOf(index.column());
    // A Boolean column has no text, and its check state is read from SingleSale.
    const bool isBoolean = articleFieldInfo(field).kind == FieldKind::Boolean;
    if (isBoolean && role == Qt::CheckStateRole)
        return article.SingleSale ? Qt::Checked : Qt::Unchecked;
    if (isBoolean || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(articleFieldText(article, field));
}

QVariant TArticlesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return tr(articleFieldInfo(fieldOf(section)).label);
}

Qt::ItemFlags TArticlesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (articleFieldInfo(fieldOf(index.column())).kind == FieldKind::Boolean)
        return base | Qt::ItemIsUserCheckable;
    return base | Qt::ItemIsEditable;
}

bool TArticlesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    Article& article = fRows[static_cast<std::size_t>(index.row())];
    const ArticleField field = fieldOf(index.column());
    if (articleFieldInfo(field).kind == FieldKind::Boolean) {
        if (role != Qt::CheckStateRole) return false;
        // Any check state other than Checked, PartiallyChecked included, clears SingleSale.
        article.SingleSale = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole ||
               setArticleField(article, field, value.toString().toStdString())) {
        // A true result from setArticleField counts as a refusal, so the cell keeps its value and
        // no change is signalled.
        return false;
    }
    // DisplayRole is added so a view also refreshes the shown text after an edit or a check.
    emit dataChanged(index, index, {role, Qt::DisplayRole});
    return true;
}

void TArticlesModel::setRows(std::vector<Article> rows) {
    beginResetModel();
    fRows = std::move(rows);
    endResetModel();
}

void TArticlesModel::appendRows(std::vector<Article> rows) {
    // An empty batch returns early, because otherwise the announced range would be first..first-1.
    // With 3 rows and 2 appended, rows 3..4 are announced.
    if (rows.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    fRows.insert(fRows.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    endInsertRows();
}

void TArticlesModel::append(Article article) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    fRows.push_back(std::move(article));
    endInsertRows();
}

void TArticlesModel::removeRow(int row) {
    beginRemoveRows({}, row, row);
    fRows.erase(fRows.begin() + row);
    endRemoveRows();
}

void TArticlesModel::removePluRange(int from, int to) {
    const auto outside = [from, to](const Article& a) { return a.PLU < from || a.PLU > to; };
    // When no PLU lies in from..to (both ends included), the model is left as it is and not reset.
    // Otherwise the kept rows replace all rows through one reset.
    if (std::all_of(fRows.begin(), fRows.end(), outside)) return;
    std::vector<Article> kept;
    std::copy_if(fRows.begin(), fRows.end(), std::back_inserter(kept), outside);
    setRows(std::move(kept));
}

int TArticlesModel::rowOfPlu(int plu, int from) const {
    // A negative start is taken as 0, and a start past the end finds nothing and gives -1.
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < fRows.size(); ++i)
        if (fRows[i].PLU == plu) return static_cast<int>(i);
    return -1;
}

}  // namespace tessel
