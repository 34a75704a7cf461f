// The article file reader and the clipboard rows on arbitrary text: every
// problem names a line of the file and a column, and the rows it accepts
// survive a write and a read unchanged (barcodes without blanks, since the
// reader takes one blank out of each).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/article_csv.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ArticleImport read = importArticles(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const CsvProblem& problem : read.problems) {
        FUZZ_CHECK(problem.line >= 2 && problem.line <= lines);
        FUZZ_CHECK(!problem.column.empty());
    }
    for (Article& article : read.rows)
        for (std::string& barcode : article.Barcode) std::erase(barcode, ' ');
    const std::string written = articlesCsv(read.rows);
    const ArticleImport back = importArticles(written);
    FUZZ_CHECK(back.problems.empty());
    FUZZ_CHECK(articlesCsv(back.rows) == written);
    pastedArticles(text);
    return 0;
}
