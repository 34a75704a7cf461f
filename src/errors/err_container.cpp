/*
 * Holds the last error code, its text in the chosen language and an optional detail, and appends
 * time-stamped lines to a log file named after the running program. Construction only works out
 * the folder names and the log file name from the user's data folder, the program's path and the
 * home folder. Folders are created and write-tested later, by check_FoldersForAccess or by
 * create_LogFile when it probes the log folder. Setting a non-zero code re-texts it through
 * assign_ErrorText and, with LogErrors on, appends it through log_LastError. Every log method runs
 * inside reportingFailuresOf, so its failures reach the caller as ETesselError carrying the
 * method's name.
 */
#include "errors/err_container.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "errors/error_exception.h"
#include "errors/error_text.h"
#include "errors/log_lines.h"
#include "errors/program_file.h"
#include "errors/user_folders.h"

namespace tessel {

namespace {

// Code carried by a failure that did not come with one of its own.
constexpr std::int32_t kGeneralFailure = -1;

// Runs a log operation, naming the method in front of any failure it raises.
template <typename Operation>
bool reportingFailuresOf(const char* method, Operation operation) {
    const std::string prefix = std::string("Exception in \"TErrContainer.") + method + "\" metod: ";
    try {
        return operation();
    } catch (const ETesselError& e) {
        // An ETesselError keeps its own code and only gains the prefix; other standard exceptions
        // take kGeneralFailure, and anything not derived from std::exception passes through
        // unchanged.
        throw ETesselError(e.code(), prefix + e.what());
    } catch (const std::exception& e) {
        throw ETesselError(kGeneralFailure, prefix + e.what());
    }
}

// Keeps blanks out of folder and file names built from the program name, e.g. "my tool" becomes
// "my_tool".
std::string withBlanksAsUnderscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

}  // namespace

// The starting text matches the default code 0 and the default English language, so the message
// agrees with the code before any setter runs.
TErrContainer::TErrContainer() : fLastError_Message(errorText_ByCode(0, TErrorLanguages::English)) {
    // Only names: a run that writes no log creates and probes nothing in the
    // user's folders.
    init_Folders();
    init_LogFile();
}

void TErrContainer::setLastErrorCode(std::int32_t value) {
    // The text follows the code and the language alone, so the same code
    // keeps its text; it is still logged again.
    if (value != fLastError_Code) {
        fLastError_Code = value;
        assign_ErrorText(value, fLanguage, fLastError_Message);
        // The detail belonged to the previous code; setLastError assigns a new one only after this
        // call.
        fLastError_Detail.clear();
    }
    // A failing write inside log_LastError throws out of this setter.
    if (value != 0 && fLogFile.LogErrors()) log_LastError();
}

// The order matters: setLastErrorCode clears the detail whenever the code changes, so assigning
// the detail first would lose it.
void TErrContainer::setLastError(std::int32_t value, const std::string& detail) {
    setLastErrorCode(value);
    fLastError_Detail = detail;
}

void TErrContainer::setLanguage(TErrorLanguages value) {
    fLanguage = value;
    assign_ErrorText(fLastError_Code, fLanguage, fLastError_Message);
    const bool latin = value == TErrorLanguages::Romanian || value == TErrorLanguages::Poland ||
                       value == TErrorLanguages::SerbianLatin;
    // Windows code page 1250 (Central European Latin) suits the Latin-script languages; every
    // other language, English and Serbian Cyrillic included, gets 1251 (Cyrillic).
    fLogFile.setCodePage(latin ? 1250 : 1251);
}

std::string TErrContainer::get_ErrorMessageByCode(std::int32_t errorCode) const {
    return errorText_ByCode(errorCode, fLanguage);
}

// Stops at the first empty piece and returns false, leaving the folders set so far in place and
// the later ones unchanged; any exception also gives false.
bool TErrContainer::init_Folders() {
    try {
        const auto appData = userDataFolder();
        if (appData.empty()) return false;
        fFolders.setAppData(appData);
        const auto program = programFilePath();
        if (program.empty()) return false;
        // RealApp is the folder that holds the executable, e.g. /opt/app/bin/tool gives
        // /opt/app/bin.
        fFolders.setRealApp(std::filesystem::path(program).parent_path().string());
        const auto personal = userHomeFolder();
        if (personal.empty()) return false;
        fFolders.setPersonal(personal);
        // Inside our own data folder, not loose in the shared one.
        fFolders.setLog(fFolders.AppData() + kProductFolder + "Log/");
        const auto name = programFileName();
        const auto baseName =
            withBlanksAsUnderscores(replaceAllNoCase(name, programFileExtension(name), ""));
        if (baseName.empty()) return false;
        fFolders.setLog(fFolders.Log() + baseName + "/");
        return true;
    } catch (...) {
        return false;
    }
}

// Only the bare file name is stored; writers join it to Folders().Log().
bool TErrContainer::init_LogFile() {
    try {
        const auto name = programFileName();
        if (name.empty()) return false;
        fLogFile.setFileName(withBlanksAsUnderscores(TLogFile::logFileNameFor(name)));
        return true;
    } catch (...) {
        return false;
    }
}

// Each check stores its result in a flag of fAccessTo rather than returning it, so true here means
// only that no exception was raised.
bool TErrContainer::check_FoldersForAccess() {
    try {
        fAccessTo.check_AccessTo(fFolders.AppData(), TFolderTargetType::ftt_AppData);
        fAccessTo.check_AccessTo(fFolders.RealApp(), TFolderTargetType::ftt_RealApp);
        fAccessTo.check_AccessTo(fFolders.Personal(), TFolderTargetType::ftt_Personal);
        fAccessTo.check_AccessTo(fFolders.Log(), TFolderTargetType::ftt_Log);
        return true;
    } catch (...) {
        return false;
    }
}

bool TErrContainer::create_LogFile(bool RewriteIfExist) {
    return reportingFailuresOf("create_LogFile", [&] {
        // The folder is made and probed now, when a log is about to exist.
        fAccessTo.check_AccessTo(fFolders.Log(), TFolderTargetType::ftt_Log);
        // A log folder that cannot be made or written gives false rather than an exception.
        if (!fAccessTo.LogFolder()) return false;
        const std::string path = fFolders.Log() + fLogFile.FileName();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec) || RewriteIfExist) {
            // Opening with trunc creates an empty file, or empties an existing one when
            // RewriteIfExist is set; the stream closes at the end of its block.
            std::ofstream empty(path, std::ios::binary | std::ios::trunc);
        }
        // Success is judged by the file existing afterwards, not by the stream's state.
        return std::filesystem::exists(path, ec);
    });
}

bool TErrContainer::log_Message(const std::string& e_Message) {
    return reportingFailuresOf("log_Message", [&] {
        const auto line = formatLogLine(fLogFile.FileFormat(), logTimeStamp(), e_Message);
        return appendLogLine(fFolders.Log(), line, fLogFile);
    });
}

bool TErrContainer::log_MessageByCode(std::int32_t errorCode) {
    return reportingFailuresOf("log_MessageByCode", [&] {
        const auto line =
            formatLogLine(fLogFile.FileFormat(), logTimeStamp(), errorCode, fLastError_Message);
        return appendLogLine(fFolders.Log(), line, fLogFile);
    });
}

bool TErrContainer::log_LastError() {
    return reportingFailuresOf("log_LastError", [&] {
        if (fLastError_Code == 0) return true;
        const auto line = formatLogLine(fLogFile.FileFormat(), logTimeStamp(), fLastError_Code,
                                        fLastError_Message);
        return appendLogLine(fFolders.Log(), line, fLogFile);
    });
}

bool TErrContainer::log_Exception_Ex(const std::string& target_Folder,
                                     const std::string& e_Message) {
    return reportingFailuresOf("log_Exception_Ex", [&] {
        const auto line = formatLogLine(fLogFile.FileFormat(), logTimeStamp(), e_Message);
        // A missing trailing '/' is added before the log file name is joined to the folder.
        return appendLogLine(TFolders::check_ForPathDelimiter(target_Folder), line, fLogFile);
    });
}

}  // namespace tessel
