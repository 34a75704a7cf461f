/*
 * Builds the parameter texts of the test page's commands and runs its article and receipt
 * sequences. testSale and testReclamation check the entries first, then send the article read and
 * the open, and sellAndPay sends the sale line, the amounts query, the payment and the close. Each
 * command goes through step, which records the outcome, counts the command and marks the failing
 * step. The payment carries the amount the amounts answer says is due, so the receipt is paid in
 * full.
 */
#include "records/test_receipt.h"

#include <stdexcept>

#include "link/commands.h"
#include "records/answer_reading.h"
#include "records/ecr_model.h"
#include "records/hundredths.h"
#include "util/answer_field.h"
#include "util/device_text.h"
#include "util/ini_file.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// Ten significant digits of a single price, two of them decimals.
constexpr std::int64_t kMaxTestPrice = 9'999'999'999;

// The entries as a refusal names them.
constexpr const char* kPluCaption = QT_TRANSLATE_NOOP("Records", "PLU");
constexpr const char* kPriceCaption = QT_TRANSLATE_NOOP("Records", "Price");
constexpr const char* kPercentageCaption = QT_TRANSLATE_NOOP("Records", "Discount/Surcharge");
constexpr const char* kOperatorCaption = QT_TRANSLATE_NOOP("Records", "Operator");
constexpr const char* kPasswordCaption = QT_TRANSLATE_NOOP("Records", "Password");
constexpr const char* kIosaCaption = QT_TRANSLATE_NOOP("Records", "IOSA");
constexpr const char* kReceiptCaption = QT_TRANSLATE_NOOP("Records", "Receipt number");
constexpr const char* kPaymentCaption = QT_TRANSLATE_NOOP("Records", "Payment");

// The answer's tab-separated field at `index`, counted as get_AnswerField counts them.
std::string field(const CommandOutcome& outcome, std::uint8_t index) {
    return get_AnswerField(u'\t', index, outcome.answer);
}

// One step of a receipt; false ends the receipt.
bool step(TTestReceiptRun& run, TTestStep name, TFiscalDevice& device, std::uint16_t command,
          const ParamText& parameters) {
    run.outcome = runCommand(device, command, parameters);
    // A text refused before sending is not counted, as no command went out.
    if (!parameters.refused()) ++run.commands;
    if (run.outcome.succeeded()) return true;
    run.failedAt = name;
    return false;
}

// The sale line, the amounts, the payment of what is due and the close.
void sellAndPay(TFiscalDevice& device, const TTestReceipt& receipt, std::string_view price,
                TTestReceiptRun& run) {
    // The checks short-circuit: a failed sale line sends nothing more, and the amounts query goes
    // out only after the line succeeded.
    if (!step(run, TTestStep::saleLine, device, cmd::kSaleLine,
              saleLineText(receipt.plu, price, receipt.percentage)) ||
        !step(run, TTestStep::amounts, device, cmd::kReceiptAmounts, {}))
        return;
    const auto due = amountDue(run.outcome.answer);
    // An unreadable amounts answer ends the receipt at the amounts step, while run.outcome keeps
    // that command's successful result.
    if (!due) {
        run.failedAt = TTestStep::amounts;
        return;
    }
    run.paid = *due;
    // The close is sent only once the payment was accepted; step then sets failedAt from its
    // result.
    if (step(run, TTestStep::payment, device, cmd::kPayment,
             {receipt.payType, FieldText::plain(kPaymentCaption, *due)}))
        step(run, TTestStep::close, device, cmd::kCloseReceipt, {});
}

}  // namespace

std::string defaultTestOperatorPassword(EcrModel ecrModel) {
    return ecrModel == EcrModel::QN12 ? "0001" : "1";
}

ParamText testArticleReadText(std::string_view plu) {
    return {"R", FieldText::plain(kPluCaption, trimBlanks(plu))};
}

ParamText testArticleProgramText(const TTestArticle& a) {
    // The price is rounded half away from zero to hundredths and must lie within 0 to
    // kMaxTestPrice. For example, "12.345" gives 1235 hundredths, which are sent through
    // hundredthsText.
    const std::int64_t price =
        amountOf(a.price, {kPriceCaption, 0, kMaxTestPrice, TRounding::halfAway});
    return {"P",
            FieldText::plain(kPluCaption, trimBlanks(a.plu)),
            a.taxGroup,
            "1",
            "1",
            "1",
            FieldText::plain(kPriceCaption, hundredthsText(price)),
            "",
            "1.000",
            "0",
            "0",
            "0",
            "0",
            FieldText::name(QT_TRANSLATE_NOOP("Records", "Name"), a.name)};
}

CommandOutcome programTestArticle(TFiscalDevice& device, const TTestArticle& article) {
    return runCommand(device, cmd::kArticles, testArticleProgramText(article));
}

TTestArticleRead readTestArticle(TFiscalDevice& device, std::string_view plu) {
    TTestArticleRead read;
    read.outcome = runCommand(device, cmd::kArticles, testArticleReadText(plu));
    if (!read.outcome.succeeded()) return read;
    // The tax group is answer field 2. If it is not a number, the successful outcome becomes an
    // unreadable one and no article is returned.
    const auto taxGroup = answerInteger(kTestArticleTaxGroup, field(read.outcome, 2));
    if (!taxGroup) {
        read.outcome = unreadableAnswer(std::move(read.outcome), taxGroup.fault());
        return read;
    }
    // The PLU is the one asked for, trimmed, not read from the answer. The price is field 6 kept
    // as text, and the name is field 14 converted from the register's text.
    read.article = TTestArticle{std::string(trimBlanks(plu)), *taxGroup, field(read.outcome, 6),
                                nameFromDeviceText(field(read.outcome, 14))};
    return read;
}

ParamText saleLineText(std::string_view plu, std::string_view price, std::string_view percentage) {
    // A percentage that is no number, or truncates to 0 hundredths, sends the plain line; for
    // example, "0.009" counts as 0.
    const std::int64_t hundredths = parseHundredths(percentage, TRounding::truncate).value_or(0);
    const FieldText pluField = FieldText::plain(kPluCaption, plu);
    const FieldText priceField = FieldText::plain(kPriceCaption, price);
    if (hundredths == 0) return {pluField, "1.000", priceField, "0", "0.00"};
    // The sign picks type 1 (above 0) or 2 (below 0), and the amount keeps its sign. For example,
    // "-5" gives type 2 with shortestHundredthsText(-500).
    return {pluField, "1.000", priceField, hundredths > 0 ? 1 : 2,
            FieldText::plain(kPercentageCaption, shortestHundredthsText(hundredths))};
}

std::optional<std::string> amountDue(std::string_view answer) {
    // Total is field 6 and paid is field 7, both rounded half away from zero to hundredths.
    const auto total = parseHundredths(get_AnswerField(u'\t', 6, answer), TRounding::halfAway);
    const auto paid = parseHundredths(get_AnswerField(u'\t', 7, answer), TRounding::halfAway);
    // Far beyond any register's amounts: not taken for one.
    const auto readable = [](const std::optional<std::int64_t>& v) {
        // Keeping each value within half of kHugeHundredths keeps total minus paid within
        // kHugeHundredths.
        return v && *v > -kHugeHundredths / 2 && *v < kHugeHundredths / 2;
    };
    if (!readable(total) || !readable(paid)) return std::nullopt;
    return shortestHundredthsText(*total - *paid);
}

TMissingEntry missingEntry(const TTestReceipt& receipt, bool reclamation) {
    // An empty IOSA is reported before an empty PLU, and the receipt number matters only for a
    // reclamation.
    if (receipt.iosa.empty()) return TMissingEntry::iosa;
    if (receipt.plu.empty()) return TMissingEntry::plu;
    if (reclamation && receipt.receiptNumber.empty()) return TMissingEntry::receiptNumber;
    return TMissingEntry::none;
}

namespace {

// Every entry checked before the first command: a receipt refused half way
// would stay open on the register.
bool entriesRefused(const TTestReceipt& r, TTestReceiptRun& run) {
    const std::pair<const char*, const std::string*> entries[] = {
        {kPluCaption, &r.plu},
        {kPriceCaption, &r.price},
        {kPercentageCaption, &r.percentage},
        {kIosaCaption, &r.iosa},
        {kReceiptCaption, &r.receiptNumber},
        {kOperatorCaption, &r.operatorNumber},
        {kPasswordCaption, &r.operatorPassword}};
    for (const auto& [caption, text] : entries) {
        // Only the password is checked as a secret, matching the way the open command sends it.
        const FieldEncoding encoding =
            caption == kPasswordCaption ? FieldEncoding::Secret : FieldEncoding::Plain;
        if (const auto refusal = fieldTextRefusal(caption, *text, encoding)) {
            run.outcome = refusedOutcome(*refusal);
            // A refusal is filed under the first step, readArticle, since nothing was sent yet.
            run.failedAt = TTestStep::readArticle;
            return true;
        }
    }
    return false;
}

}  // namespace

TTestReceiptRun testSale(TFiscalDevice& device, const TTestReceipt& r) {
    TTestReceiptRun run;
    run.missing = missingEntry(r, false);
    // An empty required entry or a refused one returns before any command, leaving commands at 0.
    if (run.missing != TMissingEntry::none || entriesRefused(r, run)) return run;
    // The article read must succeed before the open. Its answer is not used, and the sale keeps
    // the typed price.
    if (step(run, TTestStep::readArticle, device, cmd::kArticles, testArticleReadText(r.plu)) &&
        step(run, TTestStep::open, device, cmd::kOpenSale,
             {FieldText::plain(kOperatorCaption, r.operatorNumber),
              FieldText::secret(kPasswordCaption, r.operatorPassword),
              FieldText::plain(kIosaCaption, r.iosa), "1"}))
        sellAndPay(device, r, r.price, run);
    return run;
}

TTestReceiptRun testReclamation(TFiscalDevice& device, const TTestReceipt& r) {
    TTestReceiptRun run;
    run.missing = missingEntry(r, true);
    if (run.missing != TMissingEntry::none || entriesRefused(r, run)) return run;
    if (!step(run, TTestStep::readArticle, device, cmd::kArticles, testArticleReadText(r.plu)))
        return run;
    // The reclamation price is field 6 of the article read, taken before the open overwrites
    // run.outcome.
    const std::string price = field(run.outcome, 6);
    // The reclamation's open sends "1" third and the IOSA last, unlike the sale's open.
    if (step(run, TTestStep::open, device, cmd::kOpenReclamation,
             {FieldText::plain(kOperatorCaption, r.operatorNumber),
              FieldText::secret(kPasswordCaption, r.operatorPassword), "1",
              FieldText::plain(kReceiptCaption, r.receiptNumber),
              FieldText::plain(kIosaCaption, r.iosa)}))
        sellAndPay(device, r, price, run);
    return run;
}

}  // namespace tessel
