/*
 * Builds the parameter texts of command 107 and reads its answers back into an Article. Each
 * builder lists the parameters as ParamText values: amounts are formatted with their sent
 * decimals, and texts are tagged plain or name with their field's label. Reading takes answer
 * fields by TAB-separated index. Number fields are converted through setArticleField, and reading
 * stops at the first one that refuses, turning the refusal into a fault. The tax group letter and
 * VAT number conversions serve the program text, the reader and the article checks.
 */
#include "records/article_command.h"

#include <cstdint>

#include "util/answer_field.h"
#include "util/code_page.h"
#include "util/device_text.h"
#include "util/fixed_format.h"

namespace tessel {

namespace {

// Answer fields are separated by TAB.
constexpr char16_t kTab = u'\t';

// The tax group letters as code page 1251 bytes and as text.
constexpr std::uint8_t kLatinA = 65;
constexpr std::uint8_t kCyrillicA = 192;    // А
constexpr std::uint8_t kCyrillicGhe = 195;  // Г
constexpr std::uint8_t kCyrillicDje = 128;  // Ђ
constexpr std::uint8_t kCyrillicIe = 197;   // Е

std::string field(std::string_view answer, std::uint8_t index) {
    return get_AnswerField(kTab, index, answer);
}

}  // namespace

ParamText articleReadText(int plu) {
    return {"R", plu};
}

ParamText articleProgramText(const Article& a) {
    using enum ArticleField;
    // Each plain text carries its field's label for any problem reported about it.
    const auto plain = [&a](ArticleField f, const std::string& value) {
        return FieldText::plain(articleFieldInfo(f).label, value);
    };
    // Parameters are positional. The empty one after the price holds no article value, and
    // Turnover and SoldQty are not among the parameters.
    return {"P",
            a.PLU,
            plain(VAT, taxGroupLetter(a.VAT)),
            a.Stock,
            a.PriceType,
            plain(Price, formatDecimal(a.Price, 2)),
            "",
            plain(StockQty, formatDecimal(a.StockQty, 3)),
            a.SingleSale ? 1 : 0,
            plain(Barcode1, a.Barcode[0]),
            plain(Barcode2, a.Barcode[1]),
            plain(Barcode3, a.Barcode[2]),
            plain(Barcode4, a.Barcode[3]),
            FieldText::name(articleFieldInfo(Name).label, a.Name)};
}

ParamText articleDeleteText(int plu) {
    // One article is its PLU followed by an empty parameter; a range puts its end PLU there, and
    // deleting all puts "A" first.
    return {"D", plu, ""};
}

ParamText articleDeleteRangeText(int from, int to) {
    return {"D", from, to};
}

ParamText articleDeleteAllText() {
    return {"D", "A", ""};
}

ParamText articleFirstText(int from) {
    return {"F", from};
}

ParamText articleLastText() {
    // Searching down starts at the highest PLU.
    return {"L", kLastPlu};
}

// VAT 1 and every number without a letter of its own, such as 3 or 6, fall to "А".
std::string taxGroupLetter(int vat) {
    switch (vat) {
        case 2:
            return "Г";
        case 4:
            return "Ђ";
        case 5:
            return "Е";
        default:
            return "А";
    }
}

int vatOfTaxGroup(std::string_view text) {
    const Bytes bytes = encodeCodePage(text, kCodePage1251);
    // An empty encoding gives 1, the same as an unknown letter.
    if (bytes.empty()) return 1;
    // Only the first byte counts, so a longer field is read by its first letter; the Latin and the
    // Cyrillic A both give 1.
    switch (bytes.front()) {
        case kLatinA:
        case kCyrillicA:
            return 1;
        case kCyrillicGhe:
            return 2;
        case kCyrillicDje:
            return 4;
        case kCyrillicIe:
            return 5;
        default:
            return 1;
    }
}

namespace {

// Field `index` of the answer into the article's field, or why it is no value of it.
std::optional<TAnswerFault> readInto(Article& a, ArticleField into, std::string_view answer,
                                     std::uint8_t index) {
    const std::string value = field(answer, index);
    // A refusal becomes a fault that names the field's label, the raw value and the reason.
    const auto refusal = setArticleField(a, into, value);
    if (!refusal) return std::nullopt;
    return recordFieldFault(articleFieldInfo(into).label, value, refusalText(*refusal));
}

}  // namespace

TAnswerRead<Article> articleFromAnswer(std::string_view answer) {
    using enum ArticleField;
    Article a;
    // Answer field n + 1 holds these fields, in this order.
    constexpr ArticleField kNumbers[] = {PLU,   VAT,      Stock,   PriceType,
                                         Price, Turnover, SoldQty, StockQty};
    // Field i + 1 is read, so field 0 is never used. Reading stops at the first field that
    // refuses, and no partial article is returned.
    for (std::uint8_t i = 0; i < std::size(kNumbers); ++i) {
        const auto index = static_cast<std::uint8_t>(i + 1);
        // The VAT field holds a letter rather than a number, and it never faults.
        if (kNumbers[i] == VAT) {
            a.VAT = vatOfTaxGroup(field(answer, index));
        } else if (auto fault = readInto(a, kNumbers[i], answer, index)) {
            return std::move(*fault);
        }
    }
    // Single sale, barcodes and name are taken without checks; single sale is true only for
    // exactly "1".
    a.SingleSale = field(answer, 9) == "1";
    for (std::uint8_t i = 0; i < kBarcodeCount; ++i) a.Barcode[i] = field(answer, 10 + i);
    a.Name = nameFromDeviceText(field(answer, 14));
    return a;
}

TAnswerRead<int> pluOfAnswer(std::string_view answer) {
    // A default Article is only the target of the conversion, so the PLU's range check still
    // applies.
    Article a;
    if (auto fault = readInto(a, ArticleField::PLU, answer, 1)) return std::move(*fault);
    return a.PLU;
}

}  // namespace tessel
