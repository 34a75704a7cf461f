#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/client.h"
#include "records/record_file.h"

namespace tessel {

// The client file: a header of display labels, then one line per client,
// columns Number, Client, Buyer TIN, Buyer VAT.
std::string clientsCsv(std::span<const ClientInfo> clients, TCsvValues how = TCsvValues::exact);

// A whole client file, checked before anything uses it (record_file.h):
// the rows of its lines and every problem, in file order. Blank lines are
// skipped. The number, TIN and VAT number may lose one blank and have their
// first "," made "."; a blank one is 0. Every client is checked as a save
// checks it (clientProblems, the buyer check when asked) and a number may
// stand on one line only. A file of more than 100,000 clients is refused at
// the first line too many.
using ClientImport = RecordImport<ClientInfo>;
ClientImport importClients(std::string_view fileBytes, const CsvReadOptions& options = {},
                           bool buyerCheck = false);

// The buyer check of some rows of a file (their indexes), on their lines.
std::vector<CsvProblem> buyerProblems(const ClientImport& read, std::span<const std::size_t> rows);

}  // namespace tessel
