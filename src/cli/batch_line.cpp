/*
 * Splits one batch line into words by walking it one character at a time. The current word is
 * built in a buffer and pushed when a blank or the end of the line closes it. Quotes and
 * backslashes add to the current word instead of starting a new one, so a'b c'd gives the single
 * word ab cd. On the first unterminated quote or trailing backslash, it returns no words and only
 * the reason.
 */
#include "cli/batch_line.h"

namespace tessel::cli {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

BatchLineWords splitBatchLine(std::string_view line) {
    BatchLineWords result;
    std::string word;
    bool inWord = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isBlank(c)) {
            // inWord decides, not word.empty(), so '' followed by a blank still yields one empty
            // word.
            if (inWord) result.words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos) return {{}, "unterminated ' quote"};
            word.append(line.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            for (++i;; ++i) {
                if (i >= line.size()) return {{}, "unterminated \" quote"};
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                word += line[i];
            }
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= line.size()) return {{}, "a backslash ends the line"};
            word += line[i + 1];
            inWord = true;
            i += 2;
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    if (inWord) result.words.push_back(std::move(word));
    return result;
}

}  // namespace tessel::cli
