#pragma once

// The named register parameters (command 255) of the parameters and the
// communication pages, described once: the pages, `tessel params|comms` and
// the tests all go through this table instead of one function per control.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/answer_reading.h"
#include "records/param_text.h"

namespace tessel {

// How a control holds the parameter.
enum class TParamControl {
    check,          // "1" checked, "0" not; checked when the value is "1"
    listIndex,      // the item index
    listText,       // the item's text; on read the item with that text
    edit,           // the text, with the row's empty-value rule
    summerMinutes,  // checked "60", not "0"; checked when the minutes are above 0
    paperSize,      // "58 mm" "40", "80 mm" "48"; only "48" reads as "80 mm"
    readOnly,       // shown, never written
    hundredths,     // a typed amount sent in hundredths, truncated; shown as value / 100
};

// What an empty edit is sent as.
enum class TEmptyRule {
    asTyped,     // the empty text itself
    space,       // one blank
    zero,        // "0"
    macOrSpace,  // the text when exactly 12 characters long, otherwise one blank
};

// What a non-empty edit must look like before anything is sent.
enum class TTextCheck { none, ipv4, mac };

// The communication link a parameter sets on the register.
// The link a setting changes: the serial line, the TCP/IP one, or both (the
// register's PC interface).
enum class TLinkUse { none, serial, tcp, both };

struct TParamDescription {
    std::string id;        // NAME, or NAME[i] for an indexed one
    std::string name;      // written under this name
    std::string readName;  // read under this name
    int index = -1;        // -1: an empty index field
    int writeIndex = -1;   // written under this index when read without one
    TParamControl control = TParamControl::edit;
    std::vector<std::string> items;  // the list's items
    TEmptyRule empty = TEmptyRule::asTyped;
    TTextCheck check = TTextCheck::none;
    std::string caption;           // the group and the control's caption
    std::string captionSource;     // the same as marked for translation ("%1": index + 1)
    bool resultUnchecked = false;  // a refusal does not end a save
    TLinkUse link = TLinkUse::none;
    std::int64_t maximum = 0;  // hundredths: the largest value the register keeps
    FieldEncoding encoding = FieldEncoding::Plain;  // names: the register's own letters
};

// A control's value: the box, the list's item (-1: no selection) or the text.
struct TControlValue {
    bool checked = false;
    int index = -1;
    std::string text;

    bool operator==(const TControlValue&) const = default;
};

// The page's values by parameter id.
using TParamValues = std::map<std::string, TControlValue>;

const std::vector<TParamDescription>& paramDescriptions();
// nullptr when no parameter has that id (compared without regard to case).
const TParamDescription* findParam(std::string_view id);

// The value text a save sends for the control; nothing for a read-only one,
// for a list without a selection and for hundredths that are no number.
std::optional<std::string> parameterText(const TParamDescription& p, const TControlValue& value);
// The control's value for a value the register reported, or the fault
// naming the parameter and the text where a number is expected and there is
// none ("'x' is not a valid integer value").
TAnswerRead<TControlValue> readControlValue(const TParamDescription& p, std::string_view text);
// The same for a value typed or kept in a file in the register's form;
// nothing when the control cannot hold it (the caller says why).
std::optional<TControlValue> enteredControlValue(const TParamDescription& p, std::string_view text);

// The caption in the window's language, for messages that name the control.
std::string shownCaption(const TParamDescription& p);

// Texts of command 255: "NAME\tINDEX\t\t" reads, "NAME\tINDEX\tVALUE\t" writes.
ParamText paramReadText(const TParamDescription& p);
ParamText paramWriteText(const TParamDescription& p, std::string_view value);

// "Field "CAPTION": why" for the first malformed entry among the ids, or
// nothing when all of them may be sent.
std::optional<std::string> malformedEntry(std::span<const std::string> ids,
                                          const TParamValues& values);

// The Wi-Fi networks: at most ten rows of SSID and password.
inline constexpr int kWifiRows = 10;
std::string wifiSsidId(int row);
std::string wifiPasswordId(int row);
// Rows 0.. that hold both an SSID and a password.
int wifiRowCount(const TParamValues& values);

}  // namespace tessel
