/*
 * Turns a parsed JSON tree into a RegisterState. Each value is checked against the register's
 * limits, and a failure throws a JsonError at the position of the offending value. readJsonObject
 * hands each member to the lambda registered for its key. Parameters start from the model's
 * factory values, and the file's parameters are merged in only after every other member has been
 * read. At the end, nextDocument is raised above the highest journal number.
 */
#include "sim/sim_state_reader.h"

#include "sim/sim_amounts.h"
#include "sim/sim_params.h"
#include "sim/sim_text.h"
#include "util/base64.h"
#include "util/utf8.h"

namespace tessel::sim {

namespace {

// The low and high bounds are ints and are handed to jsonInteger, and the result is narrowed to
// int.
int intIn(const JsonValue& v, int low, int high) {
    return static_cast<int>(jsonInteger(v, low, high));
}

// Counts code points, not bytes, so a limit of 1 accepts one Cyrillic letter even though UTF-8
// stores it in two bytes.
std::string textUpTo(const JsonValue& v, std::size_t maxCodePoints) {
    const std::string& text = jsonText(v);
    if (codePointCount(text) > maxCodePoints) {
        throw JsonError("longer than " + std::to_string(maxCodePoints) + " characters", v.where);
    }
    return text;
}

// Amounts and quantities are decimal text, as the register shows them.
std::int64_t fixedIn(const JsonValue& v, int decimals, std::int64_t low, std::int64_t high) {
    const std::string& text = jsonText(v);
    const auto value = parseFixed(text, decimals);
    if (!value || *value < low || *value > high) {
        throw JsonError("\"" + text + "\" is not an amount with at most " +
                            std::to_string(decimals) + " decimals the register holds",
                        v.where);
    }
    return *value;
}

// Totals and sums may be negative; a price may not.
std::int64_t amount(const JsonValue& v) {
    return fixedIn(v, 2, -kMaxAmount, kMaxAmount);
}

std::int64_t price(const JsonValue& v) {
    return fixedIn(v, 2, 0, kMaxAmount);
}

std::int64_t quantity(const JsonValue& v) {
    return fixedIn(v, 3, -kMaxQuantity, kMaxQuantity);
}

std::string taxGroup(const JsonValue& v) {
    return textUpTo(v, 1);
}

Article articleFrom(const JsonValue& v, int& plu) {
    Article a;
    // 0 marks a missing "plu", since every accepted value is at least kFirstPlu, which is 1.
    plu = 0;
    readJsonObject(
        v,
        {{"plu", [&](const JsonValue& x) { plu = intIn(x, kFirstPlu, kLastPlu); }},
         {"taxGroup", [&](const JsonValue& x) { a.taxGroup = taxGroup(x); }},
         {"stockGroup", [&](const JsonValue& x) { a.stockGroup = intIn(x, 1, kLastStockGroup); }},
         {"priceType", [&](const JsonValue& x) { a.priceType = intIn(x, 0, 1); }},
         {"price", [&](const JsonValue& x) { a.price = price(x); }},
         {"turnover", [&](const JsonValue& x) { a.turnover = amount(x); }},
         {"soldQty", [&](const JsonValue& x) { a.soldQty = quantity(x); }},
         {"stockQty", [&](const JsonValue& x) { a.stockQty = quantity(x); }},
         {"singleSale", [&](const JsonValue& x) { a.singleSale = jsonBoolean(x); }},
         {"barcodes",
          [&](const JsonValue& x) {
              const auto& codes = jsonArray(x);
              // At most four barcodes; when fewer are given, the remaining slots stay empty.
              if (codes.size() > a.barcodes.size())
                  throw JsonError("more than 4 barcodes", x.where);
              for (std::size_t i = 0; i < codes.size(); ++i) {
                  a.barcodes[i] = jsonText(codes[i]);
                  // This limit counts bytes, not code points.
                  if (a.barcodes[i].size() > kBarcodeLength)
                      throw JsonError("barcode longer than 13 digits", codes[i].where);
              }
          }},
         {"name", [&](const JsonValue& x) { a.name = textUpTo(x, kArticleNameLength); }}});
    if (plu == 0) throw JsonError("article without \"plu\"", v.where);
    return a;
}

Client clientFrom(const JsonValue& v, int& number) {
    Client c;
    number = 0;
    readJsonObject(
        v, {{"number", [&](const JsonValue& x) { number = intIn(x, kFirstClient, kLastClient); }},
            {"name", [&](const JsonValue& x) { c.name = textUpTo(x, kClientNameLength); }},
            {"tin", [&](const JsonValue& x) { c.tin = textUpTo(x, kClientTinLength); }},
            {"vat", [&](const JsonValue& x) { c.vat = textUpTo(x, kClientVatLength); }}});
    if (number == 0) throw JsonError("client without \"number\"", v.where);
    return c;
}

JournalDocument documentFrom(const JsonValue& v) {
    JournalDocument d;
    // A separate flag is needed because 0 is a valid time.
    bool timed = false;
    readJsonObject(v,
                   {{"number", [&](const JsonValue& x) { d.number = intIn(x, 1, kLastDocument); }},
                    {"time",
                     [&](const JsonValue& x) {
                         const auto time = parseRegisterTime(jsonText(x));
                         if (!time) throw JsonError("not a date and time of the register", x.where);
                         d.time = *time;
                         timed = true;
                     }},
                    {"lines", [&](const JsonValue& x) {
                         for (const JsonValue& line : jsonArray(x))
                             d.lines.push_back(jsonText(line));
                     }}});
    if (d.number == 0 || !timed)
        throw JsonError("document without \"number\" or \"time\"", v.where);
    return d;
}

SaleLine saleLineFrom(const JsonValue& v) {
    SaleLine l;
    readJsonObject(
        v, {{"plu", [&](const JsonValue& x) { l.plu = intIn(x, kFirstPlu, kLastPlu); }},
            {"name", [&](const JsonValue& x) { l.name = textUpTo(x, kArticleNameLength); }},
            {"taxGroup", [&](const JsonValue& x) { l.taxGroup = taxGroup(x); }},
            {"quantity", [&](const JsonValue& x) { l.quantity = fixedIn(x, 3, 1, kMaxQuantity); }},
            {"price", [&](const JsonValue& x) { l.price = price(x); }},
            {"amount", [&](const JsonValue& x) { l.amount = amount(x); }}});
    if (l.plu == 0 || l.quantity == 0)
        throw JsonError("sale line without \"plu\" or \"quantity\"", v.where);
    return l;
}

Receipt receiptFrom(const JsonValue& v) {
    Receipt r;
    readJsonObject(
        v,
        {{"open", [&](const JsonValue& x) { r.open = jsonBoolean(x); }},
         {"reclamation", [&](const JsonValue& x) { r.reclamation = jsonBoolean(x); }},
         {"operator", [&](const JsonValue& x) { r.operatorNumber = intIn(x, 0, kOperatorCount); }},
         {"iosa", [&](const JsonValue& x) { r.iosa = jsonText(x); }},
         {"reference", [&](const JsonValue& x) { r.reference = jsonText(x); }},
         {"lines",
          [&](const JsonValue& x) {
              for (const JsonValue& line : jsonArray(x)) r.lines.push_back(saleLineFrom(line));
          }},
         {"total", [&](const JsonValue& x) { r.total = amount(x); }},
         {"paid", [&](const JsonValue& x) { r.paid = amount(x); }},
         {"cashPaid", [&](const JsonValue& x) { r.cashPaid = amount(x); }}});
    // An open receipt prints its operator's name at the end.
    if (r.open && r.operatorNumber == 0) throw JsonError("open receipt without operator", v.where);
    // Refused whenever receiptCorrections returns false for these lines.
    if (!receiptCorrections(r))
        throw JsonError("sale lines beyond what the register holds", v.where);
    return r;
}

// Values the file gives replace the factory ones, index by index.
void mergeParameters(const JsonValue& v, ParameterValues& values) {
    for (const JsonMember& m : jsonObject(v)) {
        const ParamDef* def = findParameter(m.key);
        if (!def) throw JsonError("unknown parameter \"" + m.key + "\"", m.keyAt);
        auto& target = values[def->name];
        const auto& given = jsonArray(m.value);
        // The factory list fixes how many values a parameter has, so a longer array is refused.
        if (given.size() > target.size()) {
            throw JsonError(def->name + " has " + std::to_string(target.size()) + " values",
                            m.value.where);
        }
        for (std::size_t i = 0; i < given.size(); ++i) {
            const std::string& value = jsonText(given[i]);
            if (def->kind != ParamKind::readOnly && !acceptsValue(*def, value))
                throw JsonError("value refused by " + def->name, given[i].where);
            target[i] = value;
        }
    }
}

}  // namespace

RegisterState readState(const JsonValue& root, const std::string& model) {
    RegisterState s;
    s.parameters = factoryParameters(model);
    // Points into root, which outlives this call; it is merged once the whole root has been read.
    const JsonValue* parameters = nullptr;
    readJsonObject(
        root, {{"articles",
                [&](const JsonValue& x) {
                    for (const JsonValue& item : jsonArray(x)) {
                        int plu = 0;
                        Article a = articleFrom(item, plu);
                        // emplace returns false when the PLU is already present, so a second entry
                        // with the same PLU is an error rather than an overwrite.
                        if (!s.articles.emplace(plu, std::move(a)).second)
                            throw JsonError("PLU " + std::to_string(plu) + " given twice",
                                            item.where);
                    }
                }},
               {"clients",
                [&](const JsonValue& x) {
                    for (const JsonValue& item : jsonArray(x)) {
                        int number = 0;
                        Client c = clientFrom(item, number);
                        if (!s.clients.emplace(number, std::move(c)).second)
                            throw JsonError("client " + std::to_string(number) + " given twice",
                                            item.where);
                    }
                }},
               {"parameters", [&](const JsonValue& x) { parameters = &x; }},
               {"serialNumber", [&](const JsonValue& x) { s.serialNumber = textUpTo(x, 6); }},
               {"fiscalized", [&](const JsonValue& x) { s.fiscalized = jsonBoolean(x); }},
               {"clockOffsetSeconds",
                [&](const JsonValue& x) {
                    s.clockOffset = jsonInteger(x, -kMaxClockOffset, kMaxClockOffset);
                }},
               {"journal",
                [&](const JsonValue& x) {
                    for (const JsonValue& d : jsonArray(x)) s.journal.push_back(documentFrom(d));
                }},
               {"nextDocument",
                [&](const JsonValue& x) { s.nextDocument = intIn(x, 1, kLastDocument + 1); }},
               {"cashInDrawer", [&](const JsonValue& x) { s.cashInDrawer = amount(x); }},
               {"cashInSum", [&](const JsonValue& x) { s.cashInSum = amount(x); }},
               {"cashOutSum", [&](const JsonValue& x) { s.cashOutSum = amount(x); }},
               {"receipt", [&](const JsonValue& x) { s.receipt = receiptFrom(x); }},
               {"logo",
                [&](const JsonValue& x) {
                    const auto logo = decodeBase64(jsonText(x));
                    if (!logo) throw JsonError("not Base64", x.where);
                    s.logo = *logo;
                }},
               {"paperEnd", [&](const JsonValue& x) { s.paperEnd = jsonBoolean(x); }},
               {"paperNearEnd", [&](const JsonValue& x) { s.paperNearEnd = jsonBoolean(x); }}});
    if (parameters) mergeParameters(*parameters, s.parameters);
    // Keeps new numbers from repeating stored ones: a file with nextDocument 5 and documents up to
    // 120 resumes at 121, and a missing nextDocument, which defaults to 1, is raised in the same
    // way.
    for (const JournalDocument& d : s.journal)
        s.nextDocument = std::max(s.nextDocument, d.number + 1);
    return s;
}

}  // namespace tessel::sim
