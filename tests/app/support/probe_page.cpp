/*
 * Records the window's calls on a probe page, and builds page tables that put probes at chosen
 * indexes.
 */
#include "support/probe_page.h"

#include "records/ecr_model.h"

namespace tessel::testing {

void TProbePage::readData() {
    ++reads;
    if (onRead) onRead();
}

void TProbePage::connectionChanged(bool connected) {
    TPage::connectionChanged(connected);
    connections.push_back(connected);
}

void TProbePage::modelChanged(EcrModel model, const TEcrModelLook& look) {
    ecrModel = model;
    maxProgrammableKeys = look.maxProgrammableKeys;
}

std::vector<TPageRow> tableWithProbes(std::initializer_list<int> indexes) {
    std::vector<TPageRow> rows = pageTable();
    // at throws std::out_of_range for an index beyond the page table instead of writing past its
    // end.
    for (const int index : indexes)
        rows.at(index).make = [](TShell& shell) { return new TProbePage(shell); };
    return rows;
}

}  // namespace tessel::testing
