#pragma once

// A strict JSON reader for the state file. Every value keeps the line and
// column where it starts, so a value the register refuses can be pointed at;
// numbers are integers only (a fraction or exponent is refused rather than
// rounded), text must be UTF-8, a key may appear once, and nesting is bounded
// so that a hostile file cannot exhaust the stack.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessel::sim {

struct JsonPosition {
    std::size_t line = 1;
    std::size_t column = 1;  // in bytes, from 1
};

class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& message, JsonPosition where)
        : std::runtime_error(message), where_(where) {}
    JsonPosition where() const { return where_; }

private:
    JsonPosition where_;
};

struct JsonMember;

struct JsonValue {
    enum class Kind { null, boolean, integer, string, array, object };

    Kind kind = Kind::null;
    JsonPosition where;
    bool boolean = false;
    std::int64_t integer = 0;
    std::string text;
    std::vector<JsonValue> items;     // array
    std::vector<JsonMember> members;  // object, in file order
};

struct JsonMember {
    std::string key;
    JsonPosition keyAt;
    JsonValue value;
};

inline constexpr int kMaxJsonDepth = 64;

// Throws JsonError at the first fault.
JsonValue parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Typed access; each throws JsonError at the value's position.
bool jsonBoolean(const JsonValue& v);
const std::string& jsonText(const JsonValue& v);
std::int64_t jsonInteger(const JsonValue& v, std::int64_t low, std::int64_t high);
const std::vector<JsonValue>& jsonArray(const JsonValue& v);
const std::vector<JsonMember>& jsonObject(const JsonValue& v);

// Reads an object through one handler per known key; an unknown key is
// refused by name, a missing one is left to the caller's default.
using JsonFields =
    std::initializer_list<std::pair<std::string_view, std::function<void(const JsonValue&)>>>;
void readJsonObject(const JsonValue& v, JsonFields fields);

}  // namespace tessel::sim
