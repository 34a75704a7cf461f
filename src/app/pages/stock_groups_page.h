#pragma once

#include "app/pages/page.h"

class QPushButton;
class QTableWidget;

namespace tessel {

// The stock-group page: a grid of ID and Name and two buttons, carried by
// the window without a tree node; the grid holds no data and the buttons do
// nothing. Only the button enabling around operations touches it.
class TStockGroupsPage : public TPage {
    Q_OBJECT
public:
    explicit TStockGroupsPage(TShell& shell, QWidget* parent = nullptr);

    QTableWidget* dbgStock;
    QPushButton* btnReadStock;
    QPushButton* btnSaveStock;

    void setCommandsEnabled(bool Value) override;
};

}  // namespace tessel
