#include "link/packet_exchange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>

#include "errors/err_container.h"
#include "errors/error_codes.h"
#include "link/commands.h"
#include "link/connector.h"
#include "util/fd_misc.h"

namespace tessel {

namespace {

// On the 28,000th byte that is neither an answer start nor SYN/NAK the other
// end is taken not to speak this protocol.
constexpr std::uint16_t kForeignByteLimit = 28000;

// The most one read hands the answer parser at a time; on the stack.
constexpr std::size_t kAnswerSliceSize = 4096;

std::uint64_t steadyMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

// Opening a transport per command may run a command of its own (the
// identification read after connecting) in the middle of an outer one. The
// guard keeps the outer request intact across it, and only the outermost
// command closes the transport it opened.
class TPacketExchange::NestingGuard {
public:
    explicit NestingGuard(TPacketExchange& exchange) : fExchange(exchange) {
        if (fExchange.fNesting++ == 0) return;
        fNested = true;
        fRequest = fExchange.fRequest;
        fMessage.assign(fExchange.fMessage.begin(),
                        fExchange.fMessage.begin() + fExchange.fMessage_Position);
    }
    ~NestingGuard() {
        --fExchange.fNesting;
        if (!fNested) return;
        fExchange.fRequest = fRequest;
        std::copy(fMessage.begin(), fMessage.end(), fExchange.fMessage.begin());
        fExchange.fMessage_Position = static_cast<std::uint32_t>(fMessage.size());
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    TPacketExchange& fExchange;
    bool fNested = false;
    RequestState fRequest;
    Bytes fMessage;
};

TPacketExchange::TPacketExchange(TLowLevel& lowLevel)
    : fLowLevel(&lowLevel), fMessage(frame::kBufferSize), fAnswerParser(lowLevel.ProtocolType()) {
    // The answer text never outgrows the answer buffer, so keeping it never allocates.
    fAnsiTextOutput.reserve(frame::kBufferSize);
    fAnsiTextOutput_cp1251.reserve(frame::kBufferSize);
}

void TPacketExchange::setCommunicationType(TCommunicationType type) {
    const bool known = type == TCommunicationType::ct_RS232 || type == TCommunicationType::ct_TCPIP;
    fCommunicationType = known ? type : TCommunicationType::ct_Unknown;
}

TConnector* TPacketExchange::currentConnector() const {
    switch (fCommunicationType) {
        case TCommunicationType::ct_RS232:
            return fRS232;
        case TCommunicationType::ct_TCPIP:
            return fTCPIP;
        default:
            return nullptr;
    }
}

ByteView TPacketExchange::requestData() const {
    return ByteView(fMessage.data() + fRequest.layout.header, fRequest.layout.data);
}

std::string TPacketExchange::text_Output() const {
    if (!fErrContainer || !fMisc) return {};
    return TFDMisc::convert_AnsiString_ToWideString(fAnsiTextOutput, fCodePage);
}

std::string TPacketExchange::text_Output_1251() const {
    if (!fErrContainer || !fMisc) return {};
    return TFDMisc::convert_Ansi1251_ToWideString(fAnsiTextOutput_cp1251);
}

std::int32_t TPacketExchange::code() const {
    return fErrContainer ? fErrContainer->LastErrorCode() : 0;
}

void TPacketExchange::setCode(std::int32_t code) {
    if (fErrContainer) fErrContainer->setLastErrorCode(code);
}

std::uint64_t TPacketExchange::tickCount() const {
    return fTickSource ? fTickSource() : steadyMilliseconds();
}

std::int32_t TPacketExchange::check_Components() {
    if (!fErrContainer) {
        // Without the container the utility component is the only way to say so.
        if (fMisc) {
            fMisc->show_MyAlert(
                "Error container component not assigned. Please assign this component!");
        }
        return err::kErrContainerNotAssigned;
    }
    if (!fMisc) {
        setCode(err::kMiscNotAssigned);
        return err::kMiscNotAssigned;
    }
    return 0;
}

bool TPacketExchange::execute_Exchange(std::uint16_t command, ByteView data, TTextVariant variant) {
    if (check_Components() != 0) return false;
    // A command run inside another (the identification read of a per-command
    // opening) shares the outer one's deadline.
    const bool outermost = fNesting == 0;
    if (outermost) {
        fCommandDeadline = tickCount() + static_cast<std::uint64_t>(fCommandTimeLimit.count());
    }
    NestingGuard nesting(*this);
    setCode(err::kGeneralError);
    sniffer_StartExchange();
    fAnsiTextOutput.clear();
    fAnsiTextOutput_cp1251.clear();
    if (data.size() > frame::maxRequestData(format())) {
        setCode(err::kInvalidParameter);
        return false;
    }
    fRequest.variant = variant;
    build_Request(command, data);

    bool ok = false;
    fLinkLost = false;
    try {
        for (std::int32_t attempt = 1; attempt <= fRepeatCount && !ok; ++attempt) {
            // A lost link comes back only by opening it again; a command past
            // its deadline sends nothing more.
            if (attempt > 1 && ((fLinkLost && !fOCOEC_Mode) || tickCount() >= fCommandDeadline)) {
                break;
            }
            ok = run_Attempt(attempt);
        }
    } catch (...) {
        // A throwing event handler ends the command like a failing transport.
        setCode(err::kGeneralError);
        ok = false;
    }
    release_Connection();
    if (outermost) {
        if (TConnector* connector = currentConnector()) {
            connector->setReadWaitLimit(TConnector::kNoReadWaitLimit);
        }
    }
    return ok;
}

void TPacketExchange::build_Request(std::uint16_t command, ByteView data) {
    std::fill(fMessage.begin(), fMessage.begin() + fMessage_Position, 0);
    fRequest.layout = frame::requestLayout(format(), data.size());
    fRequest.command = command;
    fMessage_Position = static_cast<std::uint32_t>(
        frame::buildRequest(format(), fSeqNumber, command, data, fMessage));
    fSeqNumber = frame::nextSeq(format(), fSeqNumber);
    fRequest.expectedSeq = frame::expectedAnswerSeq(format(), fSeqNumber);
    sniffer_RecordRequest();
}

bool TPacketExchange::run_Attempt(std::int32_t attempt) {
    fLinkLost = false;
    if (!prepare_Connection()) return false;
    clear_StatusBits();
    const bool sent = send_Request(attempt);
    fire_Communication(OnSendCommand, sent, true);
    if (!sent) return false;

    sniffer_BeforeRead(attempt);
    const bool readOk = read_Answer();
    // A NAK or a malformed answer leaves no code of its own; a failed
    // command must never read as success to its caller.
    if (!readOk && code() == 0) setCode(err::kAnswerNotByProtocol);
    sniffer_AfterRead(readOk);
    if (!readOk && format() == TPacketFormat::protocol_Type1) {
        fire_Communication(OnReceiveAnswer, false, false);
        return false;
    }
    evaluate_Status();
    bool ok = readOk;
    if (ok && fRequest.command != cmd::kStatus && code() == 0) {
        ok = !check_DeviceForStatusErrors();
    }
    fire_Communication(OnReceiveAnswer, ok, false);
    if (ok) setCode(0);
    return ok;
}

bool TPacketExchange::prepare_Connection() {
    TConnector* connector = currentConnector();
    if (!connector) {
        setCode(err::kConnectorNotAssigned);
        return false;
    }
    try {
        if (!connector->Active()) {
            setCode(fOCOEC_Mode ? connector->openConnection() : err::kOpenError);
            if (code() != 0) return false;
        }
        return connector->clearIOBuffers() == 0;
    } catch (...) {
        // A transport in RaiseMode raises with its code set; a link found
        // gone keeps saying so.
        fLinkLost = code() == err::kConnectionLost;
        if (!fLinkLost) setCode(err::kGeneralError);
        return false;
    }
}

void TPacketExchange::clear_StatusBits() {
    const TFPStatuses& table = fLowLevel->statusBytes().table();
    for (int byteIndex = 0; byteIndex < kStatusByteSlots; ++byteIndex) {
        if (table.get_ByteInUse(byteIndex)) fLowLevel->set_sBytesStates(byteIndex, 0);
    }
}

bool TPacketExchange::send_Request(std::int32_t attempt) {
    TConnector* connector = currentConnector();
    sniffer_BeforeSend(attempt);
    bool sent = false;
    try {
        sent = connector->writeBuffer(fMessage.data(), fMessage_Position) == fMessage_Position;
    } catch (...) {
        sent = false;
    }
    sniffer_AfterSend(sent);
    if (!sent && code() == err::kConnectionLost) {
        fLinkLost = true;  // the transport found the link gone: its code says so
        return false;
    }
    setCode(sent ? 0 : err::kGeneralError);
    return sent;
}

bool TPacketExchange::commandDeadlinePassed(std::uint64_t now) {
    if (now < fCommandDeadline) return false;
    fHardExitByTime = true;
    return true;
}

void TPacketExchange::pauseAfterEmptyRead(std::uint64_t readStart) {
    const std::uint64_t now = tickCount();
    const auto pause = static_cast<std::uint64_t>(kEmptyReadPause.count());
    if (now - readStart >= pause) return;  // the read waited itself
    const std::uint64_t until = std::min(readStart + pause, fCommandDeadline);
    if (until > now) std::this_thread::sleep_for(std::chrono::milliseconds(until - now));
}

std::size_t TPacketExchange::read_SliceInTime(std::uint8_t* out, std::size_t capacity) {
    fHardExitByTime = false;
    TConnector* connector = currentConnector();
    if (!connector) {
        setCode(err::kConnectorNotAssigned);
        return 0;
    }
    // The clock is read once per wake-up: the bytes a read brings have come
    // in time, however many there are.
    const std::uint64_t start = tickCount();
    std::uint64_t now = start;
    for (;;) {
        if (commandDeadlinePassed(now)) return 0;
        connector->setReadWaitLimit(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(fCommandDeadline - now, UINT32_MAX)));
        std::uint32_t count = 0;
        bool got = false;
        try {
            got = connector->readAvailable(out, static_cast<std::uint32_t>(capacity), count);
        } catch (...) {
            got = false;  // a transport in RaiseMode reports "nothing yet" by raising
        }
        if (got && count > 0) return count;
        if (code() == err::kConnectionLost) {
            fLinkLost = true;
            return 0;
        }
        pauseAfterEmptyRead(now);
        now = tickCount();
        if (connector->exitByTime() && now - start >= connector->exitByTimeValue()) {
            fHardExitByTime = true;
            return 0;
        }
    }
}

bool TPacketExchange::read_ByteInTime(std::uint8_t& b) {
    b = 0;
    if (read_SliceInTime(&b, 1) == 0) return false;
    sniffer_RecordAnswerByte(b);
    return true;
}

bool TPacketExchange::wait_ForSOH() {
    fHardExitByTime = false;
    std::uint16_t foreignBytes = 0;
    for (;;) {
        std::uint8_t b = 0;
        if (!read_ByteInTime(b)) return false;
        switch (b) {
            case frame::kPreamble:
                return true;
            case frame::kNak:
                if (OnWait) OnWait(*this, frame::kNak);
                return false;
            case frame::kSyn:
                if (OnWait) OnWait(*this, frame::kSyn);
                break;
            default:
                if (++foreignBytes >= kForeignByteLimit) {
                    setCode(err::kMissingSoh);
                    return false;
                }
                break;
        }
    }
}

void TPacketExchange::note_Timeout() {
    if (!fHardExitByTime) return;
    currentConnector()->clearIOBuffers();
    setCode(err::kTimeoutExpired);
}

std::size_t TPacketExchange::read_AnswerSlice(std::uint8_t* out, std::size_t capacity) {
    const std::size_t n = read_SliceInTime(out, capacity);
    if (n == 0) note_Timeout();
    return n;
}

namespace {

TSnifferByteCursor cursorOf(frame::AnswerParser::Part part) {
    switch (part) {
        case frame::AnswerParser::Part::header:
            return TSnifferByteCursor::sbcHeader;
        case frame::AnswerParser::Part::data:
            return TSnifferByteCursor::sbcData;
        default:
            return TSnifferByteCursor::sbcFooter;
    }
}

}  // namespace

bool TPacketExchange::read_Answer() {
    fAnswerParser.setFormat(format());
    fAnswerParser.start(frame::AnswerParser::Expected{fRequest.expectedSeq, fRequest.command});
    for (int i = 0; i < kStatusByteSlots; ++i) fLowLevel->statusBytes().Byte(i).set_Value(0);
    setCode(0);
    fAnsiTextOutput.clear();
    fAnsiTextOutput_cp1251.clear();
    auto part = frame::AnswerParser::Part::header;
    sniffer_SetCursor(cursorOf(part));
    try {
        if (!wait_ForSOH()) {
            note_Timeout();
            return false;
        }
        // A wrong field fails the attempt without a code of its own.
        auto result = fAnswerParser.feed(frame::kPreamble);
        // While a sniffer records, every byte goes to the part it belongs
        // to; otherwise the parser takes what each read brings, never more
        // than the answer still needs.
        const bool recording = activeSniffer() != nullptr;
        std::array<std::uint8_t, kAnswerSliceSize> slice;
        while (result == frame::AnswerParser::Result::needMore) {
            if (recording && fAnswerParser.part() != part) {
                part = fAnswerParser.part();
                sniffer_SetCursor(cursorOf(part));
            }
            const std::size_t wanted =
                recording ? 1 : std::min(fAnswerParser.needed(), slice.size());
            const std::size_t n = read_AnswerSlice(slice.data(), wanted);
            if (n == 0) return false;
            if (recording) sniffer_RecordAnswerByte(slice[0]);
            std::size_t used = 0;
            result = fAnswerParser.feed(ByteView(slice.data(), n), used);
        }
        if (result != frame::AnswerParser::Result::answer) return false;

        Bytes& text =
            fRequest.variant == TTextVariant::tv_cp1251 ? fAnsiTextOutput_cp1251 : fAnsiTextOutput;
        const ByteView data = fAnswerParser.data();
        text.assign(data.begin(), data.end());
        return true;
    } catch (...) {
        return false;
    }
}

void TPacketExchange::evaluate_Status() {
    const int count = fLowLevel->statusBytes().ByteCountInUse();
    for (int byteIndex = 0; byteIndex < count; ++byteIndex) calculate_StatusBits(byteIndex);
    if (OnStatusChange) OnStatusChange(*this);
}

void TPacketExchange::calculate_StatusBits(int byteIndex) {
    if (check_Components() != 0) return;
    try {
        const std::uint8_t value =
            fAnswerParser.statusBytes().at(static_cast<std::size_t>(byteIndex));
        fLowLevel->statusBytes().Byte(byteIndex).set_Value(value);
        // The bits that are 1 are set; those that are 0 keep their state.
        fLowLevel->set_sBytesStates(byteIndex, fLowLevel->get_sBytesStates(byteIndex) | value);
    } catch (const std::exception& e) {
        setCode(err::kGeneralError);
        sniffer_Log(std::string("TFiscalDevice.calculate_StatusBits: ") + e.what());
    }
}

bool TPacketExchange::check_DeviceForStatusErrors() {
    if (check_Components() != 0) return true;
    setCode(0);
    fErrorInStatuses = false;
    try {
        const int count = fLowLevel->statusBytes().ByteCountInUse();
        for (int byteIndex = 0; byteIndex < count; ++byteIndex) {
            const std::uint8_t raised =
                fLowLevel->get_sBytesErrorBits(byteIndex) & fLowLevel->get_sBytesStates(byteIndex);
            if (raised == 0) continue;
            if (!fErrorInStatuses) setCode(err::kStatusBitsRaised);
            fErrorInStatuses = true;
        }
    } catch (...) {
        setCode(err::kGeneralError);
    }
    return code() != 0;
}

void TPacketExchange::release_Connection() {
    const std::int32_t remembered = code();
    try {
        TConnector* connector = currentConnector();
        if (connector && connector->Active()) {
            // A lost link has nothing left to clear.
            if (!fLinkLost && connector->clearIOBuffers() != 0) return;
            // A command nested in an opening leaves the transport to the outer one.
            if (fOCOEC_Mode && fNesting == 1) {
                // The register may hang up by itself right after its answer,
                // between the look above and the close, which then finds
                // nothing open and reports no error: no failure of the command.
                const std::int32_t closed = connector->closeConnection();
                const bool foundClosed = closed != 0 && code() == 0 && !connector->Active();
                setCode(foundClosed ? 0 : closed);
                if (code() != 0) return;
            }
        } else if (remembered == 0) {
            setCode(0);
        }
        // Put back, not reported a second time when it is still there.
        if (remembered != 0 && code() != remembered) setCode(remembered);
    } catch (...) {
        setCode(err::kGeneralError);
    }
}

}  // namespace tessel
