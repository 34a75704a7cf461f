/*
 * Builds the parameter texts of client command 140 and reads one client back from its answer. Each
 * builder returns a ParamText whose first value is the subcommand letter. clientFromAnswer takes
 * the TAB-separated answer field by field, stores each through setClientField, and stops at the
 * first field refused.
 */
#include "records/client_command.h"

#include <cstdint>

#include "util/answer_field.h"
#include "util/device_text.h"

namespace tessel {

ParamText clientFirstText() {
    return {"F", ""};
}

ParamText clientNextText() {
    return {"N"};
}

ParamText clientReadText(int id) {
    return {"R", id};
}

ParamText clientProgramText(const ClientInfo& c) {
    const auto label = [](ClientField f) { return clientFieldInfo(f).label; };
    // The name is written with the name encoding and the TIN and VAT as plain text, each under its
    // field label so a refusal of the text names the field.
    return {"P", c.ID, FieldText::name(label(ClientField::Client), c.Client),
            FieldText::plain(label(ClientField::BuyerTIN), c.BuyerTIN),
            FieldText::plain(label(ClientField::BuyerVAT), c.BuyerVAT)};
}

ParamText clientDeleteText(int id) {
    return {"D", id, ""};
}

ParamText clientDeleteRangeText(int from, int to) {
    return {"D", from, to};
}

ParamText clientDeleteAllText() {
    return {"D", "A", ""};
}

TAnswerRead<ClientInfo> clientFromAnswer(std::string_view answer, ClientNameReading reading) {
    ClientInfo c;
    const auto store = [&c](ClientField into,
                            const std::string& text) -> std::optional<TAnswerFault> {
        const auto refusal = setClientField(c, into, text);
        if (!refusal) return std::nullopt;
        // The fault carries the field's label, the refused text and the refusal's own wording.
        return recordFieldFault(clientFieldInfo(into).label, text, refusalText(*refusal));
    };
    // Answer fields are counted from 1, the TAB being the separator.
    const auto field = [answer](std::uint8_t index) {
        return get_AnswerField(u'\t', index, answer);
    };
    const std::string name = field(2);
    // Fields are stored in the order number, name, TIN, VAT; the first refusal returns at once, so
    // later fields are not stored.
    if (auto fault = store(ClientField::ID, field(1))) return std::move(*fault);
    // The name is decoded by clientNameFromDeviceText for a single read and by nameFromDeviceText
    // while walking the table, and only then stored.
    if (auto fault = store(ClientField::Client, reading == ClientNameReading::one
                                                    ? clientNameFromDeviceText(name)
                                                    : nameFromDeviceText(name)))
        return std::move(*fault);
    if (auto fault = store(ClientField::BuyerTIN, field(3))) return std::move(*fault);
    if (auto fault = store(ClientField::BuyerVAT, field(4))) return std::move(*fault);
    return c;
}

}  // namespace tessel
