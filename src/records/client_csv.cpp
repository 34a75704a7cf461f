#include "records/client_csv.h"

#include "records/csv.h"
#include "util/code_page.h"
#include "util/utf8.h"

namespace tessel {

namespace {

constexpr ClientField fieldAt(int column) {
    return static_cast<ClientField>(column);
}

// Every column but the name is cleaned as a number.
std::string cleaned(std::string value, ClientField field) {
    return field == ClientField::Client ? value : cleanedNumber(std::move(value));
}

// Files from older tools are in the Serbian Latin code page.
std::string fileText(std::string_view bytes) {
    if (!firstInvalidUtf8(bytes)) return std::string(bytes);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return decodeCodePage(ByteView(data, bytes.size()), kCodePage1250);
}

}  // namespace

std::string clientsCsv(std::span<const ClientInfo> clients, TCsvValues how) {
    TCsvWriter writer(how);
    std::vector<std::string> values;
    for (int c = 0; c < kClientFieldCount; ++c) values.push_back(clientFieldInfo(fieldAt(c)).label);
    writer.addLine(values);
    for (const ClientInfo& client : clients) {
        values.clear();
        for (int c = 0; c < kClientFieldCount; ++c)
            values.push_back(clientFieldText(client, fieldAt(c)));
        writer.addLine(values);
    }
    return writer.text();
}

ClientImport importClients(std::string_view fileBytes) {
    ClientImport result;
    const std::vector<TCsvLine> lines = readCsv(fileText(fileBytes));
    std::size_t clients = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const TCsvLine& line = lines[i];
        if (line.blank) continue;
        if (++clients > kClientRowLimit) {
            result.problems.push_back(
                {line.number,
                 clientFieldInfo(ClientField::ID).label,
                 {FieldRefusal::Reason::TooManyRows, 0, static_cast<int>(kClientRowLimit)}});
            break;
        }
        ClientInfo client;
        bool refused = false;
        for (int c = 0; c < kClientFieldCount; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const std::string value =
                cleaned(at < line.values.size() ? line.values[at] : "", fieldAt(c));
            if (const auto refusal = setClientField(client, fieldAt(c), value)) {
                result.problems.push_back(
                    {line.number, clientFieldInfo(fieldAt(c)).label, *refusal});
                refused = true;
            }
        }
        if (!refused) result.rows.push_back(std::move(client));
    }
    return result;
}

}  // namespace tessel
