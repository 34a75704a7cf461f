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

std::optional<ClientInfo> clientFromAnswer(std::string_view answer, ClientNameReading reading) {
    const auto field = [answer](std::uint8_t index) {
        return get_AnswerField(u'\t', index, answer);
    };
    const std::string name = field(2);
    ClientInfo c;
    if (setClientField(c, ClientField::ID, field(1)) ||
        setClientField(c, ClientField::Client,
                       reading == ClientNameReading::one ? clientNameFromDeviceText(name)
                                                         : nameFromDeviceText(name)) ||
        setClientField(c, ClientField::BuyerTIN, field(3)) ||
        setClientField(c, ClientField::BuyerVAT, field(4)))
        return std::nullopt;
    return c;
}

}  // namespace tessel
