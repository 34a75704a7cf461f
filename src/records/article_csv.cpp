/*
 * Writes articles to the article file and reads them back, and reads rows pasted from a
 * spreadsheet. Writing puts the labels of kFileColumns as the header and each field's display text
 * below it. Importing cleans each value by its column, fills blanks with the column's default and
 * converts through setArticleField. It then adds articleProblems and lets TRecordFileReader decide
 * whether the row is taken. Pasting follows kPasteColumns and stops at the first unusable line
 * without saying why.
 */
#include "records/article_csv.h"

#include <array>

#include "records/article_check.h"
#include "records/csv.h"

namespace tessel {

namespace {

using enum ArticleField;

// How a column of the file is cleaned before its field takes the value.
struct FileColumn {
    ArticleField field;
    bool comma;         // the first "," becomes "."
    bool space;         // the first blank is removed
    const char* blank;  // what a blank value stands for; nullptr: required
};

// The file's column order differs from the grid's. fileHeader and importArticles both follow this
// array, so the value at position c of a line belongs to kFileColumns[c].
constexpr std::array<FileColumn, kArticleFieldCount> kFileColumns{{
    {PLU, false, true, nullptr},
    {Name, false, false, ""},
    {VAT, false, true, "1"},
    {Stock, false, true, "1"},
    {PriceType, false, false, "0"},
    {Price, true, true, "0"},
    {SingleSale, false, true, "1"},
    {Turnover, true, true, "0"},
    {SoldQty, true, true, "0"},
    {StockQty, true, true, "0"},
    {Barcode1, false, true, ""},
    {Barcode2, false, true, ""},
    {Barcode3, false, true, ""},
    {Barcode4, false, true, ""},
}};

// The clipboard's column order.
constexpr std::array<ArticleField, kArticleFieldCount> kPasteColumns{
    PLU,      VAT,     Name,     Stock,    PriceType, Price,    SingleSale,
    Turnover, SoldQty, StockQty, Barcode1, Barcode2,  Barcode3, Barcode4};
// The first six paste columns, PLU through Price, must be present.
constexpr std::size_t kPasteRequired = 6;

bool isBlank(std::string_view text) {
    // Only blanks and tabs count as empty, and an empty text is blank too.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string cleaned(std::string value, const FileColumn& column) {
    // Only the first comma and the first blank are changed. "1 234,5" becomes "1234.5", but "1 234
    // 567" keeps its second blank.
    if (column.comma) {
        if (const auto comma = value.find(','); comma != std::string::npos) value[comma] = '.';
    }
    if (column.space) {
        if (const auto space = value.find(' '); space != std::string::npos) value.erase(space, 1);
    }
    return value;
}

std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // An empty text gives one empty part, and a trailing separator gives a last empty part: "a\t"
    // gives "a" and "".
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<std::string> fileHeader() {
    std::vector<std::string> labels;
    for (const FileColumn& column : kFileColumns)
        labels.push_back(articleFieldInfo(column.field).label);
    return labels;
}

}  // namespace

std::string articlesCsv(std::span<const Article> articles, TCsvValues how) {
    TCsvWriter writer(how);
    writer.addLine(fileHeader());
    std::vector<std::string> values;
    for (const Article& article : articles) {
        values.clear();
        for (const FileColumn& column : kFileColumns)
            values.push_back(articleFieldText(article, column.field));
        writer.addLine(values);
    }
    return writer.text();
}

ArticleImport importArticles(std::string_view fileBytes, const CsvReadOptions& options) {
    // Built from the labels once, on the first call.
    static const CsvTable table{fileHeader()};
    ArticleImport result;
    TRecordFileReader reader(fileBytes, options, table, result);
    for (const TCsvLine& line : reader.lines()) {
        Article article;
        std::vector<FieldProblem> problems;
        bool numbered = true;
        for (std::size_t c = 0; c < kFileColumns.size(); ++c) {
            const FileColumn& column = kFileColumns[c];
            // Columns missing from a short line are read as blank, so they take their default or
            // are required.
            std::string value = c < line.values.size() ? cleaned(line.values[c], column) : "";
            std::optional<FieldRefusal> refusal;
            if (!isBlank(value))
                refusal = setArticleField(article, column.field, value);
            else if (column.blank == nullptr)
                refusal = FieldRefusal{FieldRefusal::Reason::Required};
            else
                refusal = setArticleField(article, column.field, column.blank);
            if (!refusal) continue;
            problems.push_back(refusedField(articleFieldInfo(column.field).label, *refusal));
            // A refused PLU leaves the row without a number, so the reader gets no PLU for it; any
            // other refusal keeps the row numbered.
            numbered = numbered && column.field != PLU;
        }
        // A refused value left its field at the default, which passes.
        for (FieldProblem& p : articleProblems(article)) problems.push_back(std::move(p));
        // take decides from the PLU and the problems whether the row joins the result; each added
        // row keeps its line number.
        if (reader.take(line, numbered ? std::optional(article.PLU) : std::nullopt, problems))
            result.add(std::move(article), line.number);
    }
    return result;
}

std::vector<Article> pastedArticles(std::string_view clipboardText) {
    std::vector<Article> rows;
    for (std::string line : splitAt(clipboardText, '\n')) {
        if (line.ends_with('\r')) line.pop_back();
        const std::vector<std::string> values = splitAt(line, '\t');
        // A line that is too short ends the whole paste; this includes the empty part after a
        // final newline.
        if (values.size() < kPasteRequired) break;
        Article article;
        for (std::size_t c = 0; c < kPasteColumns.size(); ++c) {
            // Missing barcodes are "0"; the other missing columns keep 0.
            const std::string value =
                c < values.size() ? values[c] : (kPasteColumns[c] >= Barcode1 ? "0" : "");
            // Blank optional columns are skipped, so the article keeps its default there; a blank
            // required column goes to setArticleField like any other value.
            if (value.empty() && c >= kPasteRequired) continue;
            // A refused value ends the paste: the rows so far are returned and this line is
            // dropped.
            if (setArticleField(article, kPasteColumns[c], value)) return rows;
        }
        rows.push_back(std::move(article));
    }
    return rows;
}

}  // namespace tessel
