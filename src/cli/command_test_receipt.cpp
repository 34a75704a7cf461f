// tessel test-receipt sale|reclamation: the test page's one-line receipts,
// paid in full, with the page's defaults.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "errors/error_codes.h"
#include "records/ecr_model.h"
#include "records/test_receipt.h"

namespace tessel::cli {

namespace {

// The position is the pay type sent: cash 0, card 1, cheque 2, virman 3.
const std::array<std::string, kTestPayTypes> kPayTypes = {"cash", "card", "cheque", "virman"};

// Sale and reclamation each get their own instance, and its fields' starting values are the
// defaults shown in help.
struct TestReceiptArguments {
    TTestReceipt receipt;
    std::string payment = "cash";
    std::optional<std::string> password;  // the model's default when not given
};

// By TTestStep and TMissingEntry, in their order.
const char* const kStepNames[] = {"",
                                  "reading the article",
                                  "opening the receipt",
                                  "the sale line",
                                  "reading the amounts",
                                  "the payment",
                                  "closing the receipt"};
// Indexed by TMissingEntry; entry 0 stands for none, which returns earlier and is never printed.
const char* const kMissingTexts[] = {"", "Enter IOSA number (--iosa)", "Enter PLU number (--plu)",
                                     "Enter Receipt number (--receipt)"};

// a is a copy, so setting payType and the password leaves the parsed arguments as they were.
ExitStatus runTestReceipt(Context& context, TestReceiptArguments a, bool reclamation) {
    TTestReceipt& r = a.receipt;
    // payType is the payment's index in kPayTypes: "cheque" gives 2.
    r.payType = static_cast<int>(std::find(kPayTypes.begin(), kPayTypes.end(), a.payment) -
                                 kPayTypes.begin());
    // Missing numbers are refused before connecting.
    if (const TMissingEntry missing = missingEntry(r, reclamation);
        missing != TMissingEntry::none) {
        context.err << usageErrorLine(kMissingTexts[static_cast<int>(missing)]) << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // Resolved only after connecting, because the default password depends on the connected model.
    r.operatorPassword =
        a.password.value_or(defaultTestOperatorPassword(connectedEcrModel(session.device())));
    const TTestReceiptRun run =
        reclamation ? testReclamation(session.device(), r) : testSale(session.device(), r);
    // The amounts could not be read although the outcome has no error, so the failure is reported
    // here as a general error, on stdout too with --json, and the open receipt is named.
    if (run.failedAt == TTestStep::amounts && run.outcome.succeeded()) {
        const std::string message = "the receipt's amounts could not be read";
        const std::string detail = "the receipt stays open";
        context.err << errorLine(err::kGeneralError, message, detail) << '\n';
        if (context.options.json)
            context.out << failureJson(err::kGeneralError, message, detail) << '\n';
        return ExitStatus::deviceError;
    }
    // On any other failure the step it stopped at is named on stderr, and finishWith then reports
    // the outcome itself.
    if (!run.done())
        context.err << "Failed at " << kStepNames[static_cast<int>(run.failedAt)] << ".\n";
    return finishWith(context, run.outcome,
                      std::string(reclamation ? "reclamation" : "sale") + " receipt paid " +
                          run.paid + " (" + a.payment + ") and closed",
                      {{"paid", run.paid}, {"payment", a.payment}});
}

// Shared by sale and reclamation; capture_default_str shows each field's current value as its help
// default.
void addReceiptOptions(CLI::App& sub, TestReceiptArguments& a) {
    sub.add_option("--plu", a.receipt.plu, "The article sold")->capture_default_str();
    sub.add_option("--percent", a.receipt.percentage,
                   "Surcharge above 0, discount below 0, in percent")
        ->capture_default_str();
    // IsMember limits --payment to the four names, so the find in runTestReceipt finds it.
    sub.add_option("--payment", a.payment, "How it is paid")
        ->check(CLI::IsMember(std::vector<std::string>(kPayTypes.begin(), kPayTypes.end())))
        ->capture_default_str();
    sub.add_option("--iosa", a.receipt.iosa, "IOSA number")->capture_default_str();
    sub.add_option("--operator", a.receipt.operatorNumber, "Operator number")
        ->capture_default_str();
    // No default is captured: when it is left empty, the model's own password is filled in after
    // connecting.
    sub.add_option("--password", a.password,
                   "Operator password (the model's factory one: 1, or 0001 on the QN-12)");
}

}  // namespace

// Separate argument objects keep the options given to sale apart from those given to reclamation.
void addTestReceiptCommand(CLI::App& app, CommandRun& selected) {
    auto sale = std::make_shared<TestReceiptArguments>();
    auto reclamation = std::make_shared<TestReceiptArguments>();
    auto* test = app.add_subcommand("test-receipt", "Issue a one-line test receipt, paid in full");
    test->require_subcommand(1);
    test->footer("Example: tessel --connect tcp:127.0.0.1:3999 test-receipt sale --percent -5");

    auto* saleCommand = test->add_subcommand("sale", "A fiscal sale receipt");
    addReceiptOptions(*saleCommand, *sale);
    // Only a sale takes a price; a reclamation is at the article's own price.
    saleCommand->add_option("--price", sale->receipt.price, "Price of the one piece sold")
        ->capture_default_str();
    saleCommand->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 test-receipt sale --plu 1 --price 2.50 "
        "--percent -5 --payment card");
    saleCommand->callback([&selected, sale] {
        selected = [sale](Context& context) { return runTestReceipt(context, *sale, false); };
    });

    auto* reclamationCommand =
        test->add_subcommand("reclamation", "A reclamation receipt at the article's price");
    addReceiptOptions(*reclamationCommand, *reclamation);
    // Only a reclamation names the receipt it reclaims.
    reclamationCommand
        ->add_option("--receipt", reclamation->receipt.receiptNumber,
                     "Number of the receipt reclaimed")
        ->capture_default_str();
    reclamationCommand->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 test-receipt reclamation --receipt 12");
    reclamationCommand->callback([&selected, reclamation] {
        selected = [reclamation](Context& context) {
            return runTestReceipt(context, *reclamation, true);
        };
    });
}

}  // namespace tessel::cli
