#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/article_csv.h"
#include "records/client.h"

namespace tessel {

// The client file: a header of display labels, then one line per client,
// columns Number, Client, Buyer TIN, Buyer VAT.
std::string clientsCsv(std::span<const ClientInfo> clients, TCsvValues how = TCsvValues::exact);

// A whole client file, checked before anything uses it: the rows of every
// line after the first, and every value refused, in file order. The file is
// UTF-8 (with or without a byte-order mark) or, when it is not valid UTF-8,
// code page 1250. Blank lines are skipped. The number, TIN and VAT number
// may lose one blank and have their first "," made "."; a blank one is 0.
// A file of more than 100,000 clients is refused at the first line too many.
struct ClientImport {
    std::vector<ClientInfo> rows;
    std::vector<CsvProblem> problems;
};
ClientImport importClients(std::string_view fileBytes);

}  // namespace tessel
