#pragma once

#include "app/pages/record_model.h"
#include "records/department_key.h"
#include "records/operator.h"

namespace tessel {

// fdmt_Operators: the operators behind the Operators grid, one column per
// field in the grid's order; the rights show "Yes" or "No". Edits go
// through the fields' own conversion.
class TOperatorsModel : public TRecordModel<Operator> {
    Q_OBJECT
public:
    using TRecordModel::TRecordModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static OperatorField fieldOf(int column) { return static_cast<OperatorField>(column); }
    static QString yes() { return tr("Yes"); }
    static QString no() { return tr("No"); }
};

// fdmt_DKeys: the department keys behind the Keys grid, KeyID then PLU.
class TKeysModel : public TRecordModel<DepartmentKey> {
    Q_OBJECT
public:
    using TRecordModel::TRecordModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

}  // namespace tessel
