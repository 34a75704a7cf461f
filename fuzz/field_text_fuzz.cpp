// Any value through the field boundary: what it takes holds no control
// character and reaches the wire whole, so a joined parameter text has
// exactly one TAB per field; what it refuses names a place inside the value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/param_text.h"
#include "util/code_page.h"
#include "util/utf8.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    for (const FieldEncoding encoding :
         {FieldEncoding::Plain, FieldEncoding::Name, FieldEncoding::Secret}) {
        const FieldText field = FieldText::checked("Field", value, encoding);
        const ParamText text{"P", field, 7};
        if (const auto& refusal = field.refusal()) {
            FUZZ_CHECK(text.refused() && text.text().empty());
            FUZZ_CHECK(refusal->position >= 1 && refusal->position <= size);
            // A secret's refusal repeats none of its characters.
            if (encoding == FieldEncoding::Secret &&
                refusal->reason == FieldTextRefusal::Reason::NotInEncoding)
                FUZZ_CHECK(refusal->character == "*");
            continue;
        }
        FUZZ_CHECK(fuzz::isValidUtf8(field.text()));
        FUZZ_CHECK(std::none_of(field.text().begin(), field.text().end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
        FUZZ_CHECK(!firstUnencodable(field.text(), kCodePage1251));
        FUZZ_CHECK(std::count(text.text().begin(), text.text().end(), '\t') == 3);
        if (encoding != FieldEncoding::Name) FUZZ_CHECK(field.text() == value);
    }
    const ParamText typed = ParamText::typed("Parameters", value, false);
    if (!typed.refused()) FUZZ_CHECK(typed.text() == value);
    const ParamText lossy = ParamText::typed("Parameters", value, true);
    if (!lossy.refused()) FUZZ_CHECK(!firstUnencodable(lossy.text(), kCodePage1251));
    return 0;
}
