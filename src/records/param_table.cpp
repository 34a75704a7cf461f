/*
 * Holds, built once, the description of each named register parameter, and converts between a
 * control's value and the text sent to or read from the register. Row is a chained builder that
 * fills one TParamDescription. The add* functions append rows page by page, and that append order
 * is the table order callers see. paramDescriptions keeps the table in a function-local static.
 * findParam, parameterText, readControlValue and malformedEntry look rows up and apply each row's
 * control, empty rule, text check and encoding. The Wi-Fi helpers build the indexed ids the Wi-Fi
 * rows are stored under.
 */
#include "records/param_table.h"

#include "link/secret_fields.h"
#include "records/department_key.h"
#include "records/hundredths.h"
#include "records/operator.h"
#include "util/ini_file.h"
#include "util/int_text.h"
#include "util/message_text.h"
#include "util/utf8.h"

namespace tessel {

namespace {

using C = TParamControl;

// List items the window shows translated are marked in the context
// "TParamItems", captions named in messages in the context "Records"; the
// texts themselves stay as written.

const std::vector<std::string> kSpeeds = {"1200",  "2400",  "4800",  "9600",  "14400",
                                          "19200", "38400", "56000", "57600", "115200"};

// For example, ("APN", 1) gives "APN[1]"; every indexed row's id has this form.
std::string indexedId(std::string_view name, int index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// The row builder: id, names and caption in one place.
struct Row {
    // The description being filled; add moves it out into the table.
    TParamDescription d;

    // An indexed row's caption may hold "%1": the index counted from 1.
    Row(std::string name, C control, const char* caption, int index = -1) {
        // An unindexed row keeps the bare name as id. Read and write names both start as the name,
        // and readAs can change the read name later.
        d.id = index < 0 ? name : indexedId(name, index);
        d.readName = name;
        d.name = std::move(name);
        d.index = index;
        d.control = control;
        // captionSource keeps "%1" so shownCaption can translate the marked text before
        // substituting. caption gets the number right away.
        d.captionSource = caption;
        d.caption = caption;
        // Names that isSecretParameter accepts get the Secret encoding; a later name() call
        // replaces it with Name.
        if (isSecretParameter(d.name)) d.encoding = FieldEncoding::Secret;
        // Only the first "%1" is replaced, e.g. index 0 of "APN %1:" gives "APN 1:"; for an
        // unindexed row index + 1 is 0.
        if (const auto at = d.caption.find("%1"); at != std::string::npos)
            d.caption.replace(at, 2, std::to_string(index + 1));
    }
    // Each setter returns the row so calls chain, and a later call for the same field wins.
    Row& items(std::vector<std::string> v) {
        d.items = std::move(v);
        return *this;
    }
    Row& empty(TEmptyRule r) {
        d.empty = r;
        return *this;
    }
    Row& check(TTextCheck c) {
        d.check = c;
        return *this;
    }
    Row& link(TLinkUse l) {
        d.link = l;
        return *this;
    }
    Row& unchecked() {
        d.resultUnchecked = true;
        return *this;
    }
    Row& readAs(std::string name) {
        d.readName = std::move(name);
        return *this;
    }
    Row& writtenAt(int index) {
        d.writeIndex = index;
        return *this;
    }
    Row& upTo(std::int64_t hundredths) {
        d.maximum = hundredths;
        return *this;
    }
    Row& name() {
        d.encoding = FieldEncoding::Name;
        return *this;
    }
};

// Both ends are included: numbers(0, 20) gives 21 items "0" to "20", so for a list starting at 0
// the sent index equals the shown number.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
    return v;
}

// None of these rows calls link(), so none of them is read before a save.
void addParamsPage(std::vector<TParamDescription>& t) {
    // The row is taken by value so its description can be moved into the table.
    auto add = [&](Row r) { t.push_back(std::move(r.d)); };
    // The items are only shown: parameterText sends "40" for the first and "48" for the second.
    add(Row("PrintColumns", C::paperSize, QT_TRANSLATE_NOOP("Records", "Paper size:"))
            .items({"58 mm", "80 mm"}));
    add(Row("SDC_Buyer_checks", C::check,
            QT_TRANSLATE_NOOP("Records", "SDC Buyer TIN & VAT check")));
    // A check box on screen, sent as 60 or 0 minutes.
    add(Row("DaylightSavingMinutes", C::summerMinutes,
            QT_TRANSLATE_NOOP("Records", "Automatic winter/summer time")));
    add(Row("ManualDstStayOnSummerTime", C::listIndex,
            QT_TRANSLATE_NOOP("Records", "Winter/Summer time"))
            .items({QT_TRANSLATE_NOOP("TParamItems", "Stay on Winter time"),
                    QT_TRANSLATE_NOOP("TParamItems", "Stay on Summer time")}));
    // A listIndex row sends the item's position, so "WLAN" goes out as "2".
    add(Row("NetInterfaceToUse", C::listIndex, QT_TRANSLATE_NOOP("Records", "Network interface:"))
            .items({"LAN", "MODEM", "WLAN"}));
    add(Row("PrnQuality", C::listIndex, QT_TRANSLATE_NOOP("Records", "Print contrast:"))
            .items(numbers(0, 20)));
    add(Row("EcrPluTurnRepShort", C::listIndex,
            QT_TRANSLATE_NOOP("Records", "PLU turnover report type:"))
            .items({QT_TRANSLATE_NOOP("TParamItems", "Long"),
                    QT_TRANSLATE_NOOP("TParamItems", "Short")}));
    add(Row("EcrReceivedAmount", C::check,
            QT_TRANSLATE_NOOP("Records", "Enter amount before payment")));
    add(Row("STLobligation", C::check, QT_TRANSLATE_NOOP("Records", "STL press before Total")));
    add(Row("EcrPrintNonFiscalPrintouts", C::check,
            QT_TRANSLATE_NOOP("Records", "Print non-fiscal printout")));
    add(Row("EcrPluStockControl", C::check, QT_TRANSLATE_NOOP("Records", "PLU stock control")));
    add(Row("EcrControlCashInSafe", C::check,
            QT_TRANSLATE_NOOP("Records", "Control cash in safe")));
    add(Row("AutoPowerOffAfterZ", C::check,
            QT_TRANSLATE_NOOP("Records", "Turn off after Z report")));
    add(Row("PrintOperatorName", C::check, QT_TRANSLATE_NOOP("Records", "Print operator name")));
    add(Row("RegModeOnIdle", C::edit, QT_TRANSLATE_NOOP("Records", "Clear display (milisec):")));
    // A listText row sends the item's own text, here "1" to "4"; a reported value not among them
    // leaves no selection.
    add(Row("EcrNumberBarcode", C::listText,
            QT_TRANSLATE_NOOP("Records", "Barcode count for items:"))
            .items(numbers(1, 4)));
    add(Row("BarcodePrint", C::check, QT_TRANSLATE_NOOP("Records", "Pring barcode")));
    add(Row("EcrAskForPassword", C::check, QT_TRANSLATE_NOOP("Records", "Auto-logout")));
    add(Row("EcrConnectedOperReport", C::check,
            QT_TRANSLATE_NOOP("Records", "\"Operator report\" after Z-report")));
    add(Row("EcrConnectedPluSalesReport", C::check,
            QT_TRANSLATE_NOOP("Records", "\"Report PLU with turnovers\" after Z-report")));
    add(Row("EcrPluDailyClearing", C::check,
            QT_TRANSLATE_NOOP("Records", "Clear PLU turnover after Z-report")));
    add(Row("EcrLogNumber", C::edit, QT_TRANSLATE_NOOP("Records", "Logical ID:")));
    add(Row("EcrWithPasswords", C::check, QT_TRANSLATE_NOOP("Records", "Work with passwords")));
    add(Row("EcrSafeOpening", C::check,
            QT_TRANSLATE_NOOP("Records", "Open drawer on every total")));
    // An edit with the default rule sends the text as typed; the range in the caption is not
    // checked here.
    add(Row("AutoPowerOff", C::edit, QT_TRANSLATE_NOOP("Records", "Device off (0-15min.):")));
    add(Row("BkLight_AutoOff", C::edit, QT_TRANSLATE_NOOP("Records", "Backlight off (0-5min.):")));
    add(Row("FlushAtEndOnly", C::check,
            QT_TRANSLATE_NOOP("Records", "Receipt print after payment")));
}

// Only the rows that call link() here take part in the link check before a save: the PC interface,
// the PC serial speed and port, and the LAN DHCP flag, IP and port.
void addCommunicationPage(std::vector<TParamDescription>& t) {
    auto add = [&](Row r) { t.push_back(std::move(r.d)); };
    // both: this setting matters whether the tool is connected over the serial line or over
    // TCP/IP.
    add(Row("MainInterfaceType", C::listIndex, QT_TRANSLATE_NOOP("Records", "PC: Connection:"))
            .items({QT_TRANSLATE_NOOP("TParamItems", "Auto"), "RS232", "Bluetooth", "USB", "LAN"})
            .link(TLinkUse::both));
    // The speed goes out as the item index, e.g. "9600" as "3".
    add(Row("FpComBaudRate", C::listIndex, QT_TRANSLATE_NOOP("Records", "PC: Speed (RS232):"))
            .items(kSpeeds)
            .link(TLinkUse::serial));
    add(Row("FpComPort", C::listIndex, QT_TRANSLATE_NOOP("Records", "PC: PC port:"))
            .items({QT_TRANSLATE_NOOP("TParamItems", "None"), "COM 1", "COM 2", "USB", "Bluetooth",
                    "LAN"})
            .link(TLinkUse::serial));
    // Two device COM ports, each adding three rows with ids such as ComPortDevice[0] and captions
    // counted from 1.
    for (int i = 0; i < 2; ++i) {
        add(Row("ComPortDevice", C::listIndex,
                QT_TRANSLATE_NOOP("Records", "Device COM %1: Device type:"), i)
                .items({QT_TRANSLATE_NOOP("TParamItems", "None"),
                        QT_TRANSLATE_NOOP("TParamItems", "Barcode reader"),
                        QT_TRANSLATE_NOOP("TParamItems", "Scale"),
                        QT_TRANSLATE_NOOP("TParamItems", "Display")}));
        // Unlike FpComBaudRate, this speed goes out as the item text, e.g. "9600".
        add(Row("ComPortBaudRate", C::listText,
                QT_TRANSLATE_NOOP("Records", "Device COM %1: Speed:"), i)
                .items(kSpeeds));
        add(Row("ComPortProtocol", C::listIndex,
                QT_TRANSLATE_NOOP("Records", "Device COM %1: Protocol:"), i)
                .items(numbers(0, 9)));
    }
    add(Row("DHCPenable", C::check, QT_TRANSLATE_NOOP("Records", "LAN: DHCP")).link(TLinkUse::tcp));
    // An empty IP is sent as one blank, and malformedEntry skips the IPv4 check for blank text.
    add(Row("LAN_IP", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: IP:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4)
            .link(TLinkUse::tcp));
    add(Row("LAN_NetMask", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: Mask:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("LAN_Gateway", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: Gateway:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("LAN_PriDNS", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: DNS 1:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("LAN_SecDNS", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: DNS 2:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    // An empty port goes out as "0".
    add(Row("LANport_fpCommands", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: Port:"))
            .empty(TEmptyRule::zero)
            .link(TLinkUse::tcp));
    // unchecked: a refusal of this setting does not end a save.
    add(Row("LanMAC", C::edit, QT_TRANSLATE_NOOP("Records", "LAN: LAN MAC:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::mac)
            .unchecked());
    add(Row("BthEnable", C::check, QT_TRANSLATE_NOOP("Records", "Bluetooth: Enabled")));
    add(Row("BthDiscoverability", C::check,
            QT_TRANSLATE_NOOP("Records", "Bluetooth: Discoverability")));
    add(Row("BthPairing", C::listIndex, QT_TRANSLATE_NOOP("Records", "Bluetooth: Paring:"))
            .items({QT_TRANSLATE_NOOP("TParamItems", "Unsecure"),
                    QT_TRANSLATE_NOOP("TParamItems", "Reset and save"),
                    QT_TRANSLATE_NOOP("TParamItems", "Reset")}));
    add(Row("BthPinCode", C::edit, QT_TRANSLATE_NOOP("Records", "Bluetooth: PIN:")));
    // Read-only rows are shown but give no text to send.
    add(Row("BthVersion", C::readOnly, QT_TRANSLATE_NOOP("Records", "Bluetooth: Firmware ver.:")));
    add(Row("BthAddress", C::readOnly, QT_TRANSLATE_NOOP("Records", "Bluetooth: Address:")));
    // Two APN sets of three rows each, indexed 0 and 1.
    for (int i = 0; i < 2; ++i) {
        add(Row("APN", C::edit, QT_TRANSLATE_NOOP("Records", "APN %1:"), i));
        add(Row("APN_User", C::edit, QT_TRANSLATE_NOOP("Records", "APN %1 user:"), i));
        add(Row("APN_Pass", C::edit, QT_TRANSLATE_NOOP("Records", "APN %1 pass:"), i));
    }
    add(Row("WLAN_DHCPenable", C::check, QT_TRANSLATE_NOOP("Records", "WiFi: DHCP")));
    add(Row("WLAN_IP", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi: IP:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("WLAN_NetMask", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi: Mask:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("WLAN_Gateway", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi: Gateway:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("WLAN_PriDNS", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi: DNS 1:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    add(Row("WLAN_SecDNS", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi: DNS 2:"))
            .empty(TEmptyRule::space)
            .check(TTextCheck::ipv4));
    // Read and written under two spellings of one name.
    add(Row("WLan_MAC", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi: MAC:"))
            .readAs("WLAN_MAC")
            .empty(TEmptyRule::macOrSpace)
            .check(TTextCheck::mac)
            .unchecked());
    // kWifiRows pairs of SSID and password rows; wifiSsidId and wifiPasswordId build the same ids.
    for (int i = 0; i < kWifiRows; ++i) {
        add(Row("WLAN_AP_SSID", C::edit, QT_TRANSLATE_NOOP("Records", "WiFi network %1: SSID"), i)
                .empty(TEmptyRule::space));
        add(Row("WLAN_AP_Password", C::edit,
                QT_TRANSLATE_NOOP("Records", "WiFi network %1: Password"), i)
                .empty(TEmptyRule::space));
    }
}

// The operators and the department keys, one row per index. An empty name
// is sent as one blank: an empty value would read the name, not clear it.
void addOperatorsAndKeys(std::vector<TParamDescription>& t) {
    auto add = [&](Row r) { t.push_back(std::move(r.d)); };
    for (int i = 0; i < kOperatorCount; ++i) {
        // An empty name goes out as one blank; name() selects the Name encoding for the value
        // field.
        add(Row("OperName", C::edit, QT_TRANSLATE_NOOP("Records", "Operator %1: Name"), i)
                .empty(TEmptyRule::space)
                .name());
        // Passwords are shown but never written.
        add(Row("OperPasw", C::readOnly, QT_TRANSLATE_NOOP("Records", "Operator %1: Password"), i));
        add(Row("OperXreportMode", C::check,
                QT_TRANSLATE_NOOP("Records", "Operator %1: Access X report"), i));
        add(Row("OperZreportMode", C::check,
                QT_TRANSLATE_NOOP("Records", "Operator %1: Access Z report"), i));
        add(Row("OperProgramming", C::check,
                QT_TRANSLATE_NOOP("Records", "Operator %1: Access to programming"), i));
        add(Row("OperEJ", C::check, QT_TRANSLATE_NOOP("Records", "Operator %1: Access to EJ"), i));
    }
    // One PLU row per department key, indexed from 0.
    for (int i = 0; i < kMaxDepartmentKeys; ++i)
        add(Row("DPxx_PluCode", C::edit, QT_TRANSLATE_NOOP("Records", "Key %1: PLU"), i));
}

// The surcharge (NDB) and discount (OTS) keys: the flags are written at
// index 0 and read without one; sums and percentages go in hundredths.
void addCorrections(std::vector<TParamDescription>& t) {
    auto add = [&](Row r) { t.push_back(std::move(r.d)); };
    constexpr std::int64_t kMaxSum = 99'999'999;    // 999999.99
    constexpr std::int64_t kMaxPercentage = 9'999;  // 99.99 %
    // writtenAt(0): read with an empty index field, written under index 0.
    add(Row("KeyNDB_forbidden", C::check, QT_TRANSLATE_NOOP("Records", "Disable surcharge key"))
            .writtenAt(0));
    add(Row("KeyOTS_forbidden", C::check, QT_TRANSLATE_NOOP("Records", "Disable discount key"))
            .writtenAt(0));
    // upTo sets the maximum that hundredthsRule hands to amountRefusal; parameterText itself does
    // not clamp.
    add(Row("KeyNDB_value", C::hundredths, QT_TRANSLATE_NOOP("Records", "Surcharge sum:"))
            .upTo(kMaxSum));
    add(Row("KeyNDB_percentage", C::hundredths, QT_TRANSLATE_NOOP("Records", "Surcharge %:"))
            .upTo(kMaxPercentage));
    add(Row("KeyOTS_value", C::hundredths, QT_TRANSLATE_NOOP("Records", "Discount sum:"))
            .upTo(kMaxSum));
    add(Row("KeyOTS_percentage", C::hundredths, QT_TRANSLATE_NOOP("Records", "Discount %:"))
            .upTo(kMaxPercentage));
}

// The append order here is the table order that linkChangeText and findParam follow.
std::vector<TParamDescription> buildTable() {
    std::vector<TParamDescription> t;
    addParamsPage(t);
    addCommunicationPage(t);
    addOperatorsAndKeys(t);
    addCorrections(t);
    return t;
}

bool isIpv4(std::string_view text) {
    int parts = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // The three-digit limit keeps number at or below 999 before the 255 test.
        if (part.empty() || part.size() > 3) return false;
        int number = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        if (number > 255) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    // A text with more than four dotted parts reaches here with parts above 4 and fails.
    return parts == 4;
}

// Exactly 12 hex digits of either case with no separators, so "00:11:22:33:44:55" fails on its
// length.
bool isMac(std::string_view text) {
    if (text.size() != 12) return false;
    for (const char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

// Allows 0 up to the row's maximum, truncated to hundredths, and names the field by the row's
// caption.
TAmountRule hundredthsRule(const TParamDescription& p) {
    return {p.caption, 0, p.maximum, TRounding::truncate};
}

// The empty text counts as blank too, since find_first_not_of then finds nothing.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

// The static is built on the first call and lives to the end of the program, so pointers into it
// stay valid.
const std::vector<TParamDescription>& paramDescriptions() {
    static const std::vector<TParamDescription> table = buildTable();
    return table;
}

// Linear search in table order, returning the first row whose id matches.
const TParamDescription* findParam(std::string_view id) {
    for (const TParamDescription& p : paramDescriptions())
        if (iniNamesEqual(p.id, id)) return &p;
    return nullptr;
}

std::optional<std::string> parameterText(const TParamDescription& p, const TControlValue& v) {
    switch (p.control) {
        case C::check:
            // A check box sends "1" or "0".
            return std::string(v.checked ? "1" : "0");
        case C::summerMinutes:
            return std::string(v.checked ? "60" : "0");
        case C::paperSize:
            // Any index other than 1, including -1 for no selection, sends "40".
            return std::string(v.index == 1 ? "48" : "40");
        case C::listIndex:
        case C::listText: {
            // A list without a selection or with an index beyond its items gives nothing to send.
            if (v.index < 0 || v.index >= static_cast<int>(p.items.size())) return std::nullopt;
            if (p.control == C::listText) return p.items[static_cast<std::size_t>(v.index)];
            return std::to_string(v.index);
        }
        case C::edit:
            switch (p.empty) {
                case TEmptyRule::asTyped:
                    return v.text;
                case TEmptyRule::space:
                    // Under the space rule an empty edit goes out as " ", which clears the value
                    // rather than reading it.
                    return v.text.empty() ? std::string(" ") : v.text;
                case TEmptyRule::zero:
                    return v.text.empty() ? std::string("0") : v.text;
                case TEmptyRule::macOrSpace:
                    // Counts code points rather than bytes: a 12-character text goes out as typed,
                    // anything else, empty included, as one blank.
                    return codePointCount(v.text) == 12 ? v.text : std::string(" ");
            }
            return v.text;
        case C::readOnly:
            return std::nullopt;
        case C::hundredths: {
            // The typed amount is truncated to hundredths and sent as a whole number; text that
            // parseHundredths rejects gives nothing.
            const auto hundredths = parseHundredths(v.text, TRounding::truncate);
            if (!hundredths) return std::nullopt;
            return std::to_string(*hundredths);
        }
    }
    return std::nullopt;
}

TAnswerRead<TControlValue> readControlValue(const TParamDescription& p, std::string_view text) {
    // The number a control needs, or the fault that names the parameter.
    const auto number = [&]() { return answerInteger(p.id, text); };
    TControlValue v;
    switch (p.control) {
        case C::check:
            // Any text other than exactly "1" reads as unchecked, with no fault.
            v.checked = text == "1";
            break;
        case C::summerMinutes: {
            const auto minutes = number();
            if (!minutes) return minutes.fault();
            // For example, "60" reads as checked, while "0" or a negative number reads as
            // unchecked.
            v.checked = *minutes > 0;
            break;
        }
        case C::paperSize:
            // Only "48" selects the second item; any other text selects the first.
            v.index = text == "48" ? 1 : 0;
            break;
        case C::listIndex: {
            const auto n = number();
            if (!n) return n.fault();
            // A number outside the list leaves it without a selection.
            v.index = *n >= 0 && *n < static_cast<int>(p.items.size()) ? *n : -1;
            break;
        }
        case C::listText:
            // No match leaves index at -1; with duplicate items the last match would win.
            for (std::size_t i = 0; i < p.items.size(); ++i)
                if (p.items[i] == text) v.index = static_cast<int>(i);
            break;
        case C::edit:
        case C::readOnly:
            v.text = std::string(text);
            break;
        case C::hundredths: {
            const auto hundredths = number();
            if (!hundredths) return hundredths.fault();
            // The register reports hundredths, and shortestHundredthsText turns them into the text
            // the edit shows.
            v.text = shortestHundredthsText(*hundredths);
            break;
        }
    }
    return v;
}

// The fault is dropped here: callers only learn whether the text fits the control.
std::optional<TControlValue> enteredControlValue(const TParamDescription& p,
                                                 std::string_view text) {
    const auto read = readControlValue(p, text);
    if (!read) return std::nullopt;
    return *read;
}

std::string shownCaption(const TParamDescription& p) {
    // Translates captionSource and fills "%1" with index + 1; an unindexed row passes "0", which
    // matters only if its caption held "%1".
    return messageText(p.captionSource.c_str(), {std::to_string(p.index + 1)});
}

namespace {

// An index below 0 gives an empty index field.
FieldText indexField(int index) {
    return index < 0 ? FieldText("") : FieldText(index);
}

}  // namespace

// Reads use readName and the row's own index, so WLan_MAC is read as WLAN_MAC and the key flags
// are read without an index.
ParamText paramReadText(const TParamDescription& p) {
    return {FieldText::plain(p.caption, p.readName), indexField(p.index), ""};
}

// Writes use name and, for an unindexed row, writeIndex, so the key flags go out under index 0;
// the value field is checked against the row's encoding.
ParamText paramWriteText(const TParamDescription& p, std::string_view value) {
    const std::string caption = shownCaption(p);
    return {FieldText::plain(caption, p.name), indexField(p.index < 0 ? p.writeIndex : p.index),
            FieldText::checked(caption, value, p.encoding)};
}

// Checks ids in their given order and returns only the first problem; ids the table does not know,
// or that have no value, are skipped.
std::optional<std::string> malformedEntry(std::span<const std::string> ids,
                                          const TParamValues& values) {
    for (const std::string& id : ids) {
        const TParamDescription* p = findParam(id);
        const auto v = values.find(id);
        if (!p || v == values.end()) continue;
        // Hundredths rows get only the amount check against their maximum.
        if (p->control == C::hundredths) {
            if (const auto refusal = amountRefusal(v->second.text, hundredthsRule(*p)))
                return refusal;
            continue;
        }
        // The value is converted the way a save would convert it, then checked against the row's
        // encoding. Rows that give no text, such as read-only ones or lists without a selection,
        // skip this check.
        if (const auto sent = parameterText(*p, v->second))
            if (const auto refusal = fieldTextRefusal(shownCaption(*p), *sent, p->encoding))
                return fieldTextRefusalText(*refusal);
        // Blanks stand for an empty entry: the register reports one that way.
        if (isBlank(v->second.text)) continue;
        // Only non-blank text reaches the IPv4 and MAC format checks.
        const std::string& text = v->second.text;
        if (p->check == TTextCheck::ipv4 && !isIpv4(text))
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "Field \"%1\": \"%2\" is not an IPv4 address "
                                                 "(four numbers 0 to 255 joined by dots)."),
                               {shownCaption(*p), text});
        if (p->check == TTextCheck::mac && !isMac(text))
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "Field \"%1\": \"%2\" is not a MAC address "
                                                 "(12 hexadecimal digits)."),
                               {shownCaption(*p), text});
    }
    return std::nullopt;
}

std::string wifiSsidId(int row) {
    return indexedId("WLAN_AP_SSID", row);
}

std::string wifiPasswordId(int row) {
    return indexedId("WLAN_AP_Password", row);
}

// Counts leading rows that have both ids in values and stops at the first gap: with rows 0, 1 and
// 3 present it returns 2.
int wifiRowCount(const TParamValues& values) {
    int rows = 0;
    while (rows < kWifiRows && values.contains(wifiSsidId(rows)) &&
           values.contains(wifiPasswordId(rows)))
        ++rows;
    return rows;
}

}  // namespace tessel
