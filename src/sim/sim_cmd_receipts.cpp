// Receipts (43, 48, 58, 76, 53, 56) and cash in/out (70).

#include "sim/sim_amounts.h"
#include "sim/sim_commands.h"
#include "sim/sim_errors.h"

namespace tessel::sim {

namespace {

// The most digits an IOSA or reference number may have.
constexpr std::size_t kNumberLength = 16;
constexpr int kPaymentTypes = 4;
// Indexed by payment type, with 0 for cash, the only type that gives change.
const char* const kPaymentNames[kPaymentTypes] = {"Gotovina", "Kartica", "Cek", "Virman"};

// Accepts 1 to 16 decimal digits and nothing else.
bool isDigits(const std::string& text) {
    if (text.empty() || text.size() > kNumberLength) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The first value of a named parameter. at() throws when the parameter is missing.
const std::string& parameter(const CommandContext& ctx, const char* name) {
    return ctx.state.parameters.at(name).at(0);
}

// Operator number and password in fields 0 and 1; 0 when they are right.
std::int32_t checkOperator(const CommandContext& ctx, const Fields& f) {
    // Operator numbers start at 1, so operator n's password is at index n - 1.
    const auto number = integerAt(f, 0, 1, kOperatorCount);
    if (!number) return err::badField(0);
    if (ctx.state.parameters.at("OperPasw").at(static_cast<std::size_t>(*number - 1)) != f[1]) {
        return err::kWrongOperatorPassword;
    }
    return 0;
}

// Paper is checked before journal space, so with both problems the paper error is reported.
std::int32_t checkCanPrint(const CommandContext& ctx) {
    if (ctx.state.paperEnd) return err::kNoPaper;
    if (journalFull(ctx)) return err::kJournalFull;
    return 0;
}

// For a sale, fields 0 to 2 are operator, password and IOSA, and four fields are required. For a
// reclamation, field 3 is the reference and field 4 the IOSA. The reply is the number the receipt
// will get: nextDocument moves on only when it is closed.
Reply openReceipt(CommandContext& ctx, const Fields& f, bool reclamation) {
    const std::size_t needed = reclamation ? 5 : 4;
    if (f.size() < needed) return Reply::error(err::syntaxOfField(f.size()));
    if (ctx.state.receipt.open) return Reply::error(err::kReceiptOpened);
    if (const auto code = checkOperator(ctx, f)) return Reply::error(code);
    const std::size_t iosaField = reclamation ? 4 : 2;
    if (!isDigits(f[iosaField])) return Reply::error(err::badField(iosaField));
    if (reclamation && !isDigits(f[3])) return Reply::error(err::badField(3));
    if (const auto code = checkCanPrint(ctx)) return Reply::error(code);
    Receipt r;
    r.open = true;
    r.reclamation = reclamation;
    // Field 0 has already passed integerAt in checkOperator.
    r.operatorNumber = static_cast<int>(*parseInteger(f[0]));
    r.iosa = f[iosaField];
    if (reclamation) r.reference = f[3];
    ctx.state.receipt = r;
    ctx.changed = true;
    return {0, {std::to_string(ctx.state.nextDocument)}, std::nullopt};
}

// Change exists only when more has been paid than the total.
std::int64_t change(const Receipt& r) {
    return r.paid > r.total ? r.paid - r.total : 0;
}

// The number is passed in because the document is built before addJournalDocument takes and
// advances nextDocument.
std::vector<std::string> receiptDocument(const CommandContext& ctx, int number) {
    const Receipt& r = ctx.state.receipt;
    std::vector<std::string> lines{
        "          TESSEL SRB DOO",
        r.reclamation ? "   ^R^E^K^L^A^M^A^C^I^J^A" : "   ^F^I^S^K^A^L^N^I  ^R^A^C^U^N"};
    if (r.reclamation) lines.push_back("Ref. racun: " + r.reference);
    for (const SaleLine& l : r.lines) {
        lines.push_back(
            columnsLine({l.name, formatFixed(l.quantity, 3) + " x " + formatFixed(l.price, 2),
                         formatFixed(l.amount, 2) + ' ' + l.taxGroup}));
    }
    lines.push_back("----------------------------------------");
    lines.push_back("^U^K^U^P^N^O  " + formatFixed(r.total, 2));
    if (change(r) > 0) lines.push_back(columnsLine({"Kusur", formatFixed(change(r), 2)}));
    lines.push_back("IOSA: " + r.iosa);
    lines.push_back("Racun br. " + std::to_string(number));
    lines.push_back(
        "Kasir: " +
        ctx.state.parameters.at("OperName").at(static_cast<std::size_t>(r.operatorNumber - 1)));
    return lines;
}

// The articles' counters after the receipt, or the overflow code when one
// would not fit; nothing is changed before all of them are known to fit.
std::int32_t bookArticles(CommandContext& ctx) {
    const Receipt& r = ctx.state.receipt;
    // A reclamation reverses the booking: turnover and sold quantity fall, and stock rises.
    const std::int64_t sign = r.reclamation ? -1 : 1;
    std::map<int, Article> booked;
    for (const SaleLine& l : r.lines) {
        const auto found = ctx.state.articles.find(l.plu);
        // Lines whose article is gone are skipped rather than failing the receipt.
        if (found == ctx.state.articles.end()) continue;  // deleted meanwhile
        Article& a = booked.try_emplace(l.plu, found->second).first->second;
        const auto turnover = addWithin(a.turnover, sign * l.amount, kMaxAmount);
        if (!turnover) return err::kPluTurnoverOverflow;
        const auto sold = addWithin(a.soldQty, sign * l.quantity, kMaxQuantity);
        const auto stock = addWithin(a.stockQty, -sign * l.quantity, kMaxQuantity);
        if (!sold || !stock) return err::kPluQuantityOverflow;
        a.turnover = *turnover;
        a.soldQty = *sold;
        a.stockQty = *stock;
    }
    for (auto& [plu, a] : booked) ctx.state.articles[plu] = std::move(a);
    return 0;
}

}  // namespace

Reply cmdOpenSale(CommandContext& ctx, const Fields& f) {
    return openReceipt(ctx, f, false);
}

Reply cmdOpenReclamation(CommandContext& ctx, const Fields& f) {
    return openReceipt(ctx, f, true);
}

Reply cmdSaleLine(CommandContext& ctx, const Fields& f) {
    Receipt& r = ctx.state.receipt;
    if (!r.open) return Reply::error(err::kReceiptClosed);
    // Once any payment has been made, no further lines can be added.
    if (r.paid > 0) return Reply::error(err::kPaymentInitiated);
    const auto plu = integerAt(f, 0, kFirstPlu, kLastPlu);
    if (!plu) return Reply::error(err::badField(0));
    const auto found = ctx.state.articles.find(*plu);
    if (found == ctx.state.articles.end()) return Reply::error(err::kPluNotFound);
    const auto quantity = parseFixed(fieldAt(f, 1), 3);
    if (!quantity || *quantity <= 0) return Reply::error(err::badField(1));
    // An explicit price overrides the article's price for this line only. The article keeps its
    // own price.
    std::int64_t price = found->second.price;
    if (!fieldAt(f, 2).empty()) {
        const auto given = parseFixed(fieldAt(f, 2), 2);
        if (!given || *given < 0) return Reply::error(err::badField(2));
        price = *given;
    }
    const std::string& kind = fieldAt(f, 3);
    if (!kind.empty() && kind != "0" && kind != "1" && kind != "2")
        return Reply::error(err::badField(3));
    // Kind 1 adds the percentage to the line and kind 2 subtracts it. The sign of the given
    // percentage is ignored.
    std::int64_t percent = 0;  // hundredths of a percent
    if (kind == "1" || kind == "2") {
        const auto given = parseFixed(fieldAt(f, 4), 2);
        if (!given) return Reply::error(err::badField(4));
        percent = *given < 0 ? -*given : *given;
        // At most 100.00 percent.
        if (percent > 10000) return Reply::error(err::badField(4));
        const char* forbidden = kind == "1" ? "KeyNDB_forbidden" : "KeyOTS_forbidden";
        if (parameter(ctx, forbidden) == "1") return Reply::error(err::kForbiddenCorrectionKey);
    }
    const auto base = lineBase(*quantity, price);
    if (!base) return Reply::error(err::kMultiplicationOverflow);
    // At most kMaxAmount times 10000: well inside the int64 range.
    const std::int64_t correction = (*base * percent + 5000) / 10000;
    const auto amount = addWithin(*base, kind == "1" ? correction : -correction, kMaxAmount);
    if (!amount) return Reply::error(err::kMultiplicationOverflow);
    const auto total = addWithin(r.total, *amount, kMaxAmount);
    const auto corrections = receiptCorrections(r);
    // The new total, the existing corrections and the corrections plus this line's are all checked
    // before anything changes.
    if (!total || !corrections || !addWithin(*corrections, *amount - *base, kMaxAmount))
        return Reply::error(err::kReceiptTotalOverflow);
    // The line records the price actually used, which may be the override.
    r.lines.push_back(
        {found->first, found->second.name, found->second.taxGroup, *quantity, price, *amount});
    r.total = *total;
    ctx.changed = true;
    return {0, {formatFixed(*amount, 2), formatFixed(r.total, 2)}, std::nullopt};
}

Reply cmdReceiptAmounts(CommandContext& ctx, const Fields&) {
    const Receipt& r = ctx.state.receipt;
    // Kept within the register by every sale line and by the state file.
    const auto corrections = receiptCorrections(r);
    if (!corrections) return Reply::error(err::kReceiptTotalOverflow);
    // Reports, in order: open flag, line count, next document number, reclamation flag, total
    // corrections, total and amount paid.
    return {0,
            {r.open ? "1" : "0", std::to_string(r.lines.size()),
             std::to_string(ctx.state.nextDocument), r.reclamation ? "1" : "0",
             formatFixed(*corrections, 2), formatFixed(r.total, 2), formatFixed(r.paid, 2)},
            std::nullopt};
}

Reply cmdPayment(CommandContext& ctx, const Fields& f) {
    Receipt& r = ctx.state.receipt;
    if (!r.open) return Reply::error(err::kReceiptClosed);
    if (r.lines.empty()) return Reply::error(err::kNoTransactions);
    // Types 0 to 3 index kPaymentNames.
    const auto type = integerAt(f, 0, 0, kPaymentTypes - 1);
    if (!type) return Reply::error(err::badField(0));
    const std::int64_t due = r.total > r.paid ? r.total - r.paid : 0;
    // Without an amount the rest of the total is paid. When nothing is still due, that amount is
    // 0.
    std::int64_t amount = due;  // no amount pays the rest
    if (!fieldAt(f, 1).empty()) {
        const auto given = parseFixed(fieldAt(f, 1), 2);
        if (!given || *given <= 0) return Reply::error(err::badField(1));
        amount = *given;
    }
    // Only cash gives change.
    if (*type != 0 && amount > due) return Reply::error(err::kSumBiggerThanReceipt);
    const auto paid = addWithin(r.paid, amount, kMaxAmount);
    if (!paid) return Reply::error(err::kReceiptTotalOverflow);
    r.paid = *paid;
    // cashPaid counts only the cash part of paid.
    if (*type == 0) r.cashPaid += amount;  // a part of paid
    ctx.changed = true;
    const std::int64_t rest = r.total > r.paid ? r.total - r.paid : 0;
    return {
        0, {formatFixed(rest, 2), formatFixed(change(r), 2), kPaymentNames[*type]}, std::nullopt};
}

// Every check that can fail runs before anything is stored. bookArticles changes nothing when it
// fails, so the drawer is written only after it succeeds.
Reply cmdCloseReceipt(CommandContext& ctx, const Fields&) {
    Receipt& r = ctx.state.receipt;
    if (!r.open) return Reply::error(err::kReceiptClosed);
    if (r.lines.empty()) return Reply::error(err::kNoTransactions);
    if (r.paid == 0) return Reply::error(err::kPaymentNotInitiated);
    if (r.paid < r.total) return Reply::error(err::kSumSmallerThanReceipt);
    // Cash that stays in the drawer is cash paid minus change. Total 100.00, card 60.00 and cash
    // 50.00 give change 10.00, and 40.00 enters the drawer.
    const std::int64_t cash = r.cashPaid - change(r);
    // A reclamation pays that cash back out, so the drawer must hold it.
    if (r.reclamation && cash > ctx.state.cashInDrawer) return Reply::error(err::kNoCash);
    if (const auto code = checkCanPrint(ctx)) return Reply::error(code);
    const auto drawer = addWithin(ctx.state.cashInDrawer, r.reclamation ? -cash : cash, kMaxAmount);
    if (!drawer) return Reply::error(err::kDailyRegistersOverflow);
    if (const auto code = bookArticles(ctx)) return Reply::error(code);
    ctx.state.cashInDrawer = *drawer;
    // The number is read before addJournalDocument advances the counter.
    const int number = ctx.state.nextDocument;
    addJournalDocument(ctx, receiptDocument(ctx, number));
    // An empty Receipt is closed, so the next sale can be opened.
    ctx.state.receipt = Receipt{};
    return {0, {std::to_string(number)}, std::nullopt};
}

Reply cmdCashInOut(CommandContext& ctx, const Fields& f) {
    const std::string& kind = fieldAt(f, 0);
    // Kind 0 puts cash in and 1 takes it out. A missing kind is a syntax error.
    if (kind != "0" && kind != "1")
        return Reply::error(kind.empty() ? err::syntaxOfField(0) : err::badField(0));
    const auto amount = parseFixed(fieldAt(f, 1), 2);
    if (!amount || *amount <= 0) return Reply::error(err::badField(1));
    if (ctx.state.receipt.open) return Reply::error(err::kReceiptOpened);
    const bool out = kind == "1";
    if (out && *amount > ctx.state.cashInDrawer) return Reply::error(err::kNoCash);
    if (const auto code = checkCanPrint(ctx)) return Reply::error(code);
    RegisterState& s = ctx.state;
    // A reference, so the chosen running sum is updated in place.
    std::int64_t& sum = out ? s.cashOutSum : s.cashInSum;
    const auto drawer = addWithin(s.cashInDrawer, out ? -*amount : *amount, kMaxAmount);
    const auto newSum = addWithin(sum, *amount, kMaxAmount);
    // The drawer and the running sum are both checked before either one changes.
    if (!drawer || !newSum) return Reply::error(err::kDailyRegistersOverflow);
    s.cashInDrawer = *drawer;
    sum = *newSum;
    // Each movement becomes a journal document with the amount and the new drawer content.
    addJournalDocument(ctx,
                       {out ? "   ^I^Z^N^O^S  ^G^O^T^O^V^I^N^E" : "   ^P^O^L^O^G  ^G^O^T^O^V^I^N^E",
                        columnsLine({"Iznos", formatFixed(*amount, 2)}),
                        columnsLine({"U kasi", formatFixed(s.cashInDrawer, 2)})});
    // Replies with the drawer content, the total put in and the total taken out.
    return {
        0,
        {formatFixed(s.cashInDrawer, 2), formatFixed(s.cashInSum, 2), formatFixed(s.cashOutSum, 2)},
        std::nullopt};
}

}  // namespace tessel::sim
