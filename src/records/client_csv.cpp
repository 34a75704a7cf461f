/*
 * Writes clients to a CSV file and reads one back through the shared record-file reader. Columns
 * follow the ClientField order, so column c is field c and the header is the field labels.
 * Importing sets each column through setClientField, adds the clientProblems of the row, and lets
 * the reader decide for each line whether the client is kept with its line number. buyerProblems
 * runs the full check with the buyer rules again on chosen rows.
 */
#include "records/client_csv.h"

#include "records/client_check.h"
#include "records/csv.h"

namespace tessel {

namespace {

// Relies on ClientField values running from 0 to kClientFieldCount - 1 in column order.
constexpr ClientField fieldAt(int column) {
    return static_cast<ClientField>(column);
}

// Every column but the name is cleaned as a number.
std::string cleaned(std::string value, ClientField field) {
    return field == ClientField::Client ? value : cleanedNumber(std::move(value));
}

const char* label(ClientField field) {
    return clientFieldInfo(field).label;
}

std::vector<std::string> fileHeader() {
    return fieldsHeader(kClientFieldCount, label);
}

}  // namespace

std::string clientsCsv(std::span<const ClientInfo> clients, TCsvValues how) {
    TCsvWriter writer(how);
    writer.addLine(fileHeader());
    std::vector<std::string> values;
    for (const ClientInfo& client : clients) {
        values.clear();
        for (int c = 0; c < kClientFieldCount; ++c)
            values.push_back(clientFieldText(client, fieldAt(c)));
        writer.addLine(values);
    }
    return writer.text();
}

ClientImport importClients(std::string_view fileBytes, const CsvReadOptions& options,
                           bool buyerCheck) {
    // Built on the first call and shared by later ones; it holds the expected header and the row
    // limit.
    static const CsvTable table{fileHeader(), kClientRowLimit};
    ClientImport result;
    TRecordFileReader reader(fileBytes, options, table, result);
    for (const TCsvLine& line : reader.lines()) {
        ClientInfo client;
        std::vector<FieldProblem> problems;
        const bool numbered = lineFields(
            line, kClientFieldCount,
            [&client](ClientField f, std::string_view v) { return setClientField(client, f, v); },
            label, cleaned, problems);
        // Limit and buyer problems go after the parsing problems, so each line keeps that order.
        for (FieldProblem& p : clientProblems(client, buyerCheck)) problems.push_back(std::move(p));
        // When no number could be read, the line is handed over without one and takes no part in
        // the number checks.
        if (reader.take(line, numbered ? std::optional(client.ID) : std::nullopt, problems))
            result.add(std::move(client), line.number);
    }
    return result;
}

std::vector<CsvProblem> buyerProblems(const ClientImport& read, std::span<const std::size_t> rows) {
    std::vector<CsvProblem> problems;
    for (const std::size_t i : rows)
        for (FieldProblem& p : clientProblems(read.rows[i], true))
            problems.push_back({read.lines[i], std::move(p.column), std::move(p.reason)});
    return problems;
}

}  // namespace tessel
