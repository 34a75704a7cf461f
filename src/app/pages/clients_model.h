#pragma once

#include "app/pages/record_model.h"
#include "records/client.h"

namespace tessel {

// fdmt_ClientInfo: the clients behind the Clients grid, Number, Client,
// Buyer TIN and Buyer VAT. Edits go through the fields' own conversion.
class TClientsModel : public TRecordModel<ClientInfo> {
    Q_OBJECT
public:
    using TRecordModel::TRecordModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static ClientField fieldOf(int column) { return static_cast<ClientField>(column); }
};

}  // namespace tessel
