// tessel-ts-cyrillic: makes the Cyrillic translation file from the Latin one.
// Only the translations change; placeholders (%1, %n), markup (&lt;b&gt;),
// entities and accelerators (&amp;), abbreviations (PLU, TCP/IP), foreign
// words (Bluetooth) and file names (*.csv) pass through unchanged.
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "util/serbian_script.h"

namespace {

// Runs that stay as written besides what the transliteration keeps itself:
// markup as the file holds it (&lt;folder&gt;), file patterns (*.csv), the
// program's own name and command-line options.
const std::regex kKept(R"(&lt;.*?&gt;|\*\.[A-Za-z0-9]+|\bTessel\b|tessel-config|--[a-z]+)");

std::string transliterateText(const std::string& s) {
    const std::string_view text(s);
    std::string out;
    std::size_t from = 0;
    for (std::sregex_iterator it(s.begin(), s.end(), kKept), end; it != end; ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        out += tessel::serbianLatinToCyrillic(text.substr(from, at - from));
        out += it->str();
        from = at + static_cast<std::size_t>(it->length());
    }
    out += tessel::serbianLatinToCyrillic(text.substr(from));
    return out;
}

// Transliterates the body of every <translation> and <numerusform> element.
std::string transliterateFile(const std::string& ts) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t open = std::string::npos;
        std::string closeTag;
        for (const char* tag : {"<translation", "<numerusform"}) {
            const std::size_t at = ts.find(tag, pos);
            if (at < open) {
                open = at;
                closeTag = std::string("</") + (tag + 1) + ">";
            }
        }
        if (open == std::string::npos) break;
        const std::size_t bodyStart = ts.find('>', open) + 1;
        const std::size_t bodyEnd = ts.find(closeTag, bodyStart);
        if (bodyStart == 0 || bodyEnd == std::string::npos) break;
        out.append(ts, pos, bodyStart - pos);
        // A <translation> holding <numerusform>s has no text of its own.
        const std::string_view body(ts.data() + bodyStart, bodyEnd - bodyStart);
        if (body.find('<') != std::string_view::npos) {
            pos = bodyStart;
            continue;
        }
        out += transliterateText(std::string(body));
        pos = bodyEnd;
    }
    out.append(ts, pos);
    const std::string latin = "language=\"sr_Latn\"";
    if (const std::size_t at = out.find(latin); at != std::string::npos)
        out.replace(at, latin.size(), "language=\"sr_Cyrl\"");
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: tessel-ts-cyrillic <latin.ts> <cyrillic.ts>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "tessel-ts-cyrillic: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << transliterateFile(text.str());
    if (!out.flush()) {
        std::cerr << "tessel-ts-cyrillic: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
