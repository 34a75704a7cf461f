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
