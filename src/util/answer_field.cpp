#include "util/answer_field.h"

#include "util/utf8.h"

namespace tessel {

std::string get_AnswerField(char16_t delimiter, std::uint8_t index, std::string_view text) {
    // UTF-8 never matches a character inside another one, so searching for
    // the delimiter's bytes finds exactly the delimiter characters.
    std::string mark;
    appendUtf8(mark, delimiter);
    std::size_t start = 0;
    for (unsigned passed = 0; passed < index; ++passed) {
        const std::size_t at = text.find(mark, start);
        if (at == std::string_view::npos) return {};
        start = at + mark.size();
    }
    const std::size_t end = text.find(mark, start);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace tessel
