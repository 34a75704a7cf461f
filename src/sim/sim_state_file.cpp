/*
 * Converts RegisterState to and from JSON text. Amounts and quantities are written by formatFixed
 * as decimal strings, with 2 decimals for hundredths and 3 for thousandths. Journal times are
 * written by formatRegisterTime. Reading goes through parseJson and readState, and the position
 * carried by a JsonError becomes part of a StateFileError message. Saving and backing up both
 * write through replaceFileDurably, so each write replaces the whole target file.
 */
#include "sim/sim_state_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "sim/sim_state_reader.h"
#include "sim/sim_text.h"
#include "util/base64.h"
#include "util/durable_file.h"

namespace tessel::sim {

namespace {

using nlohmann::json;

// The PLU is the map key, so it is written into the object and readState puts it back as the key.
json toJson(const Article& a, int plu) {
    return {{"plu", plu},
            {"taxGroup", a.taxGroup},
            {"stockGroup", a.stockGroup},
            {"priceType", a.priceType},
            {"price", formatFixed(a.price, 2)},
            {"turnover", formatFixed(a.turnover, 2)},
            {"soldQty", formatFixed(a.soldQty, 3)},
            {"stockQty", formatFixed(a.stockQty, 3)},
            {"singleSale", a.singleSale},
            {"barcodes", a.barcodes},
            {"name", a.name}};
}

json toJson(const Receipt& r) {
    json lines = json::array();
    for (const SaleLine& l : r.lines) {
        lines.push_back({{"plu", l.plu},
                         {"name", l.name},
                         {"taxGroup", l.taxGroup},
                         {"quantity", formatFixed(l.quantity, 3)},
                         {"price", formatFixed(l.price, 2)},
                         {"amount", formatFixed(l.amount, 2)}});
    }
    return {{"open", r.open},
            {"reclamation", r.reclamation},
            {"operator", r.operatorNumber},
            {"iosa", r.iosa},
            {"reference", r.reference},
            {"lines", lines},
            {"total", formatFixed(r.total, 2)},
            {"paid", formatFixed(r.paid, 2)},
            {"cashPaid", formatFixed(r.cashPaid, 2)}};
}

json toJson(const RegisterState& s) {
    json articles = json::array();
    // std::map iterates in ascending key order, so the same state always gives the same text.
    for (const auto& [plu, a] : s.articles) articles.push_back(toJson(a, plu));
    json clients = json::array();
    for (const auto& [number, c] : s.clients) {
        clients.push_back({{"number", number}, {"name", c.name}, {"tin", c.tin}, {"vat", c.vat}});
    }
    json journal = json::array();
    for (const JournalDocument& d : s.journal) {
        journal.push_back({{"number", d.number},
                           {"time", formatRegisterTime(d.time, false)},
                           {"lines", d.lines}});
    }
    // The parameter map is written as an object of arrays, keyed by canonical name.
    return {{"articles", articles},
            {"clients", clients},
            {"parameters", s.parameters},
            {"serialNumber", s.serialNumber},
            {"fiscalized", s.fiscalized},
            {"clockOffsetSeconds", s.clockOffset},
            {"journal", journal},
            {"nextDocument", s.nextDocument},
            {"cashInDrawer", formatFixed(s.cashInDrawer, 2)},
            {"cashInSum", formatFixed(s.cashInSum, 2)},
            {"cashOutSum", formatFixed(s.cashOutSum, 2)},
            {"receipt", toJson(s.receipt)},
            {"logo", encodeBase64(s.logo)},
            {"paperEnd", s.paperEnd},
            {"paperNearEnd", s.paperNearEnd}};
}

}  // namespace

RegisterState parseStateText(std::string_view text, const std::string& model,
                             const std::string& path) {
    try {
        return readState(parseJson(text), model);
    } catch (const JsonError& e) {
        throw StateFileError("state file " + path + ": line " + std::to_string(e.where().line) +
                             ", column " + std::to_string(e.where().column) + ": " + e.what());
    }
}

RegisterState loadStateFile(const std::string& path, const std::string& model) {
    // Binary mode passes the bytes through without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StateFileError("state file " + path + ": cannot read: " + std::strerror(errno));
    std::ostringstream content;
    content << in.rdbuf();
    return parseStateText(content.str(), model, path);
}

std::string stateText(const RegisterState& state) {
    // dump(1) indents each level by one space, and the text ends with a newline.
    return toJson(state).dump(1) + '\n';
}

void saveStateFile(const std::string& path, const RegisterState& state) {
    std::string text;
    try {
        text = stateText(state);
    } catch (const nlohmann::json::exception& e) {
        throw StateFileError("state file " + path + ": cannot write: " + e.what());
    }
    // Cleared so that a stale errno is not reported when replaceFileDurably fails without setting
    // it.
    errno = 0;
    if (!replaceFileDurably(path, text)) {
        // errno names the cause where the system sets it.
        throw StateFileError("state file " + path + ": cannot write" +
                             (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
}

// Written as the state file is, durably: a copy over an older backup is what
// some C++ libraries cannot do on Windows.
void backUpStateFile(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be checked counts as absent
    // and no backup is made.
    if (!std::filesystem::exists(path, error)) return;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    errno = 0;
    if (in) content << in.rdbuf();
    // A file that cannot be opened or a backup that cannot be written both end in the same error.
    if (!in || !replaceFileDurably(path + ".bak", content.str())) {
        throw StateFileError("state file " + path + ": cannot keep a backup" +
                             (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
}

}  // namespace tessel::sim
