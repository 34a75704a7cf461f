#pragma once

#include <QtGlobal>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace tessel {

// The pages of the main window's stack, by index, as the navigation tree
// names them.
enum TPageIndex : int {
    pgInit = 0,
    pgItems = 1,
    pgOther = 2,
    pgClishe = 3,
    pgParams = 4,
    pgFiscalization = 5,
    pgKLEN = 6,
    pgOperators = 7,
    pgKeys = 8,
    pgCorrections = 9,
    pgCashINOUT = 10,
    pgTest = 11,
    pgCommunication = 12,
    pgStockGrp = 13,
    pgNone = 14,
    pgClients = 15,
    pgConnect = 16,
    pgCustom = 17,
    pgBackup = 18,
};

inline constexpr int kPageCount = 19;

class TPage;
class TShell;

// One page of the stack: its index, its object name and how it is made.
// Adding a page is its own files and one row in pageTable().
struct TPageRow {
    int index;
    std::string_view name;
    std::function<TPage*(TShell&)> make;
};

// Every page, in index order.
std::vector<TPageRow> pageTable();

// Captions are translated in the window's context.
struct TNodeInfo {
    std::string_view caption;
    int parent;     // node index, -1 for a top-level node
    int startPage;  // the page the node shows until identification redirects it
};

inline constexpr int kNodeCount = 17;

inline constexpr std::array<TNodeInfo, kNodeCount> kNodes{{
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Device setup"), -1, pgClishe},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Date & Logo"), 0, pgClishe},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Communication"), 0, pgCommunication},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Parameters & Format"), 0, pgParams},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Fiscalization"), 0, pgFiscalization},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Items"), -1, pgItems},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "EJournal"), -1, pgKLEN},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Operators"), -1, pgOperators},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Keys"), -1, pgKeys},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Clients"), -1, pgClients},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Custom command"), -1, pgCustom},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Service"), -1, pgCashINOUT},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Cash in/out"), 11, pgCashINOUT},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Discounts and surcharges"), 11, pgCorrections},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Test receipts"), 11, pgTest},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Connect/Disconnect"), -1, pgConnect},
    {QT_TRANSLATE_NOOP("tessel::TfmMainSRB", "Backup and restore"), 0, pgBackup},
}};

// Nodes that identification points elsewhere.
inline constexpr int kNodeDateLogo = 1;
inline constexpr int kNodeItems = 5;
inline constexpr int kNodeKeys = 8;
inline constexpr int kNodeClients = 9;
inline constexpr int kNodeConnect = 15;

}  // namespace tessel
