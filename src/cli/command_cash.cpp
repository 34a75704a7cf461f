// tessel cash in|out AMOUNT: cash put into or taken out of the drawer, and
// the three sums the register answers with.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "records/cash_in_out.h"

namespace tessel::cli {

namespace {

ExitStatus runCash(Context& context, TCashDirection direction, const std::string& amount) {
    // The amount is checked by the rule for its direction before connecting, so a refused amount
    // never reaches the register.
    if (const auto refusal = amountRefusal(amount, cashAmountRule(direction))) {
        context.err << usageErrorLine(*refusal) << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    const TCashResult result = cashInOut(session.device(), direction, amount);
    // When the register returned no sums, default-constructed amounts fill the three lines and the
    // three JSON fields.
    const TCashAmounts sums = result.amounts.value_or(TCashAmounts{});
    return finishWith(
        context, result.outcome,
        "cash in safe: " + sums.inSafe + "\nsum of input operations: " + sums.cashIn +
            "\nsum of output operations: " + sums.cashOut,
        {{"cashInSafe", sums.inSafe}, {"cashIn", sums.cashIn}, {"cashOut", sums.cashOut}});
}

void addDirection(CLI::App& cash, CommandRun& selected, const char* name, const char* help,
                  TCashDirection direction) {
    // Each direction owns its own amount text, which the parse fills and the stored run reads
    // later.
    auto amount = std::make_shared<std::string>();
    auto* sub = cash.add_subcommand(name, help);
    sub->add_option("AMOUNT", *amount, "Above 0; rounded to two decimals")->required();
    sub->footer(std::string("Example: tessel --connect tcp:127.0.0.1:3999 cash ") + name +
                " 12.50");
    sub->callback([&selected, amount, direction] {
        selected = [amount, direction](Context& context) {
            return runCash(context, direction, *amount);
        };
    });
}

}  // namespace

void addCashCommand(CLI::App& app, CommandRun& selected) {
    auto* cash = app.add_subcommand("cash", "Put cash into the drawer or take it out");
    // Exactly one of in or out must follow cash.
    cash->require_subcommand(1);
    cash->footer("Example: tessel --connect tcp:127.0.0.1:3999 cash in 12.50");
    addDirection(*cash, selected, "in", "Put cash into the drawer", TCashDirection::in);
    addDirection(*cash, selected, "out", "Take cash out of the drawer", TCashDirection::out);
}

}  // namespace tessel::cli
