#include "records/client_command.h"

#include <cstdint>

#include "records/command_fields.h"
#include "util/answer_field.h"
#include "util/device_text.h"

namespace tessel {

std::string clientFirstText() {
    return commandFields({"F", ""});
}

std::string clientNextText() {
    return commandFields({"N"});
}

std::string clientReadText(int id) {
    return commandFields({"R", std::to_string(id)});
}

std::string clientProgramText(const ClientInfo& c) {
    return commandFields(
        {"P", std::to_string(c.ID), nameToDeviceText(c.Client), c.BuyerTIN, c.BuyerVAT});
}

std::string clientDeleteText(int id) {
    return commandFields({"D", std::to_string(id), ""});
}

std::string clientDeleteRangeText(int from, int to) {
    return commandFields({"D", std::to_string(from), std::to_string(to)});
}

std::string clientDeleteAllText() {
    return commandFields({"D", "A", ""});
}

TAnswerRead<ClientInfo> clientFromAnswer(std::string_view answer, ClientNameReading reading) {
    ClientInfo c;
    const auto store = [&c](ClientField into,
                            const std::string& text) -> std::optional<TAnswerFault> {
        const auto refusal = setClientField(c, into, text);
        if (!refusal) return std::nullopt;
        return recordFieldFault(clientFieldInfo(into).label, text, refusalText(*refusal));
    };
    const auto field = [answer](std::uint8_t index) {
        return get_AnswerField(u'\t', index, answer);
    };
    const std::string name = field(2);
    if (auto fault = store(ClientField::ID, field(1))) return std::move(*fault);
    if (auto fault = store(ClientField::Client, reading == ClientNameReading::one
                                                    ? clientNameFromDeviceText(name)
                                                    : nameFromDeviceText(name)))
        return std::move(*fault);
    if (auto fault = store(ClientField::BuyerTIN, field(3))) return std::move(*fault);
    if (auto fault = store(ClientField::BuyerVAT, field(4))) return std::move(*fault);
    return c;
}

}  // namespace tessel
