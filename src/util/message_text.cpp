/*
 * Keeps one translator for the whole program behind a mutex, and builds messages from templates.
 * translatedText copies the current translator under the lock, then calls it outside the lock.
 * messageText translates the template first and then fills in the %1..%9 placeholders in a single
 * left-to-right pass.
 */
#include "util/message_text.h"

#include <mutex>
#include <utility>

namespace tessel {

namespace {

// The window may change the language while a transfer composes a message on
// its worker thread.
std::mutex& translatorGuard() {
    static std::mutex guard;
    return guard;
}

TMessageTranslator& translator() {
    static TMessageTranslator installed;
    return installed;
}

TMessageTranslator currentTranslator() {
    const std::lock_guard lock(translatorGuard());
    // The lock is held only for the copy; translating afterwards does not block a concurrent
    // setMessageTranslator, and it keeps using the copy that was taken.
    return translator();
}

}  // namespace

void setMessageTranslator(TMessageTranslator given) {
    const std::lock_guard lock(translatorGuard());
    translator() = std::move(given);
}

std::string translatedText(const char* context, const char* source) {
    const TMessageTranslator translate = currentTranslator();
    // An empty std::function, which is the state before any install, returns the source text
    // unchanged.
    return translate ? translate(context, source) : std::string(source);
}

std::string messageText(const char* source, std::initializer_list<std::string_view> arguments) {
    const std::string pattern = translatedText(kMessageContext, source);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // When the next character is not a digit, this subtraction wraps to a huge unsigned index;
        // that index fails the range test below, so the character is copied as is.
        const auto index = static_cast<std::size_t>(next - '1');
        // With two arguments, "%2" becomes the second one, while "%3", "%0" and "%%" stay literal;
        // "%10" becomes the first argument followed by "0".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            text += *(arguments.begin() + index);
            // This skips the digit, and the inserted argument is not scanned again, so a "%1"
            // inside an argument survives.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace tessel
