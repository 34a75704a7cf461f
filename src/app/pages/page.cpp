/*
 * Base page holding the shell and its access kind; by default connectionChanged switches each
 * child push button and, for WhenConnected pages, the whole page.
 */
#include "app/pages/page.h"

#include <QPushButton>

namespace tessel {

TPage::TPage(TShell& shell, TAccess access, QWidget* parent)
    : QWidget(parent), fShell(shell), fAccess(access) {}

void TPage::connectionChanged(bool connected) {
    for (QPushButton* button : findChildren<QPushButton*>()) button->setEnabled(connected);
    if (fAccess == TAccess::WhenConnected) setEnabled(connected);
}

}  // namespace tessel
