#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/article.h"
#include "records/csv.h"
#include "records/record_file.h"

namespace tessel {

// The article file: a header of display labels, then one line per article,
// columns PLU, Name, VAT, Stock group, PriceType, Price, Single Sale,
// Turnover, Sold Qty, Stock Qty, Barcode1 ... Barcode4.
std::string articlesCsv(std::span<const Article> articles, TCsvValues how = TCsvValues::exact);

// A whole article file, checked before anything uses it (record_file.h):
// the rows of its lines and every problem, in file order. Blank lines are
// skipped; a line without a PLU is refused. Numbers may use a decimal
// comma; a blank value takes its column's default (a blank single-sale
// column means a single-sale article). Every article is checked as a save
// checks it (articleProblems) and a PLU may stand on one line only.
using ArticleImport = RecordImport<Article>;
ArticleImport importArticles(std::string_view fileBytes, const CsvReadOptions& options = {});

// Rows copied from a spreadsheet: TAB-separated, PLU, VAT, Name, stock group,
// price type, price, then optionally single sale, turnover, sold and stock
// quantity and four barcodes. The first line with fewer than six values, or
// with a value a field refuses, ends the rows (a header row ends them at once).
std::vector<Article> pastedArticles(std::string_view clipboardText);

}  // namespace tessel
