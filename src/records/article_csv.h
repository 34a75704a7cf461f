#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/article.h"
#include "records/csv.h"

namespace tessel {

// The article file: a header of display labels, then one line per article,
// columns PLU, Name, VAT, Stock group, PriceType, Price, Single Sale,
// Turnover, Sold Qty, Stock Qty, Barcode1 ... Barcode4.
std::string articlesCsv(std::span<const Article> articles, TCsvValues how = TCsvValues::exact);

// A value of a file that its field refused.
struct CsvProblem {
    int line = 0;
    std::string column;  // the column's header
    FieldRefusal refusal;
};

// "Line L, column "C": reason", in English.
std::string problemText(const CsvProblem& problem);

// A whole article file, checked before anything uses it: the rows of every
// line after the first, and every value refused, in file order. Blank lines
// are skipped; a line without a PLU is refused. Numbers may use a decimal
// comma; a blank value takes its column's default (a blank single-sale
// column means a single-sale article).
struct ArticleImport {
    std::vector<Article> rows;
    std::vector<CsvProblem> problems;
};
ArticleImport importArticles(std::string_view fileText);

// Rows copied from a spreadsheet: TAB-separated, PLU, VAT, Name, stock group,
// price type, price, then optionally single sale, turnover, sold and stock
// quantity and four barcodes. The first line with fewer than six values, or
// with a value a field refuses, ends the rows (a header row ends them at once).
std::vector<Article> pastedArticles(std::string_view clipboardText);

}  // namespace tessel
