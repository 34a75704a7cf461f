/*
 * A page with a two-column ID/Name table and Read and Save buttons above it. setCommandsEnabled
 * turns both buttons on or off together.
 */
#include "app/pages/stock_groups_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/pages/named_widget.h"

namespace tessel {

TStockGroupsPage::TStockGroupsPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::Always, parent),
      dbgStock(named(new QTableWidget(0, 2), "dbgStock")),
      btnReadStock(named(new QPushButton(tr("Read")), "btnReadStock")),
      btnSaveStock(named(new QPushButton(tr("Save")), "btnSaveStock")) {
    dbgStock->setHorizontalHeaderLabels({tr("ID"), tr("Name")});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReadStock);
    buttons->addWidget(btnSaveStock);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    // Stretch factor 1 gives the table the height the buttons do not use.
    layout->addWidget(dbgStock, 1);
}

// Both buttons follow `Value` together.
void TStockGroupsPage::setCommandsEnabled(bool Value) {
    btnReadStock->setEnabled(Value);
    btnSaveStock->setEnabled(Value);
}

}  // namespace tessel
