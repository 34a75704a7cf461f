/*
 * Times three paths of the Items grid model over the same 24,000 generated articles: rebuilding
 * the model from imported CSV text, appending the articles one at a time, and writing the model's
 * rows durably to a temporary file. Each figure holds the median of five timed runs and its limit
 * in milliseconds. The one model is shared by all three timed lambdas, so the export writes the
 * rows left by the last append run. The temporary file is removed before the figures are returned.
 */
#include "grid_figures.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "../common/rounds.h"
#include "app/pages/articles_model.h"
#include "records/article_csv.h"
#include "util/durable_file.h"

namespace tessel::bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 24000;
constexpr int kRuns = 5;

// Each row is distinct, with the same values on every call: i = 1004 gives PLU 1005, VAT 5, Price
// 4.5 and StockQty 3. The Latin and Cyrillic letters in Name put multi-byte UTF-8 text through the
// CSV code.
std::vector<Article> sampleRows() {
    std::vector<Article> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        Article& a = rows[static_cast<std::size_t>(i)];
        a.PLU = i + 1;
        a.VAT = 1 + i % 5;
        a.Name = "Šećer Йогурт " + std::to_string(i);
        a.Price = (i % 1000) + 0.5;
        a.StockQty = i % 7;
        a.Barcode[0] = std::to_string(8600000000000LL + i);
    }
    return rows;
}

template <typename Work>
double medianMs(Work work) {
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        work();
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(runs);
}

}  // namespace

std::vector<GridFigure> gridFigures() {
    const std::vector<Article> rows = sampleRows();
    // The CSV text is built once, outside any timing, so the import figure covers only parsing and
    // setRows.
    const std::string file = articlesCsv(rows);
    const auto target = std::filesystem::temp_directory_path() / "tessel_bench_items.csv";
    TArticlesModel model;
    std::vector<GridFigure> figures;
    figures.push_back({"grid model: import of a 24,000-row file", medianMs([&] {
                           // Clearing at the start of each run makes every run start from an empty
                           // model; without it the append runs would grow the model to 120,000
                           // rows.
                           model.clear();
                           model.setRows(importArticles(file).rows);
                       }),
                       200});
    figures.push_back({"grid model: 24,000 rows fed one by one", medianMs([&] {
                           model.clear();
                           for (const Article& a : rows) model.append(a);
                       }),
                       200});
    figures.push_back({"grid model: export of 24,000 rows",
                       medianMs([&] { replaceFileDurably(target, articlesCsv(model.rows())); }),
                       100});
    std::filesystem::remove(target);
    return figures;
}

}  // namespace tessel::bench
