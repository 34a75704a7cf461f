/*
 * Collects every problem an article would meet at the register, field by field in grid order, into
 * one list of FieldProblem. Integer fields are checked against the field table's limits, and
 * amounts by the text they are sent as. VAT is checked by a round trip through its tax group
 * letter. Texts and barcodes go through checkText, and barcodes get an extra digits-only test.
 * refusedArticleRows applies articleProblems to each row together with the PLU range and
 * uniqueness check of refusedRows.
 */
#include "records/article_check.h"

#include <algorithm>

#include "records/article_command.h"
#include "util/fixed_format.h"
#include "util/message_text.h"

namespace tessel {

namespace {

using enum ArticleField;

const char* label(ArticleField field) {
    return articleFieldInfo(field).label;
}

// Uses the table's limits, so the file, the grid and this check share one range.
void checkLimits(std::vector<FieldProblem>& problems, ArticleField field, int value) {
    const ArticleFieldInfo& info = articleFieldInfo(field);
    checkRange(problems, info.label, value, info.minimum, info.maximum);
}

// An amount as it is sent, with its decimals: the register refuses more
// digits before the point, and a negative one where it must not be.
void checkAmount(std::vector<FieldProblem>& problems, ArticleField field, double value,
                 bool mayBeNegative) {
    // A refused negative is reported alone, and its digits are not counted.
    if (value < 0 && !mayBeNegative) {
        problems.push_back(
            {label(field), messageText(QT_TRANSLATE_NOOP("Records", "must not be negative"))});
        return;
    }
    // The digits are counted on the sent text, with the field's decimals and without the sign.
    // With 13 digits before the point, the point stands at index 13, above 12. A text without a
    // point would give npos and count as too long, but Price and StockQty both carry decimals in
    // the table.
    std::string text = formatDecimal(value, articleFieldInfo(field).decimals);
    std::erase(text, '-');
    if (text.find('.') > kAmountDigits)
        problems.push_back(
            {label(field), messageText(QT_TRANSLATE_NOOP("Records",
                                                         "more than %1 digits before "
                                                         "the decimal point"),
                                       {std::to_string(kAmountDigits)})});
}

void checkVat(std::vector<FieldProblem>& problems, int vat) {
    const ArticleFieldInfo& info = articleFieldInfo(VAT);
    // An out-of-range VAT gets only the limits problem; the letter round trip is tried only within
    // 1..8.
    if (vat < info.minimum || vat > info.maximum) {
        checkLimits(problems, VAT, vat);
        return;
    }
    const std::string letter = taxGroupLetter(vat);
    const int readBack = vatOfTaxGroup(letter);
    // The trailing true marks this problem as a warning. For example, VAT 3 is sent as "А", which
    // reads back as VAT 1.
    if (readBack != vat)
        problems.push_back({label(VAT),
                            messageText(QT_TRANSLATE_NOOP("Records",
                                                          "VAT %1 is sent as tax group \"%2\" and "
                                                          "reads back as VAT %3"),
                                        {std::to_string(vat), letter, std::to_string(readBack)}),
                            true});
}

}  // namespace

// Turnover and SoldQty get no check; articleProgramText does not send them.
std::vector<FieldProblem> articleProblems(const Article& a) {
    std::vector<FieldProblem> problems;
    checkLimits(problems, PLU, a.PLU);
    checkVat(problems, a.VAT);
    checkText(problems, label(Name), a.Name, kArticleNameLength, FieldEncoding::Name);
    checkLimits(problems, Stock, a.Stock);
    checkLimits(problems, PriceType, a.PriceType);
    checkAmount(problems, Price, a.Price, false);
    checkAmount(problems, StockQty, a.StockQty, true);
    for (std::size_t i = 0; i < kBarcodeCount; ++i) {
        const std::string& code = a.Barcode[i];
        const char* column = label(static_cast<ArticleField>(static_cast<int>(Barcode1) + i));
        // The digits-only test runs only when checkText added nothing, so a barcode that already
        // failed is not reported again for its characters. An empty barcode passes, because all_of
        // holds on an empty range.
        const std::size_t before = problems.size();
        checkText(problems, column, code, kBarcodeLength, FieldEncoding::Plain);
        if (problems.size() == before &&
            !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
            problems.push_back(
                {column, messageText(QT_TRANSLATE_NOOP("Records", "only digits make a barcode"))});
    }
    return problems;
}

std::optional<RowRefusal> refusedArticleRows(std::span<const Article> rows) {
    // Rows are limited to kLastPlu, and each row's number is its PLU.
    return refusedRows(
        rows, kLastPlu, [](const Article& a) { return a.PLU; }, articleProblems);
}

}  // namespace tessel
