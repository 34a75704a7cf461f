// The parameter table: control values to parameter texts and back.
#include "records/param_table.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "errors/error_codes.h"
#include "records/param_link.h"
#include "util/message_text.h"

namespace tessel {
namespace {

// Looks the id up with findParam and throws invalid_argument carrying the id, so a mistyped id in
// a case table fails that test with its name instead of dereferencing null.
const TParamDescription& row(std::string_view id) {
    const TParamDescription* p = findParam(id);
    if (!p) throw std::invalid_argument(std::string(id));
    return *p;
}

// Each helper fills one field of TControlValue (checked, item index, text) and leaves the others
// at false, -1 or empty, so a case states only the part the parameter's control uses.
TControlValue checked(bool b) {
    return {b, -1, ""};
}
TControlValue item(int i) {
    return {false, i, ""};
}
TControlValue text(std::string t) {
    return {false, -1, std::move(t)};
}

// Each case goes through parameterText and then paramWriteText, whose text is name, index, value,
// each followed by a tab. Traced values: EcrNumberBarcode item(2) is written as 3, PrintColumns
// items 0 and 1 as 40 and 48, ComPortBaudRate item(3) as 9600, and checked(true) on
// DaylightSavingMinutes as 60. An empty address becomes a single space, and an empty
// LANport_fpCommands becomes 0. WLan_MAC keeps only a 12-character text; 11 or 13 characters go
// out as a space. A null `sent` means parameterText gives no value, as for item(-1) or BthVersion.
TEST(ParamTable, ControlValuesBecomeTheWrittenCommandText) {
    struct Case {
        const char* id;
        TControlValue value;
        const char* sent;  // nullptr: not sent
    };
    const Case cases[] = {
        {"EcrLogNumber", text(""), "EcrLogNumber\t\t\t"},
        {"EcrLogNumber", text("12"), "EcrLogNumber\t\t12\t"},
        {"SDC_Buyer_checks", checked(true), "SDC_Buyer_checks\t\t1\t"},
        {"SDC_Buyer_checks", checked(false), "SDC_Buyer_checks\t\t0\t"},
        {"DaylightSavingMinutes", checked(true), "DaylightSavingMinutes\t\t60\t"},
        {"DaylightSavingMinutes", checked(false), "DaylightSavingMinutes\t\t0\t"},
        {"PrintColumns", item(0), "PrintColumns\t\t40\t"},
        {"PrintColumns", item(1), "PrintColumns\t\t48\t"},
        {"PrnQuality", item(7), "PrnQuality\t\t7\t"},
        {"EcrNumberBarcode", item(2), "EcrNumberBarcode\t\t3\t"},
        {"EcrNumberBarcode", item(-1), nullptr},
        {"NetInterfaceToUse", item(-1), nullptr},
        {"LAN_IP", text(""), "LAN_IP\t\t \t"},
        {"LAN_SecDNS", text(""), "LAN_SecDNS\t\t \t"},
        {"LanMAC", text(""), "LanMAC\t\t \t"},
        {"LANport_fpCommands", text(""), "LANport_fpCommands\t\t0\t"},
        {"LANport_fpCommands", text("4000"), "LANport_fpCommands\t\t4000\t"},
        {"WLAN_Gateway", text(""), "WLAN_Gateway\t\t \t"},
        {"WLan_MAC", text("00A0C800000"), "WLan_MAC\t\t \t"},
        {"WLan_MAC", text("00A0C8000003"), "WLan_MAC\t\t00A0C8000003\t"},
        {"WLan_MAC", text("00A0C80000031"), "WLan_MAC\t\t \t"},
        {"ComPortBaudRate[0]", item(3), "ComPortBaudRate\t0\t9600\t"},
        {"ComPortProtocol[1]", item(4), "ComPortProtocol\t1\t4\t"},
        {"APN_User[1]", text("gprs"), "APN_User\t1\tgprs\t"},
        {"WLAN_AP_SSID[9]", text(""), "WLAN_AP_SSID\t9\t \t"},
        {"BthVersion", text("2.1.0"), nullptr},
    };
    for (const Case& c : cases) {
        const TParamDescription& p = row(c.id);
        const auto value = parameterText(p, c.value);
        // The streamed *value is evaluated only when the expectation fails, that is, when a value
        // is present.
        if (!c.sent) {
            EXPECT_FALSE(value) << c.id << " sends " << *value;
            continue;
        }
        // ASSERT ends the test here, so the dereference on the next line never sees an empty
        // result.
        ASSERT_TRUE(value) << c.id;
        EXPECT_EQ(paramWriteText(p, *value).text(), c.sent) << c.id;
    }
}

// This is the reverse direction, from the register's text to the control. SDC_Buyer_checks reads
// "1" as checked and "2" as unchecked. PrintColumns reads the unknown "32" as item 0.
// EcrNumberBarcode maps "4" to item 3 and gives -1 for "5" and "0". ComPortBaudRate maps "115200"
// to item 9, while FpComBaudRate takes "3" as the index itself. Text parameters keep the text as
// reported, a lone space included.
TEST(ParamTable, RegisterTextsBecomeControlValues) {
    struct Case {
        const char* id;
        const char* reported;
        TControlValue shown;
    };
    const Case cases[] = {
        {"SDC_Buyer_checks", "1", checked(true)},
        {"SDC_Buyer_checks", "2", checked(false)},
        {"DaylightSavingMinutes", "60", checked(true)},
        {"DaylightSavingMinutes", "0", checked(false)},
        {"PrintColumns", "48", item(1)},
        {"PrintColumns", "40", item(0)},
        {"PrintColumns", "32", item(0)},
        {"EcrNumberBarcode", "4", item(3)},
        {"EcrNumberBarcode", "5", item(-1)},
        {"EcrNumberBarcode", "0", item(-1)},
        {"ComPortBaudRate[1]", "115200", item(9)},
        {"FpComBaudRate", "3", item(3)},
        {"MainInterfaceType", "9", item(-1)},
        {"LAN_IP", " ", text(" ")},
        {"BthAddress", "00A0C8000002", text("00A0C8000002")},
    };
    for (const Case& c : cases) {
        const auto read = readControlValue(row(c.id), c.reported);
        ASSERT_TRUE(read) << c.id << " " << c.reported;
        EXPECT_EQ(*read, c.shown) << c.id << " " << c.reported;
    }
}

// A read sends the name, the index when there is one, and an empty value. WLan_MAC is asked for
// under the name WLAN_MAC, which differs from its id.
TEST(ParamTable, ReadsAskWithAnEmptyValueUnderTheReadName) {
    EXPECT_EQ(paramReadText(row("DaylightSavingMinutes")).text(), "DaylightSavingMinutes\t\t\t");
    EXPECT_EQ(paramReadText(row("APN[1]")).text(), "APN\t1\t\t");
    EXPECT_EQ(paramReadText(row("WLan_MAC")).text(), "WLAN_MAC\t\t\t");
}

// The fault carries the error code, the parameter id, the reported text and the message. The empty
// text from DaylightSavingMinutes fails the same way, so "empty" is not read as unchecked.
TEST(ParamTable, AnIndexThatIsNoNumberIsAFaultNamingTheParameter) {
    const auto index = readControlValue(row("PrnQuality"), "x");
    ASSERT_FALSE(index);
    EXPECT_EQ(index.fault(), (TAnswerFault{err::kOutputNotInteger, "PrnQuality", "x",
                                           "'x' is not a valid integer value"}));
    const auto minutes = readControlValue(row("DaylightSavingMinutes"), "");
    ASSERT_FALSE(minutes);
    EXPECT_EQ(minutes.fault().message, "'' is not a valid integer value");
    // enteredControlValue parses typed text the same way but only yields or withholds a value,
    // with no fault.
    EXPECT_FALSE(enteredControlValue(row("PrnQuality"), "x"));
    EXPECT_EQ(enteredControlValue(row("PrnQuality"), "3"), item(3));
}

// An IPv4 address needs exactly four dotted parts of 0..255, with no empty part and no trailing
// space. An empty text or a single space passes, because those are what the writer sends for an
// empty address. A MAC needs 12 hex digits in either case. BthPinCode is not checked at all.
TEST(ParamTable, MalformedAddressesAreNamedBeforeSending) {
    struct Case {
        const char* id;
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {"LAN_IP", "192.168.1.50", false},
        {"LAN_IP", "", false},
        {"LAN_IP", " ", false},
        {"LAN_IP", "192.168.1.256", true},
        {"LAN_IP", "192.168.1", true},
        {"LAN_IP", "192.168.1.5.1", true},
        {"LAN_IP", "192.168..5", true},
        {"LAN_NetMask", "255.255.255.x", true},
        {"WLAN_PriDNS", "1.1.1.1 ", true},
        {"LanMAC", "00a0C80000ff", false},
        {"LanMAC", "00A0C800000G", true},
        {"WLan_MAC", "00A0C800000", true},
        {"WLan_MAC", "", false},
        {"BthPinCode", "not checked", false},
    };
    for (const Case& c : cases) {
        // The id lives in a local string so that the one-element span {&id, 1} points at storage
        // alive for the whole call.
        const std::string id = c.id;
        const auto refusal = malformedEntry({&id, 1}, {{id, text(c.typed)}});
        EXPECT_EQ(refusal.has_value(), c.refused) << c.id << " '" << c.typed << "'";
        if (refusal) {
            // The refusal must name the row's English caption so that the user can find the field.
            EXPECT_NE(refusal->find(row(c.id).caption), std::string::npos) << *refusal;
        }
    }
}

// A numbered caption is a pattern with %1 filled by index plus one. OperName[2] is therefore
// "Operator 3", and ComPortProtocol[1] is "COM 2".
TEST(ParamTable, NumberedCaptionsCarryTheirNumberInEitherLanguage) {
    struct Case {
        const char* id;
        const char* english;
        const char* serbian;
    };
    const Case cases[] = {
        {"OperName[2]", "Operator 3: Name", "Operater 3: Ime"},
        {"ComPortProtocol[1]", "Device COM 2: Protocol:", "Uređaj COM 2: Protokol:"},
        {"DPxx_PluCode[0]", "Key 1: PLU", "Taster 1: PLU"},
        {"LAN_NetMask", "LAN: Mask:", "LAN: Maska:"},
    };
    const std::map<std::string, std::string> serbian{
        {"Operator %1: Name", "Operater %1: Ime"},
        {"Device COM %1: Protocol:", "Uređaj COM %1: Protokol:"},
        {"Key %1: PLU", "Taster %1: PLU"},
        {"LAN: Mask:", "LAN: Maska:"},
    };
    // The translator ignores its context here and falls back to the source text for anything the
    // map lacks.
    setMessageTranslator([&](const char*, const char* source) {
        const auto found = serbian.find(source);
        return found == serbian.end() ? std::string(source) : found->second;
    });
    for (const Case& c : cases) {
        EXPECT_EQ(shownCaption(row(c.id)), c.serbian);
        // Only shownCaption is translated; the caption field stays in English.
        EXPECT_EQ(row(c.id).caption, c.english);  // what the command line lists
    }
    // Clearing the translator before the test ends keeps no lambda referring to this local map
    // installed afterwards.
    setMessageTranslator(nullptr);
    for (const Case& c : cases) EXPECT_EQ(shownCaption(row(c.id)), c.english);
}

// The translator is keyed by context and source: "Records" for captions, "TParamItems" for item
// texts. FpComPort's caption and item are not in the map, so they come out in English inside the
// translated text.
TEST(ParamTable, ALinkChangeNamesCaptionAndItemInTheInterfacesLanguage) {
    const std::map<std::pair<std::string, std::string>, std::string> serbian{
        {{"Records", "PC: Connection:"}, "PC: Veza:"},
        {{"TParamItems", "Auto"}, "Automatski"},
    };
    setMessageTranslator([&](const char* context, const char* source) {
        const auto found = serbian.find({context, source});
        return found == serbian.end() ? std::string(source) : found->second;
    });
    const TParamValues values{{"MainInterfaceType", item(0)}, {"FpComPort", item(1)}};
    EXPECT_EQ(linkChangeText({"MainInterfaceType", "FpComPort"}, values),
              "PC: Veza: Automatski, PC: PC port: COM 1");
    setMessageTranslator(nullptr);
    EXPECT_EQ(linkChangeText({"MainInterfaceType"}, values), "PC: Connection: Auto");
}

// Rows 0..3 have an SSID and a password. Row 4 has an SSID only and is not counted, so the count
// is 4, not 5.
TEST(ParamTable, WifiRowsCountOnlyCompleteOnes) {
    TParamValues values;
    for (int i = 0; i < 4; ++i) {
        values[wifiSsidId(i)] = text("net");
        values[wifiPasswordId(i)] = text("pw");
    }
    values[wifiSsidId(4)] = text("half");
    EXPECT_EQ(wifiRowCount(values), 4);
}

}  // namespace
}  // namespace tessel
