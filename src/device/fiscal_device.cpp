/*
 * Ties a device description, a packet exchange over RS232 or TCP/IP, an error container, observers
 * and event handlers into one fiscal device. A command goes customCommand → runCommand →
 * exchangeText → the exchange's execute_Exchange. The answer text is decoded, split by
 * delimitersList into answerFieldsList, and with protocol_Type2 its first field becomes the error
 * code. delimitersList, answerFieldsList, fFirstCommand and the last error code are shared by all
 * commands, and fCommandLock serializes runCommand.
 */
#include "device/fiscal_device.h"

#include <algorithm>

#include "device/custom_mapping.h"
#include "errors/err_container.h"
#include "errors/error_codes.h"
#include "link/commands.h"
#include "util/code_page.h"
#include "util/int_text.h"

namespace tessel {
namespace {

bool contains(const StringList& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Both links are handed to the exchange, the exchange's events are forwarded to this device's
// handlers, and the after-connect identification is wired by the i90 setting.
TFiscalDevice::TFiscalDevice() : fDD(this), fExchange(fDD.LowLevel()) {
    fExchange.setRS232(&fRS232);
    fExchange.setTCPIP(&fTCPIP);
    forwardEvents();
    wire_Identification();
}

TFiscalDevice::~TFiscalDevice() {
    // Observers may unregister themselves while being told.
    const std::vector<TDeviceObserver*> observers = fObservers;
    // Each observer registered at this point receives one Notification with this device.
    for (TDeviceObserver* observer : observers) observer->Notification(*this);
}

void TFiscalDevice::setMisc(TFDMisc* misc) {
    // The exchange and both links get the same object, so they report through one place.
    fExchange.setMisc(misc);
    fRS232.setMisc(misc);
    fTCPIP.setMisc(misc);
}

void TFiscalDevice::setErrContainer(TErrContainer* container) {
    // The exchange and both links get the same error container, so the last error code is shared
    // by them.
    fExchange.setErrContainer(container);
    fRS232.setErrContainer(container);
    fTCPIP.setErrContainer(container);
}

void TFiscalDevice::setErrorStyle(TErrorStyle style) {
    // Any other style is ignored and the current one kept.
    if (style == TErrorStyle::errorCode || style == TErrorStyle::pfStyle) fErrorStyle = style;
}

void TFiscalDevice::FreeNotification(TDeviceObserver* observer) {
    // Null and already-registered observers are ignored, so each observer is notified once.
    if (observer && std::find(fObservers.begin(), fObservers.end(), observer) == fObservers.end()) {
        fObservers.push_back(observer);
    }
}

void TFiscalDevice::RemoveFreeNotification(TDeviceObserver* observer) {
    // Removing an observer that was never registered does nothing.
    std::erase(fObservers, observer);
}

std::int32_t TFiscalDevice::check_Components() {
    return fExchange.check_Components();
}

void TFiscalDevice::setCode(std::int32_t value) {
    errContainer()->setLastErrorCode(value);
}

std::int32_t TFiscalDevice::code() const {
    return errContainer()->LastErrorCode();
}

std::string TFiscalDevice::text_Output() {
    // Returns empty text when the components fail.
    if (check_Components() != 0) return {};
    // The model, and with it dd.CodePage, may have changed since the last command.
    fExchange.setCodePage(static_cast<int>(fDD.CodePage()));
    return fExchange.text_Output();
}

std::string TFiscalDevice::text_Output_1251() {
    if (check_Components() != 0) return {};
    return fExchange.text_Output_1251();
}

bool TFiscalDevice::customCommand(std::uint16_t CommandValue, const std::string& inputText,
                                  std::string& outputText) {
    return runCommand(CommandValue, inputText, outputText, TTextForm::DeviceCodePage);
}

bool TFiscalDevice::customCommand_cp1251(std::uint16_t CommandValue, const std::string& inputText,
                                         std::string& outputText) {
    return runCommand(CommandValue, inputText, outputText, TTextForm::Windows1251);
}

bool TFiscalDevice::runCommand(std::uint16_t command, const std::string& inputText,
                               std::string& outputText, TTextForm form) {
    // The component check runs before the lock is taken.
    if (check_Components() != 0) return false;
    std::lock_guard lock(fCommandLock);
    // A code page we cannot convert to would send the parameters as nothing.
    if (form == TTextForm::DeviceCodePage &&
        !isSupportedCodePage(static_cast<int>(fDD.CodePage()))) {
        setCode(err::kNotSupported);
        return false;
    }

    // Command 90 without parameters answers a free-form text: it is split at
    // blanks and commas too, and its first field is no error code.
    const bool freeFormIdentification = protocol() == TPacketFormat::protocol_Type2 &&
                                        command == cmd::kIdentification &&
                                        inputText.find('\t') == std::string::npos;
    StringList addedDelimiters;
    bool result = false;
    try {
        // The first command is preceded by a status command. fFirstCommand stays true when that
        // fails, so the next command tries again.
        if (fFirstCommand) {
            if (!exchangeText(cmd::kStatus, {}, outputText, form)) return false;
            fFirstCommand = false;
        }
        if (freeFormIdentification) {
            // Only delimiters not already in the list are added and recorded, e.g. an
            // identification answer "A,Model 1" is also split at the comma and the blank.
            for (const char* d : {",", " "}) {
                if (!contains(delimitersList, d)) {
                    delimitersList.push_back(d);
                    addedDelimiters.push_back(d);
                }
            }
        }
        result = exchangeText(command, inputText, outputText, form);
        // A register that went silent or a link that went away left no
        // answer to read a code from: their own codes say more.
        if (code() != err::kTimeoutExpired && code() != err::kConnectionLost) {
            // The answer is split even when the exchange failed with another code.
            TFDMisc::fillAnswerList(outputText, delimitersList, answerFieldsList);
            if (protocol() == TPacketFormat::protocol_Type2) {
                // An answer with no fields at all gives kMissingOutput.
                if (answerFieldsList.empty()) {
                    setCode(err::kMissingOutput);
                } else if (!freeFormIdentification) {
                    takeErrorCodeFromField0();
                }
            }
        }
    } catch (...) {
        result = false;
    }
    // Only what this command added is taken away again, so delimiters the
    // caller had put in survive the command.
    for (const std::string& d : addedDelimiters) std::erase(delimitersList, d);
    return result;
}

bool TFiscalDevice::exchangeText(std::uint16_t command, const std::string& inputText,
                                 std::string& outputText, TTextForm form) {
    bool ok = false;
    try {
        // The code page is set before each exchange because the model may have changed.
        fExchange.setCodePage(static_cast<int>(fDD.CodePage()));
        const Bytes data = inputBytes(inputText, form);
        const TTextVariant variant =
            form == TTextForm::Windows1251 ? TTextVariant::tv_cp1251 : TTextVariant::tv_AsReceived;
        ok = fExchange.execute_Exchange(command, data, variant);
    } catch (...) {
        ok = false;
    }
    // The answer is read even when the exchange failed or threw, so outputText is always replaced.
    outputText = answerText(form);
    if (fDD.CustomCodePage()) {
        outputText = reverse_CustomMapping(outputText, fDD.CustomCodePageCode());
    }
    return ok;
}

Bytes TFiscalDevice::inputBytes(const std::string& inputText, TTextForm form) const {
    // Only the Georgian custom page maps the text and prepares special symbols before conversion.
    // Other custom pages are converted as given.
    if (form == TTextForm::Windows1251) return TFDMisc::convert_WideString_ToAnsi1251(inputText);
    const int codePage = static_cast<int>(fDD.CodePage());
    if (fDD.CustomCodePage() && fDD.CustomCodePageCode() == kGeorgianCustomCodePage) {
        const std::string mapped = apply_CustomMapping(inputText, fDD.CustomCodePageCode());
        return TFDMisc::convert_WideString_ToAnsiString(
            TFDMisc::prepare_InputForSpecialSymbols(mapped), codePage);
    }
    return TFDMisc::convert_WideString_ToAnsiString(inputText, codePage);
}

// The Windows-1251 form keeps the answer as Windows-1251 text with either
// protocol, so protocol_Type1 answers are decoded too instead of coming back empty.
// The exchange decodes with dd.CodePage, set by exchangeText before the command.
std::string TFiscalDevice::answerText(TTextForm form) const {
    return form == TTextForm::Windows1251 ? fExchange.text_Output_1251() : fExchange.text_Output();
}

void TFiscalDevice::takeErrorCodeFromField0() {
    // The caller ensures the list is not empty. A numeric field 0 becomes the last error code, and
    // text that is not an integer gives kOutputNotInteger.
    const std::optional<std::int32_t> registerCode = textToInt32(answerFieldsList.front());
    setCode(registerCode ? *registerCode : err::kOutputNotInteger);
}

std::string TFiscalDevice::defaultDelimiter() const {
    // protocol_Type1 uses a comma; every other protocol uses a tab.
    return protocol() == TPacketFormat::protocol_Type1 ? "," : "\t";
}

bool TFiscalDevice::add_DefaultDelimiters() {
    if (check_Components() != 0) return false;
    try {
        const std::string d = defaultDelimiter();
        // The default delimiter is added only when missing, so repeated calls leave one copy.
        if (!contains(delimitersList, d)) delimitersList.push_back(d);
        return true;
    } catch (...) {
        return false;
    }
}

bool TFiscalDevice::set_PacketFormat(TPacketFormat packetFormat) {
    if (check_Components() != 0) return false;
    try {
        // The status file format and folder are reset before the packet format, and the statuses
        // are rebuilt last with these settings.
        TLowLevel& lowLevel = fDD.LowLevel();
        lowLevel.setFileFormat(TStatusFileFormats::sft_INI);
        lowLevel.setDescriptionsFolder({});
        lowLevel.set_sBytesStatusPacketFormat(packetFormat);
        lowLevel.init_Statuses();
        return true;
    } catch (...) {
        return false;
    }
}

bool TFiscalDevice::add_PCR(const std::string& t_UnicCode, const std::string& t_Name,
                            TMorvik_ItIsType t_ItIs, TMayUseAfter t_MayUseAfter,
                            TRWType t_ReadWriteType, TPacValueType t_ValueType,
                            const std::string& t_Value, std::int32_t t_SourceIndex_1,
                            std::int32_t t_SourceIndex_2, const std::string& t_Version) {
    try {
        // The new item is added first; the result is that of set_PCRValues, and an exception gives
        // false.
        return fDD.pcrs().Add().set_PCRValues(t_UnicCode, t_Name, t_ItIs, t_MayUseAfter,
                                              t_ReadWriteType, t_ValueType, t_Value,
                                              t_SourceIndex_1, t_SourceIndex_2, t_Version);
    } catch (...) {
        return false;
    }
}

void TFiscalDevice::clear_PCRs() {
    fDD.pcrs().Clear();
}

bool TFiscalDevice::opos_AddProperties(std::int32_t tDCode, const std::string& tName,
                                       const std::string& tValue, const std::string& tVersion,
                                       TMayUseAfter tUseAfter, TRWType tMutability) {
    return fOPOS.AddProperty(tDCode, tName, tValue, tVersion, tUseAfter, tMutability);
}

void TFiscalDevice::oposProperties_Clear() {
    fOPOS.Clear();
}

void TFiscalDevice::wire_Identification() {
    // With after-connect identification on, both links read the identification from the device
    // after connecting; otherwise their callbacks are cleared.
    if (fDD.i90().getAfterConnect()) {
        fRS232.setAfterConnect([this] { return fDD.i90().getFromDevice(); });
        fTCPIP.setAfterConnect([this] { return fDD.i90().getFromDevice(); });
    } else {
        fRS232.setAfterConnect({});
        fTCPIP.setAfterConnect({});
    }
}

void TFiscalDevice::forwardEvents() {
    // One wrapper is built per handler member, with the device passed in place of the exchange.
    auto forward = [this](TCommunicationEvent TFiscalDevice::*event) {
        return [this, event](TPacketExchange&, bool success, std::int64_t ID,
                             const std::string& repeatIndex, const std::string& hexPacketHeader,
                             const std::string& hexPacketData, const std::string& hexPacketFooter,
                             const std::string& textValue, const std::string& dateTimeValue,
                             const std::string& command) {
            // The handler is looked up at each event, so a handler assigned after construction is
            // still called.
            if (this->*event) {
                (this->*event)(*this, success, ID, repeatIndex, hexPacketHeader, hexPacketData,
                               hexPacketFooter, textValue, dateTimeValue, command);
            }
        };
    };
    fExchange.OnSendCommand = forward(&TFiscalDevice::OnSendCommand);
    fExchange.OnReceiveAnswer = forward(&TFiscalDevice::OnReceiveAnswer);
    fExchange.OnWait = [this](TPacketExchange&, std::uint8_t waitMessage) {
        if (OnWait) OnWait(*this, waitMessage);
    };
    fExchange.OnStatusChange = [this](TPacketExchange&) {
        if (OnStatusChange) OnStatusChange(*this);
    };
}

}  // namespace tessel
