#include "util/message_text.h"

#include <utility>

namespace tessel {

namespace {

TMessageTranslator& translator() {
    static TMessageTranslator installed;
    return installed;
}

}  // namespace

void setMessageTranslator(TMessageTranslator given) {
    translator() = std::move(given);
}

std::string messageText(const char* source, std::initializer_list<std::string_view> arguments) {
    const std::string pattern = translator() ? translator()(source) : std::string(source);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            text += *(arguments.begin() + index);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace tessel
