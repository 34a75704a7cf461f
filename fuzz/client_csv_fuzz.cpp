// The client file reader on arbitrary bytes (UTF-8 or code page 1250): every
// problem names a line of the file and a column, and the rows it accepts
// survive a write and a read unchanged (TIN and VAT numbers without blanks
// and commas, since the reader takes one blank out of each and makes the
// first comma a point).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/client_csv.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ClientImport read = importClients(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const CsvProblem& problem : read.problems) {
        FUZZ_CHECK(problem.line >= 2 && problem.line <= lines);
        FUZZ_CHECK(!problem.column.empty());
    }
    for (ClientInfo& client : read.rows) {
        for (std::string* number : {&client.BuyerTIN, &client.BuyerVAT}) {
            std::erase(*number, ' ');
            std::replace(number->begin(), number->end(), ',', '.');
        }
    }
    const std::string written = clientsCsv(read.rows);
    const ClientImport back = importClients(written);
    FUZZ_CHECK(back.problems.empty());
    FUZZ_CHECK(clientsCsv(back.rows) == written);
    return 0;
}
