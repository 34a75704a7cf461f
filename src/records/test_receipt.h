#pragma once

// The test page's work: a test article programmed and read with the page's
// own field order, and a one-line sale or reclamation receipt paid in full.

#include <optional>
#include <string>
#include <string_view>

#include "records/command_outcome.h"
#include "records/ecr_model.h"

namespace tessel {

class TFiscalDevice;

// The tax groups "A", "E", "J", "K", "M" are sent as 1 to 5.
inline constexpr int kTestTaxGroups = 5;
// The payment types by number: cash, card, cheque, virman.
inline constexpr int kTestPayTypes = 4;
inline constexpr const char* kDefaultTestIosa = "1234567890123456";

// Operator 1's factory password on the model: four digits on the QN-12,
// one digit on the others.
std::string defaultTestOperatorPassword(EcrModel ecrModel);

struct TTestArticle {
    std::string plu = "1";
    int taxGroup = 1;  // 1 to kTestTaxGroups
    std::string price = "1";
    std::string name = "Test item";
};

// Command 107 "R", the PLU trimmed.
ParamText testArticleReadText(std::string_view plu);
// Command 107 "P": PLU, tax group, "1", "1", "1", the price with two
// decimals, an empty field, quantity "1.000", four "0" and the name. Throws
// std::invalid_argument, naming the price, when it is not a price.
ParamText testArticleProgramText(const TTestArticle& article);

CommandOutcome programTestArticle(TFiscalDevice& device, const TTestArticle& article);

struct TTestArticleRead {
    CommandOutcome outcome;
    // On success: tax group from answer field 2, price field 6, name field 14.
    std::optional<TTestArticle> article;
};
// An answer whose tax group is not a number is a failure whose
// outcome.unreadable names kTestArticleTaxGroup.
inline constexpr const char* kTestArticleTaxGroup = "TaxGroup";
TTestArticleRead readTestArticle(TFiscalDevice& device, std::string_view plu);

// Command 58: PLU, "1.000", price, then "0" and "0.00" for a percentage of
// 0, "1" and the percentage when it is above 0, "2" and the percentage with
// its minus sign below 0. A percentage that is not a number counts as 0.
ParamText saleLineText(std::string_view plu, std::string_view price, std::string_view percentage);

// What is left to pay by the answer of command 76: field 6 less field 7, in
// the shortest decimal form; nothing when either is not an amount.
std::optional<std::string> amountDue(std::string_view answer);

struct TTestReceipt {
    std::string plu = "1";
    std::string price = "1";  // the sale's price as typed; a reclamation reads its own
    std::string percentage = "1";
    int payType = 0;  // 0 to kTestPayTypes - 1
    std::string iosa = kDefaultTestIosa;
    std::string receiptNumber = "1";  // the reclaimed receipt
    std::string operatorNumber = "1";
    std::string operatorPassword = "1";
};

// The first empty entry a receipt cannot go without, in the order the
// page asks for them.
enum class TMissingEntry { none, iosa, plu, receiptNumber };
TMissingEntry missingEntry(const TTestReceipt& receipt, bool reclamation);

enum class TTestStep { none, readArticle, open, saleLine, amounts, payment, close };

struct TTestReceiptRun {
    TMissingEntry missing = TMissingEntry::none;  // nothing was sent
    TTestStep failedAt = TTestStep::none;
    // The command that failed, else the last one. When the amounts could
    // not be read it is the amounts' own, successful command.
    CommandOutcome outcome;
    std::string paid;  // the amount the payment carried
    int commands = 0;

    bool done() const { return missing == TMissingEntry::none && failedAt == TTestStep::none; }
};

// Reads the article, opens a sale receipt (48), sells one piece at the
// typed price, pays what is due and closes; the first failure ends it,
// leaving an opened receipt open.
TTestReceiptRun testSale(TFiscalDevice& device, const TTestReceipt& receipt);
// The same with a reclamation receipt (43) at the article's price.
TTestReceiptRun testReclamation(TFiscalDevice& device, const TTestReceipt& receipt);

}  // namespace tessel
