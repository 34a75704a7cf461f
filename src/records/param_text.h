#pragma once

// The only way a value becomes part of a command's parameter text. Every
// parameter ends with a TAB, so a TAB, a line break or any other control
// character inside a value would shift the fields after it; a letter the
// register cannot store would arrive as "?". Both are refused here, before
// anything is sent, naming the field and the character.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// Why a value cannot go into a parameter text.
struct FieldTextRefusal {
    enum class Reason {
        Control,        // TAB, CR, LF, NUL, ESC or another control character
        NotInEncoding,  // a character the field's encoding cannot carry
        NotUtf8,        // the value is not valid UTF-8 text
    };
    Reason reason = Reason::Control;
    std::string field;         // the field's name as the user knows it
    std::size_t position = 0;  // the character, from 1
    std::string character;     // the character as text ("TAB", "U+001B", "Ł")

    bool operator==(const FieldTextRefusal&) const = default;
};

// "the control character TAB at character 4 cannot be sent" and the like,
// in the interface's language.
std::string fieldTextReason(const FieldTextRefusal& refusal);
// The same with the field: "Field "Name": ... cannot be sent."
std::string fieldTextRefusalText(const FieldTextRefusal& refusal);

// How a field's text reaches the register.
enum class FieldEncoding {
    Plain,   // code page 1251 as it is
    Name,    // the register's own text encoding for names (Đ Ž Ć Č Š đ ž ć č š)
    Secret,  // a password, PIN or key: code page 1251, and a refusal shows the
             // offending character as "*", so no message repeats a part of it
};

// The first reason `value` cannot be a field of that encoding, or nothing.
std::optional<FieldTextRefusal> fieldTextRefusal(std::string_view field, std::string_view value,
                                                 FieldEncoding encoding);

// One checked field of a parameter text: a fixed word of the protocol, a
// number, or a value that passed the check (or the refusal it met).
class FieldText {
public:
    // Fixed words ("R", "A", ""): string literals only, so a runtime string
    // cannot slip in unchecked.
    template <std::size_t N>
    FieldText(const char (&word)[N])
        : FieldText(checked("", std::string_view(word, N - 1), FieldEncoding::Plain)) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) FieldText(Number number)
        : fText(std::to_string(number)) {}

    static FieldText plain(std::string_view field, std::string_view value) {
        return checked(field, value, FieldEncoding::Plain);
    }
    static FieldText name(std::string_view field, std::string_view value) {
        return checked(field, value, FieldEncoding::Name);
    }
    static FieldText secret(std::string_view field, std::string_view value) {
        return checked(field, value, FieldEncoding::Secret);
    }
    static FieldText checked(std::string_view field, std::string_view value,
                             FieldEncoding encoding);

    // The text as the command layer takes it (UTF-8 that narrows to the
    // wire bytes exactly); empty when refused.
    const std::string& text() const { return fText; }
    const std::optional<FieldTextRefusal>& refusal() const { return fRefusal; }

private:
    FieldText() = default;
    std::string fText;
    std::optional<FieldTextRefusal> fRefusal;
};

// A command's parameter text made of checked fields, each followed by a TAB,
// the last one too; or the first refusal among them.
class ParamText {
public:
    ParamText() = default;  // no parameters at all
    ParamText(std::initializer_list<FieldText> fields);

    // One word sent bare, without the TAB after it, as some commands take
    // their single parameter.
    static ParamText bare(const FieldText& word);

    // Text typed whole by a user at the console or on `tessel cmd`, its
    // special symbols already replaced: its TABs are its separators. A
    // character outside code page 1251 is refused unless `lossy`, which
    // sends it as "?", as the register will hold it.
    static ParamText typed(std::string_view field, std::string_view text, bool lossy);

    const std::string& text() const { return fText; }
    const std::optional<FieldTextRefusal>& refusal() const { return fRefusal; }
    bool refused() const { return fRefusal.has_value(); }

private:
    std::string fText;
    std::optional<FieldTextRefusal> fRefusal;
};

}  // namespace tessel
