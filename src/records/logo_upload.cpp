/*
 * Uploads a logo file to the register by one of two methods, chosen from the device's frame
 * variant. For protocol_Type1, uploadRows decodes the bitmap, dithers it into raster rows with
 * rasterOfPicture and sends each row with kLogoRows. It polls the observer for a stop before every
 * row. For any other variant, Type2Upload sends START, the file in 54-byte Base64 pieces, STOPP
 * and UPDATE through the settings' upload command. After each piece and after STOPP it compares
 * the register's hexadecimal running sum with its own. Both methods fill one TLogoUpload, whose
 * result stays Failed until an ending sets it.
 */
#include "records/logo_upload.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "device/fiscal_device.h"
#include "errors/error_codes.h"
#include "link/commands.h"
#include "link/sniffer.h"
#include "records/logo_bmp.h"
#include "records/logo_raster.h"
#include "records/long_operation.h"
#include "util/base64.h"
#include "util/fd_misc.h"
#include "util/int_text.h"
#include "util/message_text.h"

namespace tessel {

namespace {

constexpr const char* kLogoCaption = QT_TRANSLATE_NOOP("Records", "Logo");

// Field `index` of an answer cut at the delimiter text; empty past the end.
std::string fieldAt(std::string_view text, std::string_view delimiter, std::size_t index) {
    // With an empty delimiter, find would match at 0 and every field would come out empty; the
    // whole answer is field 0 instead.
    if (delimiter.empty()) return index == 0 ? std::string(text) : std::string();
    for (; index > 0; --index) {
        const std::size_t next = text.find(delimiter);
        if (next == std::string_view::npos) return {};
        text.remove_prefix(next + delimiter.size());
    }
    return std::string(text.substr(0, text.find(delimiter)));
}

// The register's running sum in hexadecimal; 0 when it is not a number.
std::int64_t hexNumber(const std::string& text) {
    std::int64_t value = 0;
    // The whole text must be hex digits: "1A" gives 26, while "1A " or an empty text give 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The current transport's sniffer as the upload wants it, and back afterwards.
class SnifferSwitch {
public:
    // Takes the TCP/IP sniffer on a TCP/IP link and the RS-232 one otherwise, and remembers
    // whether it was active.
    SnifferSwitch(TFiscalDevice& device, bool active)
        : fSniffer(device.CommunicationType() == TCommunicationType::ct_TCPIP
                       ? device.TCPIP().Sniffer()
                       : device.RS232().Sniffer()),
          fWas(fSniffer->Active()) {
        fSniffer->setActive(active);
    }
    // run holds the switch as a local, so the sniffer's old state comes back on each of its return
    // paths.
    ~SnifferSwitch() { fSniffer->setActive(fWas); }
    SnifferSwitch(const SnifferSwitch&) = delete;
    SnifferSwitch& operator=(const SnifferSwitch&) = delete;

private:
    TSniffer* fSniffer;
    bool fWas;
};

// One newer-variant upload. run moves fUpload out when it returns, so each instance serves a
// single run.
class Type2Upload {
public:
    Type2Upload(TFiscalDevice& device, const AppSettings& settings, TOperationObserver* observer)
        : fDevice(device),
          fSettings(settings),
          fObserver(observer),
          fPfStyle(device.ErrorStyle() == TErrorStyle::pfStyle) {}

    TLogoUpload run(ByteView file) {
        const SnifferSwitch sniffer(fDevice, fSettings.activeSniffer);
        // Rounds up: a 120-byte file makes (120 + 53) / 54 = 3 pieces, the last one of 12 bytes.
        const std::size_t pieceCount = (file.size() + kLogoPieceBytes - 1) / kLogoPieceBytes;
        if (fObserver && fSettings.activeProgress)
            fObserver->progressStart(static_cast<int>(pieceCount), 0);
        // START's answer sets fNext, but no sum is checked against it.
        if (!send("START")) return std::move(fUpload);
        std::int64_t sum = 0;
        bool stopped = false;
        std::size_t unreported = 0;
        // A progressStep of 0 or 1 reports after every piece.
        const std::size_t step = fSettings.progressStep > 1 ? fSettings.progressStep : 1;
        for (std::size_t at = 0; at < file.size() && !stopped; at += kLogoPieceBytes) {
            const ByteView piece = file.subspan(at, std::min(kLogoPieceBytes, file.size() - at));
            if (!send(FieldText::plain(kLogoCaption, encodeBase64(piece))))
                return std::move(fUpload);
            // The sum covers every byte sent so far and must match field 1 of this piece's answer.
            for (std::uint8_t b : piece) sum += b;
            if (!sumAgrees(sum)) return std::move(fUpload);
            ++fUpload.pieces;
            // Also reports on the last piece, so the gauge reaches pieceCount even when step does
            // not divide it.
            if (++unreported == step || at + kLogoPieceBytes >= file.size())
                stopped = report(std::exchange(unreported, 0));
        }
        // STOPP is sent even after a stop, and its answer must carry the same total.
        if (!send("STOPP") || !sumAgrees(sum)) return std::move(fUpload);
        if (stopped) {
            // Without UPDATE the register keeps the logo it had.
            fUpload.result = TLogoResult::Stopped;
            return std::move(fUpload);
        }
        if (!send("UPDATE")) return std::move(fUpload);
        fUpload.result = TLogoResult::Loaded;
        return std::move(fUpload);
    }

private:
    // The pieces counted since the last report go to the gauge; true when a
    // stop was asked for meanwhile.
    bool report(std::size_t pieces) {
        // Without an observer, a stop is never seen.
        if (!fObserver) return false;
        if (fSettings.activeProgress)
            for (std::size_t i = 0; i < pieces; ++i) fObserver->progressStep();
        // A stop is polled only when activeProcessMessages is set.
        return fSettings.activeProcessMessages && fObserver->stopRequested();
    }

    bool send(const FieldText& word) {
        // Counts every attempt, including one that fails.
        ++fUpload.commands;
        fUpload.last = runCommand(fDevice, static_cast<std::uint16_t>(fSettings.uploadCommand),
                                  fPfStyle ? ParamText::bare(word) : ParamText{word});
        // A command that did not complete fails with the outcome's own code and message.
        if (!fUpload.last.completed) return fail(fUpload.last.code, fUpload.last.message);
        return answerPasses();
    }

    // Both error styles; afterwards fNext is the field after the error.
    bool answerPasses() {
        const std::string& answer = fUpload.last.answer;
        const std::string& delimiter = fSettings.sendDelimiter;
        // In P/F style, field 1 is taken before the verdict so sumAgrees can read it. An answer
        // beginning with 'P' passes; otherwise a numeric field 1 is quoted in the alert.
        if (fPfStyle) {
            fNext = fieldAt(answer, delimiter, 1);
            if (answer.starts_with('P')) return true;
            if (textToInt32(fNext))
                return fail(
                    err::kGeneralError,
                    messageText(QT_TRANSLATE_NOOP("Records", "Value from data: %1"), {fNext}));
            return fail(err::kGeneralError, {});
        }
        const std::string first = fieldAt(answer, delimiter, 0);
        if (!textToInt32(first)) return fail(err::kGeneralError, {});
        // A nonzero code gives two alerts: the errors engine's message first, then the code from
        // field 0.
        if (fUpload.last.code != 0) {
            fUpload.alerts.push_back(messageText(
                QT_TRANSLATE_NOOP("Records", "Error message from the errors engine: %1"),
                {fUpload.last.message}));
            return fail(
                fUpload.last.code,
                messageText(QT_TRANSLATE_NOOP("Records", "Error code from data: %1"), {first}));
        }
        fNext = fieldAt(answer, delimiter, 1);
        return true;
    }

    bool sumAgrees(std::int64_t sum) {
        // A missing or non-hex field reads as 0, so it agrees only with a sum of 0, as at STOPP
        // after an empty file.
        const std::int64_t readed = hexNumber(fNext);
        if (readed == sum) return true;
        return fail(
            err::kGeneralError,
            messageText(
                QT_TRANSLATE_NOOP("Records",
                                  "Incorrect check sum! Readed check sum: %1. Calc check sum: %2"),
                {std::to_string(readed), std::to_string(sum)}));
    }

    bool fail(std::int32_t code, const std::string& alert) {
        fUpload.result = TLogoResult::Failed;
        // A failure never keeps code 0, so a nonzero code always goes with Failed. An empty alert
        // adds nothing.
        fUpload.code = code == 0 ? err::kGeneralError : code;
        if (!alert.empty()) fUpload.alerts.push_back(alert);
        return false;
    }

    TFiscalDevice& fDevice;
    const AppSettings& fSettings;
    TOperationObserver* fObserver;
    bool fPfStyle;
    // Field 1 of the latest passing answer, the register's running sum in hexadecimal.
    std::string fNext;
    TLogoUpload fUpload;
};

TLogoUpload uploadRows(TFiscalDevice& device, ByteView file, TOperationObserver* observer,
                       TLogoArea area) {
    TLogoUpload upload;
    const TBmpFile bmp = readBmp(file);
    // An unreadable bitmap sends nothing and leaves the result Failed.
    if (!bmp.ok()) {
        upload.code = err::kGeneralError;
        upload.alerts.push_back(bmp.error);
        return upload;
    }
    const TLogoRaster raster = rasterOfPicture(bmp.picture, area.width_Max, area.height_Max);
    // Set before any row is sent, so a stopped or failed upload still carries the picture.
    upload.shown = raster.shown;
    for (std::size_t r = 0; r < raster.rows.size(); ++r) {
        // Rows already sent stay on the register when a stop is seen.
        if (observer && observer->stopRequested()) {
            upload.result = TLogoResult::Stopped;
            return upload;
        }
        const std::string text = TFDMisc::prepare_InputForSpecialSymbols(
            rasterRowText(static_cast<int>(r), raster.rows[r]));
        ++upload.commands;
        upload.last = runCommand(device, cmd::kLogoRows,
                                 ParamText::bare(FieldText::plain(kLogoCaption, text)));
        // Here the command must succeed, not merely complete.
        if (!upload.last.succeeded()) {
            upload.code = upload.last.code == 0 ? err::kGeneralError : upload.last.code;
            upload.alerts.push_back(upload.last.message);
            return upload;
        }
        ++upload.pieces;
    }
    upload.result = TLogoResult::Loaded;
    return upload;
}

}  // namespace

Bytes whiteLogoFile() {
    // One size, within logoMaxSize of every model.
    return writeBmp1(TLogoPicture(384, 120));
}

TLogoUpload load_FromFile(TFiscalDevice& device, ByteView file, const AppSettings& settings,
                          TOperationObserver* observer, TLogoArea area) {
    // Any frame variant other than protocol_Type1 takes the piecewise upload.
    if (device.dd().LowLevel().ProtocolType() == TPacketFormat::protocol_Type1)
        return uploadRows(device, file, observer, area);
    return Type2Upload(device, settings, observer).run(file);
}

}  // namespace tessel
