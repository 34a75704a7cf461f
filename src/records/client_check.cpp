/*
 * Checks client records against the register's field limits and, when asked, against the buyer TIN
 * and VAT rules. clientProblems gathers every refusal of one client as labelled field problems,
 * while buyerRefusal gives only the first buyer failure of one row. refusedClientRows first runs
 * the shared row checker without the buyer check and only then looks for buyer failures, so a
 * limit or duplicate refusal is reported before any buyer refusal.
 */
#include "records/client_check.h"

namespace tessel {

namespace {

using enum ClientField;

// The number is checked as a numeric range between the field's minimum and maximum; every other
// field is checked as text no longer than its maximum, the name with the name encoding and the TIN
// and VAT as plain text.
void checkLimits(std::vector<FieldProblem>& problems, const ClientInfo& client, ClientField field) {
    const ClientFieldInfo& info = clientFieldInfo(field);
    if (field == ID)
        checkRange(problems, info.label, client.ID, info.minimum, info.maximum);
    else
        checkText(problems, info.label, clientFieldText(client, field),
                  static_cast<std::size_t>(info.maximum),
                  field == Client ? FieldEncoding::Name : FieldEncoding::Plain);
}

}  // namespace

std::vector<FieldProblem> clientProblems(const ClientInfo& client, bool buyerCheck) {
    std::vector<FieldProblem> problems;
    for (const ClientField field : {ID, Client, BuyerTIN, BuyerVAT})
        checkLimits(problems, client, field);
    // Limit problems stay first in the list and buyer problems follow; when both the TIN and the
    // VAT fail, both are reported.
    if (!buyerCheck) return problems;
    using enum RowRefusal::Reason;
    // The texts the grid's save shows for them.
    if (!SDC_checkBuyer_TIN(client.BuyerTIN))
        problems.push_back({clientFieldInfo(BuyerTIN).label,
                            rowRefusalText(RowRefusal{BuyerTin, 0, client.ID}, "")});
    if (!SDC_checkBuyer_VAT(client.BuyerVAT))
        problems.push_back({clientFieldInfo(BuyerVAT).label,
                            rowRefusalText(RowRefusal{BuyerVat, 0, client.ID}, "")});
    return problems;
}

std::optional<RowRefusal> buyerRefusal(const ClientInfo& client, int row) {
    using enum RowRefusal::Reason;
    // The TIN is tested before the VAT, so a client failing both is refused for its TIN only.
    if (!SDC_checkBuyer_TIN(client.BuyerTIN)) return RowRefusal{BuyerTin, row, client.ID};
    if (!SDC_checkBuyer_VAT(client.BuyerVAT)) return RowRefusal{BuyerVat, row, client.ID};
    return std::nullopt;
}

std::optional<RowRefusal> refusedClientRows(std::span<const ClientInfo> rows, bool buyerCheck) {
    // The shared checker gets kLastClient as the highest number, the client number as the key and
    // the limit checks without the buyer rules.
    if (auto refusal = refusedRows(
            rows, kLastClient, [](const ClientInfo& c) { return c.ID; },
            [](const ClientInfo& c) { return clientProblems(c, false); }))
        return refusal;
    if (!buyerCheck) return std::nullopt;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto refusal = buyerRefusal(rows[i], static_cast<int>(i) + 1)) return refusal;
    return std::nullopt;
}

}  // namespace tessel
