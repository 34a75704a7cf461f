// The exchange's side of the traffic recorder: the transport's sniffer gets
// the packet texts and per-attempt values here, the transport itself adds
// the raw bytes it writes and reads.

#include <string>

#include "link/connector.h"
#include "link/packet_exchange.h"
#include "link/secret_fields.h"
#include "util/fd_misc.h"

namespace tessel {

namespace {

// Each byte is appended through putByteToHEX, so the text has the same three-characters-per-byte
// layout that bytesOfHex reads back.
void appendHex(ByteView bytes, std::string& text) {
    for (std::uint8_t b : bytes) TFDMisc::putByteToHEX(b, text);
}

// Any cursor other than header or data selects the footer record; toDevice chooses between the
// request side and the fromDevceValue answer side.
std::string& packetText(TSniffer& s, TSnifferByteCursor part, bool toDevice) {
    TPacketValueRec& rec = part == TSnifferByteCursor::sbcHeader ? s.hexPacket.header
                           : part == TSnifferByteCursor::sbcData ? s.hexPacket.data
                                                                 : s.hexPacket.footer;
    return toDevice ? rec.toDeviceValue : rec.fromDevceValue;
}

// After a send or a read: the saved colours on success, the error colour on
// the text views and the packet data otherwise.
void markOutcome(TSniffer& s, bool success) {
    if (success) {
        s.setColorsFromMyColors();
        return;
    }
    // Only the data part of the hex packet takes the error colour; its header and footer keep
    // theirs.
    s.values.cHEX.cColor = s.hexPacket.errorColor;
    s.values.cText.cColor = s.hexPacket.errorColor;
    s.hexPacket.data.color = s.hexPacket.errorColor;
}

// Bytes of a hex view ("01 2A "), three characters each.
Bytes bytesOfHex(std::string_view hex) {
    Bytes bytes;
    // The i + 1 bound reads pairs without needing a trailing separator: "01 2A" (5 characters)
    // gives 0x01 at i = 0 and 0x2A at i = 3, and a lone last character is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<std::uint8_t>(TFDMisc::hexDigit(hex[i]) << 4 |
                                                  TFDMisc::hexDigit(hex[i + 1])));
    return bytes;
}

// The raw hex the transport recorded holds the data's hex once; the secret
// pairs in it are masked (the last such run for an answer, after SYN bytes).
void maskRawHex(std::string& raw, ByteView data, const std::vector<bool>& secret, bool last) {
    // Without a single secret byte the raw text stays exactly as the transport wrote it.
    if (!anySecret(secret)) return;
    std::string plain;
    appendHex(data, plain);
    const std::size_t at = last ? raw.rfind(plain) : raw.find(plain);
    // An empty data part would match at position 0, so it is skipped, as is data whose hex does
    // not occur in the raw text.
    if (plain.empty() || at == std::string::npos) return;
    raw.replace(at, plain.size(), maskedHex(data, secret));
}

// Full rows are always computed for the direction, but they are written to the log, text row
// before hex row, only while saving to file is on.
void composeRows(TSniffer& s, TDataDirection d) {
    const bool toDevice = d == TDataDirection::toDevice;
    s.calculate_FullRows(d);
    if (!s.saveToFile_isOn()) return;
    s.logThis(toDevice ? s.full.text_ToDeviceRow : s.full.text_FromDeviceRow, true);
    s.logThis(toDevice ? s.full.hex_ToDeviceRow : s.full.hex_FromDeviceRow, true);
}

}  // namespace

// Null when there is no current connector, the connector has no sniffer, or the sniffer is not
// active; every step below relies on this to do nothing.
TSniffer* TPacketExchange::activeSniffer() const {
    TConnector* connector = currentConnector();
    TSniffer* s = connector ? connector->Sniffer() : nullptr;
    return s && s->Active() ? s : nullptr;
}

// Unlike the other steps, this one only needs a sniffer to exist: the views and full rows are
// cleared even while it is inactive, but the exchange ID advances only while it is active.
void TPacketExchange::sniffer_StartExchange() {
    TConnector* connector = currentConnector();
    TSniffer* s = connector ? connector->Sniffer() : nullptr;
    if (!s) return;
    if (s->Active()) {
        s->setColorsFromMyColors();
        ++s->snifferUIDRec.Value;
    }
    s->values.cHEX.toDeviceValue.clear();
    s->values.cText.toDeviceValue.clear();
    s->values.cHEX.fromDeviceValue.clear();
    s->values.cText.fromDeviceValue.clear();
    s->full = TSnifferFull{};
}

void TPacketExchange::sniffer_RecordRequest() {
    TSniffer* s = activeSniffer();
    if (!s) return;
    // Walks fMessage as header, data and footer in that order, using the sizes build_Request
    // stored in the layout, so it must run after the request is built.
    const frame::RequestLayout& layout = fRequest.layout;
    const std::uint8_t* at = fMessage.data();
    const std::size_t sizes[] = {layout.header, layout.data, layout.footer};
    const TSnifferByteCursor parts[] = {TSnifferByteCursor::sbcHeader, TSnifferByteCursor::sbcData,
                                        TSnifferByteCursor::sbcFooter};
    for (int i = 0; i < 3; ++i) {
        // The cursor is moved to each part as it is recorded and is left on the footer afterwards.
        s->byteCursor = parts[i];
        std::string& text = packetText(*s, parts[i], true);
        const ByteView part(at, sizes[i]);
        // Only the data part goes through masking with the command's secret bytes; header and
        // footer start empty and receive plain hex on the next line.
        text = parts[i] == TSnifferByteCursor::sbcData
                   ? maskedHex(part, secretRequestBytes(fRequest.command, part))
                   : std::string();
        if (parts[i] != TSnifferByteCursor::sbcData) appendHex(part, text);
        at += sizes[i];
    }
}

void TPacketExchange::sniffer_SetCursor(TSnifferByteCursor part) {
    if (TSniffer* s = activeSniffer()) s->byteCursor = part;
}

void TPacketExchange::sniffer_BeforeSend(std::int32_t attempt) {
    TSniffer* s = activeSniffer();
    if (!s) return;
    s->values.cRepeatIndex.toDeviceValue = std::to_string(attempt);
    // Only the command's low byte is shown, so 0x0130 appears as "48".
    s->values.cCommand.toDeviceValue = std::to_string(fRequest.command & 0xFF);
    s->values.cDateTime.toDeviceValue = sniffer_DateTimeText();
    // The text view is decoded with the device code page from the masked request data, so secret
    // bytes never reach it in plain form.
    s->values.cText.toDeviceValue = TFDMisc::convert_AnsiString_ToWideString(
        maskedBytes(requestData(), secretRequestBytes(fRequest.command, requestData())), fCodePage);
    // The transport adds what it writes; each attempt's row shows its own write.
    s->values.cHEX.toDeviceValue.clear();
}

void TPacketExchange::sniffer_AfterSend(bool sent) {
    TSniffer* s = activeSniffer();
    if (!s) return;
    // Masking comes before the headers and rows are composed, so the logged rows already hold the
    // masked hex; the first occurrence is used because the request's raw hex starts with this
    // write.
    maskRawHex(s->values.cHEX.toDeviceValue, requestData(),
               secretRequestBytes(fRequest.command, requestData()), false);
    s->calculate_Headers(TDataDirection::toDevice);
    if (s->calc_FullRows()) composeRows(*s, TDataDirection::toDevice);
    markOutcome(*s, sent);
}

void TPacketExchange::sniffer_BeforeRead(std::int32_t attempt) {
    TSniffer* s = activeSniffer();
    if (!s) return;
    // Every answer view is cleared before each read attempt, so a failed attempt's bytes do not
    // run into the next attempt's row.
    s->values.cHEX.fromDeviceValue.clear();
    s->values.cText.fromDeviceValue.clear();
    s->hexPacket.header.fromDevceValue.clear();
    s->hexPacket.data.fromDevceValue.clear();
    s->hexPacket.footer.fromDevceValue.clear();
    s->full.hex_FromDeviceRow.clear();
    s->full.text_FromDeviceRow.clear();
    s->values.cRepeatIndex.fromDeviceValue = std::to_string(attempt);
    s->values.cCommand.fromDeviceValue = std::to_string(fRequest.command & 0xFF);
    s->values.cDateTime.fromDeviceValue = sniffer_DateTimeText();
}

void TPacketExchange::sniffer_RecordAnswerByte(std::uint8_t b) {
    TSniffer* s = activeSniffer();
    if (!s) return;
    // Busy and reject signals are not part of any answer's header.
    if (s->byteCursor == TSnifferByteCursor::sbcHeader && (b == frame::kSyn || b == frame::kNak)) {
        return;
    }
    // The byte goes to whichever part the exchange last set with sniffer_SetCursor, on the answer
    // side.
    TFDMisc::putByteToHEX(b, packetText(*s, s->byteCursor, false));
}

void TPacketExchange::sniffer_AfterRead(bool readOk) {
    TSniffer* s = activeSniffer();
    if (!s) return;
    const bool cp1251 = fRequest.variant == TTextVariant::tv_cp1251;
    // The buffer is chosen by the request's variant, so the text view matches the form the caller
    // asked for.
    const Bytes& answer = cp1251 ? fAnsiTextOutput_cp1251 : fAnsiTextOutput;
    const std::vector<bool> secret = secretAnswerBytes(fRequest.command, requestData(), answer);
    if (!anySecret(secret)) {
        // text_Output and text_Output_1251 return empty while the error container or the utility
        // component is missing.
        s->values.cText.fromDeviceValue = cp1251 ? text_Output_1251() : text_Output();
    } else {
        const Bytes shown = maskedBytes(answer, secret);
        s->values.cText.fromDeviceValue =
            cp1251 ? TFDMisc::convert_Ansi1251_ToWideString(shown)
                   : TFDMisc::convert_AnsiString_ToWideString(shown, fCodePage);
    }
    // The hex views also hold what a broken answer brought before it broke.
    const Bytes received = bytesOfHex(s->hexPacket.data.fromDevceValue);
    const std::vector<bool> secretReceived =
        secretAnswerBytes(fRequest.command, requestData(), received);
    if (anySecret(secretReceived)) {
        s->hexPacket.data.fromDevceValue = maskedHex(received, secretReceived);
        // The last occurrence is masked because SYN bytes can come before the answer in the raw
        // hex.
        maskRawHex(s->values.cHEX.fromDeviceValue, received, secretReceived, true);
    }
    // Here the headers are computed only when full rows are wanted, while sniffer_AfterSend
    // computes them in every case.
    if (s->calc_FullRows()) {
        s->calculate_Headers(TDataDirection::fromDevice);
        composeRows(*s, TDataDirection::fromDevice);
    }
    markOutcome(*s, readOk);
}

void TPacketExchange::sniffer_Log(const std::string& text) {
    TSniffer* s = activeSniffer();
    if (s && s->saveToFile_isOn()) s->logThis(text, true);
}

void TPacketExchange::fire_Communication(const TCommunicationEvent& event, bool success,
                                         bool toDevice) {
    TSniffer* s = activeSniffer();
    // Handlers are called only while a sniffer is active, because every argument is read from its
    // views.
    if (!event || !s) return;
    const TSnifferValues& v = s->values;
    if (toDevice) {
        event(*this, success, s->snifferUIDRec.Value, v.cRepeatIndex.toDeviceValue,
              s->hexPacket.header.toDeviceValue, s->hexPacket.data.toDeviceValue,
              s->hexPacket.footer.toDeviceValue, v.cText.toDeviceValue, v.cDateTime.toDeviceValue,
              v.cCommand.toDeviceValue);
        return;
    }
    // The answer's time is stamped again at the moment of firing; v refers to s->values, so the
    // handler receives this new value.
    s->values.cDateTime.fromDeviceValue = sniffer_DateTimeText();
    event(*this, success, s->snifferUIDRec.Value, v.cRepeatIndex.fromDeviceValue,
          s->hexPacket.header.fromDevceValue, s->hexPacket.data.fromDevceValue,
          s->hexPacket.footer.fromDevceValue, v.cText.fromDeviceValue, v.cDateTime.fromDeviceValue,
          v.cCommand.fromDeviceValue);
}

}  // namespace tessel
