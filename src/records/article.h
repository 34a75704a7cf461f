#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

inline constexpr int kFirstPlu = 1;
inline constexpr int kLastPlu = 24000;
inline constexpr std::size_t kArticleNameLength = 40;
inline constexpr std::size_t kBarcodeLength = 13;
inline constexpr std::size_t kBarcodeCount = 4;

// One article (PLU) of the register, with the grid's defaults. Turnover and
// SoldQty come from the register and are never sent back.
struct Article {
    int PLU = 1;
    int VAT = 1;
    std::string Name;
    int Stock = 1;
    int PriceType = 0;
    double Price = 0;
    bool SingleSale = false;
    double Turnover = 0;
    double StockQty = 0;
    double SoldQty = 0;
    std::array<std::string, kBarcodeCount> Barcode;

    bool operator==(const Article&) const = default;
};

// The fields in the grid's column order.
enum class ArticleField {
    PLU,
    VAT,
    Name,
    Stock,
    PriceType,
    Price,
    SingleSale,
    Turnover,
    StockQty,
    SoldQty,
    Barcode1,
    Barcode2,
    Barcode3,
    Barcode4,
};
inline constexpr int kArticleFieldCount = 14;

enum class FieldKind { Integer, Text, Currency, Boolean };

struct ArticleFieldInfo {
    ArticleField field;
    const char* label;  // the display label, also the file header
    FieldKind kind;
    int minimum = 0;   // integers: the limits; text: 0
    int maximum = 0;   // integers: the upper limit; text: the length
    int decimals = 0;  // currencies: the displayed decimals
};

const ArticleFieldInfo& articleFieldInfo(ArticleField field);

// Why a field refused a text.
struct FieldRefusal {
    enum class Reason {
        Required,
        NotInteger,
        OutOfRange,
        NotNumber,
        TooLarge,
        TooLong,
        NotUtf8,
        TooManyRows,  // the table is full: `maximum` rows
    };
    Reason reason;
    int minimum = 0;
    int maximum = 0;
};

// The English reason ("must lie between 1 and 24000", ...).
std::string refusalText(const FieldRefusal& refusal);

// The field as the grid and the files show it: integers in decimal,
// currencies with their decimals and ".", Booleans as 1 or 0.
std::string articleFieldText(const Article& article, ArticleField field);

// Stores a text through the field's own conversion: blanks around numbers
// are ignored, numbers use ".", Booleans are true exactly for "1"; a value
// outside the field's limits is refused and the article is left unchanged.
std::optional<FieldRefusal> setArticleField(Article& article, ArticleField field,
                                            std::string_view text);

// The indexes of the rows whose PLU lies in from..to, in PLU order (rows with
// the same PLU in their own order); none when to < from.
std::vector<std::size_t> rowsInRange(const std::vector<Article>& rows, int from, int to);

}  // namespace tessel
