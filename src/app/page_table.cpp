/*
 * Lists every page of the main window's stack, in stack order, with its object name and a factory
 * that builds it against the shell. The window calls the factories once, in buildPages, and checks
 * that each row's index matches its position. Rows without their own page yet use a placeholder
 * page with a title and an access mode.
 */
#include "app/page_table.h"

#include <QCoreApplication>

#include "app/pages/backup_page.h"
#include "app/pages/cash_page.h"
#include "app/pages/cliche_page.h"
#include "app/pages/clients_page.h"
#include "app/pages/communication_page.h"
#include "app/pages/connect_page.h"
#include "app/pages/corrections_page.h"
#include "app/pages/custom_page.h"
#include "app/pages/ejournal_page.h"
#include "app/pages/fiscalization_page.h"
#include "app/pages/items_page.h"
#include "app/pages/keys_page.h"
#include "app/pages/operators_page.h"
#include "app/pages/params_page.h"
#include "app/pages/placeholder_page.h"
#include "app/pages/stock_groups_page.h"
#include "app/pages/test_page.h"

namespace tessel {

namespace {

using TAccess = TPage::TAccess;

// A page whose content comes with its own module later: its title, and
// whether it needs the register.
std::function<TPage*(TShell&)> placeholder(const char* title, TAccess access = TAccess::Always) {
    // The title pointer is kept, so it must outlive the page; the literals passed here do.
    return [title, access](TShell& shell) {
        // The title is translated in the main window's context, the same one its tr() calls use.
        return new TPlaceholderPage(shell, QCoreApplication::translate("tessel::TfmMainSRB", title),
                                    access);
    };
}

}  // namespace

std::vector<TPageRow> pageTable() {
    // The rows must follow the pg values: buildPages throws when a row's index differs from its
    // position.
    return {
        {pgInit, "jvpg_Sub__Root_01_Init", placeholder("")},
        {pgItems, "jvpg_Sub__Root_03_Items", [](TShell& s) { return new TItemsPage(s); }},
        {pgOther, "jvpg_Sub__Root_04_Other", placeholder("")},
        {pgClishe, "jvpg_Sub_01_Clishe", [](TShell& s) { return new TClichePage(s); }},
        {pgParams, "jvpg_Sub_03_Params", [](TShell& s) { return new TParamsPage(s); }},
        {pgFiscalization, "jvpg_Sub_06_Fiscalization",
         [](TShell& s) { return new TFiscalizationPage(s); }},
        {pgKLEN, "jvpg_Sub_11_KLEN", [](TShell& s) { return new TEJournalPage(s); }},
        {pgOperators, "jvpg_Sub_15_Operators", [](TShell& s) { return new TOperatorsPage(s); }},
        {pgKeys, "jvpg_Sub_16_Keys", [](TShell& s) { return new TKeysPage(s); }},
        {pgCorrections, "jvpg_Sub_17_Corrections",
         [](TShell& s) { return new TCorrectionsPage(s); }},
        {pgCashINOUT, "jvpg_Sub_19_CashINOUT", [](TShell& s) { return new TCashPage(s); }},
        {pgTest, "jvpg_Sub_21_Test", [](TShell& s) { return new TTestPage(s); }},
        {pgCommunication, "jvpg_Sub_24_Communication",
         [](TShell& s) { return new TCommunicationPage(s); }},
        {pgStockGrp, "jvpg_Sub_22_StockGrp", [](TShell& s) { return new TStockGroupsPage(s); }},
        {pgNone, "jvpg_None", placeholder("")},
        {pgClients, "jvpg_Sub_27_Clients", [](TShell& s) { return new TClientsPage(s); }},
        {pgConnect, "jvpg_Connect", [](TShell& shell) { return new TConnectPage(shell); }},
        {pgCustom, "jvpg_Sub__Root_06_Custom", [](TShell& s) { return new TCustomPage(s); }},
        {pgBackup, "jvpg_Sub_28_Backup", [](TShell& s) { return new TBackupPage(s); }},
    };
}

}  // namespace tessel
