/*
 * Describes each article field in a table and reads or writes one field of an Article through it.
 * articleFieldText and setArticleField find the member by trying the integer, currency and text
 * accessors in turn; a field that none of them names is SingleSale. refusalText turns a
 * FieldRefusal into its translated message. rowsInRange selects rows by PLU through
 * rowsNumberedIn.
 */
#include "records/article.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "records/field_value.h"
#include "records/rows_in_range.h"
#include "util/fixed_format.h"
#include "util/message_text.h"

namespace tessel {

namespace {

using enum ArticleField;

// Indexed by the ArticleField value, so the entries must stay in the enum's order;
// articleFieldInfo reads it without a lookup. Currency entries carry their displayed decimals in
// the last member, while the Boolean entry carries only its kind.
constexpr std::array<ArticleFieldInfo, kArticleFieldCount> kFields{{
    {PLU, "PLU", FieldKind::Integer, kFirstPlu, kLastPlu},
    {VAT, "VAT", FieldKind::Integer, 1, 8},
    {Name, "Name", FieldKind::Text, 0, static_cast<int>(kArticleNameLength)},
    {Stock, "Stock group", FieldKind::Integer, 1, 99},
    {PriceType, "PriceType", FieldKind::Integer, 0, 1},
    {Price, "Price", FieldKind::Currency, 0, 0, 2},
    {SingleSale, "Single Sale", FieldKind::Boolean},
    {Turnover, "Turnover", FieldKind::Currency, 0, 0, 2},
    {StockQty, "Stock Qty", FieldKind::Currency, 0, 0, 3},
    {SoldQty, "Sold Qty", FieldKind::Currency, 0, 0, 3},
    {Barcode1, "Barcode1", FieldKind::Text, 0, static_cast<int>(kBarcodeLength)},
    {Barcode2, "Barcode2", FieldKind::Text, 0, static_cast<int>(kBarcodeLength)},
    {Barcode3, "Barcode3", FieldKind::Text, 0, static_cast<int>(kBarcodeLength)},
    {Barcode4, "Barcode4", FieldKind::Text, 0, static_cast<int>(kBarcodeLength)},
}};

// The currency type keeps four decimal places, up to this amount.
constexpr double kCurrencyScale = 10000.0;
constexpr double kCurrencyLimit = 922337203685477.0;

// Pointers into the article, const or not, by the kind of the field.
template <typename A>
auto integerOf(A& a, ArticleField field) -> decltype(&a.PLU) {
    // Templated on A so one body serves both const and mutable articles; the pointer's constness
    // follows that of a.PLU. A null result tells the caller that the field is of another kind.
    switch (field) {
        case PLU:
            return &a.PLU;
        case VAT:
            return &a.VAT;
        case Stock:
            return &a.Stock;
        case PriceType:
            return &a.PriceType;
        default:
            return nullptr;
    }
}

template <typename A>
auto currencyOf(A& a, ArticleField field) -> decltype(&a.Price) {
    // Null for every field other than the four amounts, so callers fall through to the next kind.
    switch (field) {
        case Price:
            return &a.Price;
        case Turnover:
            return &a.Turnover;
        case StockQty:
            return &a.StockQty;
        case SoldQty:
            return &a.SoldQty;
        default:
            return nullptr;
    }
}

template <typename A>
auto textOf(A& a, ArticleField field) -> decltype(&a.Name) {
    if (field == Name) return &a.Name;
    // Relies on the barcodes being the last four enum values: Barcode3 gives index 2. A field
    // added after Barcode4 would be taken for a barcode and index past the array.
    if (field >= Barcode1) return &a.Barcode[static_cast<int>(field) - static_cast<int>(Barcode1)];
    return nullptr;
}

}  // namespace

const ArticleFieldInfo& articleFieldInfo(ArticleField field) {
    // No bounds check: field must be one of the kArticleFieldCount enum values.
    return kFields[static_cast<std::size_t>(field)];
}

std::string refusalText(const FieldRefusal& refusal) {
    using Reason = FieldRefusal::Reason;
    const std::string minimum = std::to_string(refusal.minimum);
    const std::string maximum = std::to_string(refusal.maximum);
    // The %1 and %2 placeholders are filled from the refusal's limits. For example, OutOfRange for
    // VAT with 1 and 8 reads "must lie between 1 and 8".
    switch (refusal.reason) {
        case Reason::Required:
            return messageText(QT_TRANSLATE_NOOP("Records", "a value is required"));
        case Reason::NotInteger:
            return messageText(QT_TRANSLATE_NOOP("Records", "not a whole number"));
        case Reason::OutOfRange:
            return messageText(QT_TRANSLATE_NOOP("Records", "must lie between %1 and %2"),
                               {minimum, maximum});
        case Reason::NotNumber:
            return messageText(QT_TRANSLATE_NOOP("Records", "not a number"));
        case Reason::TooLarge:
            return messageText(QT_TRANSLATE_NOOP("Records", "too large"));
        case Reason::TooLong:
            return messageText(QT_TRANSLATE_NOOP("Records", "longer than %1 characters"),
                               {maximum});
        case Reason::NotUtf8:
            return messageText(QT_TRANSLATE_NOOP("Records", "not UTF-8 text"));
        case Reason::TooManyRows:
            return messageText(QT_TRANSLATE_NOOP("Records", "more than %1 rows"), {maximum});
    }
    // Reached only for a reason value outside the enum, which gives an empty text.
    return {};
}

std::string articleFieldText(const Article& article, ArticleField field) {
    const ArticleFieldInfo& info = articleFieldInfo(field);
    // The order of the tries decides the kind. Because textOf claims every field from Barcode1 on,
    // only a field that no accessor claims falls through to SingleSale.
    if (const int* value = integerOf(article, field)) return std::to_string(*value);
    if (const double* value = currencyOf(article, field))
        return formatDecimal(*value, info.decimals);
    if (const std::string* value = textOf(article, field)) return *value;
    return article.SingleSale ? "1" : "0";
}

std::optional<FieldRefusal> setArticleField(Article& article, ArticleField field,
                                            std::string_view text) {
    using Reason = FieldRefusal::Reason;
    const ArticleFieldInfo& info = articleFieldInfo(field);
    // The parsing and the range check against the table's limits are left to integerFieldValue.
    if (int* value = integerOf(article, field))
        return integerFieldValue(text, info.minimum, info.maximum, *value);
    if (double* value = currencyOf(article, field)) {
        const auto number = parseDecimal(text);
        // A text that does not parse and an infinite or NaN result are both NotNumber.
        if (!number || !std::isfinite(*number)) return FieldRefusal{Reason::NotNumber};
        // An amount beyond the limit in either sign is TooLarge. An accepted amount is rounded to
        // four places before it is stored: 1.23456 becomes round(12345.6) / 10000 = 1.2346.
        if (std::abs(*number) > kCurrencyLimit) return FieldRefusal{Reason::TooLarge};
        *value = std::round(*number * kCurrencyScale) / kCurrencyScale;
        return std::nullopt;
    }
    // Text fields take their length limit from the table's maximum: 40 for Name and 13 for each
    // barcode.
    if (std::string* value = textOf(article, field))
        return textFieldValue(text, static_cast<std::size_t>(info.maximum), *value);
    // Only SingleSale reaches this point. The Boolean conversion gives no refusal, so this field
    // accepts any text.
    article.SingleSale = booleanFieldValue(text);
    return std::nullopt;
}

std::vector<std::size_t> rowsInRange(const std::vector<Article>& rows, int from, int to) {
    // The PLU is the number that rowsNumberedIn filters and orders by.
    return rowsNumberedIn(std::span<const Article>(rows), from, to,
                          [](const Article& a) { return a.PLU; });
}

}  // namespace tessel
