#pragma once

// The backup document: one JSON text with a format version (described in
// docs/backup-format.md), read and written whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "records/backup.h"

namespace tessel {

std::string backupDocument(const TBackup& backup);

// The backup a document holds, or, in `error`, why it holds none:
// "Line L, column C: ..." for text that is no JSON, a refusal of a newer
// format version, or the section, record and field that is wrong.
std::optional<TBackup> parseBackupDocument(std::string_view text, std::string& error);

// Reads and parses a file; the error names the file when it cannot be read.
std::optional<TBackup> readBackupFile(const std::filesystem::path& path, std::string& error);

// Why no backup can be written at `path` ("Cannot write PATH: REASON"), to
// ask before the register is read; nothing when one can.
std::optional<std::string> backupFileProblem(const std::filesystem::path& path);

// Writes the document durably in one piece: the earlier file stays whole on
// failure, and `error` names the file and the system's reason. A backup with
// passwords is readable by its owner only.
bool writeBackupFile(const std::filesystem::path& path, const TBackup& backup, std::string& error);

}  // namespace tessel
