/*
 * Checks and writes the files that commands produce, reporting every failure as a usage error on
 * stderr. writeOutputFile either replaces the file durably or, in a batch's check, only checks the
 * path; putCsv decides between stdout, nothing and the file.
 */
#include "cli/output_file.h"

#include <ostream>

#include "cli/output.h"
#include "util/durable_file.h"

namespace tessel::cli {

ExitStatus outputFileError(Context& context, const std::string& path, const std::string& reason) {
    context.err << usageErrorLine(path + ": " + reason) << '\n';
    return ExitStatus::usageError;
}

std::optional<ExitStatus> checkOutputFile(Context& context, const std::string& path) {
    if (const auto problem = fileWriteProblem(path))
        return outputFileError(context, path, *problem);
    return std::nullopt;
}

bool writeOutputFile(Context& context, const std::string& path, std::string_view content) {
    // In a check, true means the path passed checkOutputFile; nothing is written.
    if (context.checkOnly) return !checkOutputFile(context, path);
    std::string why;
    if (replaceFileDurably(path, content, &why)) return true;
    outputFileError(context, path, why);
    return false;
}

void noteNothingWritten(Context& context, const std::string& path) {
    if (!context.options.json) context.err << "nothing written to " << path << '\n';
}

bool putCsv(Context& context, const std::string& output, bool completed,
            const std::function<std::string(TCsvValues)>& csv, nlohmann::ordered_json& json) {
    // "-" is taken even for an incomplete read: stdout gets the rows and json gets no "file".
    if (output == "-") {
        context.out << csv(TCsvValues::escaped);
    } else if (!completed) {
        noteNothingWritten(context, output);
    } else if (writeOutputFile(context, output, csv(TCsvValues::exact))) {
        json["file"] = output;
    } else {
        // False only when writing the file failed; the error is already reported.
        return false;
    }
    return true;
}

}  // namespace tessel::cli
