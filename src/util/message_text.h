#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a message template so the translation tools find it (they know the
// macro by name); the text itself stays as written. Written exactly as Qt
// writes it, so a Qt header included before or after redefines nothing.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tessel {

// The translation context of the messages the toolkit-free layers compose:
// every template is marked QT_TRANSLATE_NOOP("Records", "...").
inline constexpr const char* kMessageContext = "Records";
// The context of the parameters' list items, QT_TRANSLATE_NOOP("TParamItems", "...").
inline constexpr const char* kParamItemsContext = "TParamItems";

// Gives a marked text of a context in the interface's language (UTF-8); a
// text it does not know comes back as it is.
using TMessageTranslator = std::function<std::string(const char* context, const char* source)>;

// The window installs a translator when its language changes; without one
// (the command line) every message is the English template. One for the
// whole program; it may be replaced while a worker composes a message.
void setMessageTranslator(TMessageTranslator translator);

// A message from its template: translated first, then %1 .. %9 replaced by
// the first to the ninth argument, in one pass (an argument's own "%1"
// stays). A placeholder without an argument stays as written. Messages given as
// arguments are composed (and translated) by their own call.
std::string messageText(const char* source, std::initializer_list<std::string_view> arguments = {});

// A marked text of another context, translated as it is.
std::string translatedText(const char* context, const char* source);

}  // namespace tessel
