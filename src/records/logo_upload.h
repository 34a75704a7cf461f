#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/app_settings.h"
#include "records/command_outcome.h"
#include "records/logo_picture.h"
#include "util/bytes.h"

namespace tessel {

class TFiscalDevice;
class TOperationObserver;

// The register's file is sent in pieces of this many bytes, 72 characters
// of Base64 each.
inline constexpr std::size_t kLogoPieceBytes = 54;

enum class TLogoResult { Loaded, Stopped, Failed };

// How an upload ended. A stopped upload left the register's logo as it was.
struct TLogoUpload {
    TLogoResult result = TLogoResult::Failed;
    std::int32_t code = 0;            // 0, or why it failed
    std::vector<std::string> alerts;  // what went wrong, in the order it was seen
    CommandOutcome last;              // the last command sent
    int pieces = 0;                   // data pieces or rows the register took
    int commands = 0;                 // commands sent
    // The older frame variant: the picture as it was made black and white.
    std::optional<TLogoPicture> shown;
};

// The part of the picture the older frame variant paints: columns 0 to
// width_Max and rows 0 to height_Max.
struct TLogoArea {
    int width_Max = 384;
    int height_Max = 120;
};

// load_FromFile on the file's bytes, with the method of the device's frame
// variant. The newer one sends the file unchanged with the upload command of
// `settings` (START, Base64 pieces each checked against the running sum of
// the bytes sent, STOPP, UPDATE), switching the current transport's sniffer
// for its length as the settings say; the older one sends the picture as
// raster rows with command 115. The observer, when given, counts pieces (as
// `progressStep` of the settings groups them) and is asked for a stop
// between pieces; a stop ends the upload without UPDATE.
// What "Delete logo" sends: a white 384 × 120 one-bit bitmap, on every model.
Bytes whiteLogoFile();

TLogoUpload load_FromFile(TFiscalDevice& device, ByteView file, const AppSettings& settings,
                          TOperationObserver* observer, TLogoArea area = {});

}  // namespace tessel
