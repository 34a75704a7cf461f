#include "cli/record_output.h"

#include <cctype>
#include <ostream>

#include "cli/output.h"
#include "errors/error_codes.h"
#include "errors/error_text.h"

namespace tessel::cli {

ExitStatus finishRecords(Context& context, const RecordTransfer& t, const char* doneName,
                         const std::string& what, nlohmann::ordered_json json,
                         std::ostream& textOut) {
    std::int32_t code = 0;
    std::string message;
    if (t.refused) {
        code = err::kInvalidParameter;
        message = rowRefusalText(*t.refused, what);
    } else if (t.failed) {
        code = t.outcome.code;
        message = t.outcome.message;
    } else if (t.stopped) {
        code = err::kCanceledByUser;
        message = errorText_ByCode(code, TErrorLanguages::English);
    }
    if (context.options.json) {
        nlohmann::ordered_json summary;
        summary["ok"] = code == 0;
        summary["code"] = code;
        summary["message"] = message;
        summary[doneName] = t.done;
        summary["commands"] = t.commands;
        summary["stopped"] = t.stopped;
        if (t.failed) {
            std::string name = "failed" + what;
            name[6] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[6])));
            summary[name] = t.failedNumber;
        }
        if (t.failed && !t.failedParameter.empty()) summary["failedParameter"] = t.failedParameter;
        summary.update(json);
        context.out << oneLineJson(summary) << '\n';
    } else {
        textOut << doneName << ' ' << t.done << " (" << t.commands << " commands)\n";
    }
    if (code == 0) return ExitStatus::success;
    if (t.refused) {
        context.err << usageErrorLine(message) << '\n';
        return ExitStatus::usageError;
    }
    std::string line = errorLine(code, message);
    if (t.failed) line += " (" + what + " " + std::to_string(t.failedNumber) + ")";
    context.err << line << '\n';
    if (t.stopped) return ExitStatus::deviceError;
    return commandExitStatus(t.outcome);
}

}  // namespace tessel::cli
