#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/page_table.h"
#include "app/pages/page.h"

namespace tessel::testing {

// A page that records what the window asks of it, for the tests of the page
// contract.
class TProbePage : public TPage {
public:
    explicit TProbePage(TShell& shell) : TPage(shell) {}

    void readData() override;
    void setCommandsEnabled(bool enabled) override { commandsEnabled.push_back(enabled); }
    void connectionChanged(bool connected) override;
    void modelChanged(EcrModel ecrModel, const TEcrModelLook& look) override;

    TShell& pageShell() { return shell(); }

    std::function<void()> onRead;
    int reads = 0;
    std::vector<bool> commandsEnabled;
    std::vector<bool> connections;
    std::optional<EcrModel> ecrModel;  // none told yet
    int maxProgrammableKeys = -1;
};

// The window's page table with probes at the given indexes.
std::vector<TPageRow> tableWithProbes(std::initializer_list<int> indexes);

}  // namespace tessel::testing
