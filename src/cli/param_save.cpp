/*
 * Reads and saves register parameters and reports what happened. readSteps and saveSteps run the
 * transfer with a quiet observer and hand any failed run to failed, which prints one error line or
 * one JSON object and turns the outcome into an exit status. saveSteps plans the save first: a
 * refusal, a failed read of the link, or an unconfirmed link change ends it before runParamSave is
 * called. parameterTexts and printSettings turn the values read into name and text pairs for
 * output.
 */
#include "cli/param_save.h"

#include <optional>
#include <ostream>

#include "cli/output.h"
#include "errors/error_codes.h"
#include "records/article_transfer.h"
#include "records/param_link.h"
#include "records/param_save_plan.h"

namespace tessel::cli {

namespace {

// With --json the object also carries the failed parameter and the count of commands sent.
ExitStatus failed(Context& context, const TParamRun& run) {
    if (!context.options.json) {
        // An answer that could not be read names its parameter itself.
        std::string line = outcomeErrorLine(run.outcome);
        if (!run.failedParameter.empty() && !run.outcome.unreadable)
            line += " (" + run.failedParameter + ")";
        context.err << line << '\n';
    } else {
        nlohmann::ordered_json json;
        json["ok"] = false;
        json["code"] = run.outcome.code;
        json["message"] = run.outcome.message;
        json["parameter"] = run.failedParameter;
        json["commands"] = run.commands;
        putUnreadable(json, run.outcome);
        context.out << oneLineJson(json) << '\n';
    }
    // A failed run never exits with success: if its outcome alone maps to success, deviceError is
    // returned instead.
    return commandExitStatus(run.outcome) == ExitStatus::success ? ExitStatus::deviceError
                                                                 : commandExitStatus(run.outcome);
}

}  // namespace

nlohmann::ordered_json parameterTexts(const std::vector<TParamStep>& steps,
                                      const TParamValues& values) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Keeps the order of stepIds; an id with no value or no known description is skipped silently.
    for (const std::string& id : stepIds(steps)) {
        const auto value = values.find(id);
        const TParamDescription* p = findParam(id);
        if (value == values.end() || !p) continue;
        // Read-only settings are kept as the register reported them.
        const auto text = p->control == TParamControl::readOnly
                              ? std::optional<std::string>(value->second.text)
                              : parameterText(*p, value->second);
        // A value parameterText cannot render is printed as an empty string.
        json[id] = text.value_or("");
    }
    return json;
}

void printSettings(Context& context, const std::string& member,
                   const nlohmann::ordered_json& texts) {
    if (context.options.json) {
        nlohmann::ordered_json json;
        json["ok"] = true;
        json[member] = texts;
        context.out << oneLineJson(json) << '\n';
    } else {
        for (const auto& [name, value] : texts.items())
            context.out << name << '=' << escapedText(value.get<std::string>()) << '\n';
    }
}

ExitStatus readSteps(Context& context, Session& session, const std::vector<TParamStep>& steps,
                     TParamValues& values) {
    TQuietObserver quiet;
    const TParamRun run = readParams(session.device(), steps, values, quiet);
    return run.failed ? failed(context, run) : ExitStatus::success;
}

ExitStatus saveSteps(Context& context, Session& session, const std::vector<TParamStep>& steps,
                     const TParamValues& values, bool confirmed, int repeatCount) {
    // Checks run in this order, and each one ends the save: planner refusal, failed read of the
    // link, then an unconfirmed link change.
    const TParamSavePlan plan = planParamSave(session.device(), steps, values, repeatCount);
    if (plan.refusal) {
        context.err << usageErrorLine(*plan.refusal) << '\n';
        return ExitStatus::usageError;
    }
    if (plan.linkRead.failed) return failed(context, plan.linkRead);
    if (plan.changesLink() && !confirmed) {
        context.err << usageErrorLine("the save changes the link in use (" + plan.linkChangeText() +
                                      "); give --yes to save and reconnect afterwards")
                    << '\n';
        return ExitStatus::usageError;
    }
    TQuietObserver quiet;
    const TParamRun run = runParamSave(session.device(), plan, quiet).run;
    if (run.failed) return failed(context, run);
    std::vector<std::string> refused;
    for (const TParamRefusal& r : run.refused) refused.push_back(r.id);
    if (context.options.json) {
        nlohmann::ordered_json json;
        // A save with refused settings still prints its object, with "ok" false and the refused
        // ids listed.
        json["ok"] = run.refused.empty();
        json["commands"] = run.commands;
        json["refused"] = refused;
        if (plan.changesLink()) json["reconnect"] = plan.linkChangeText();
        context.out << oneLineJson(json) << '\n';
    } else if (run.refused.empty()) {
        context.out << "saved (" << run.commands << " commands)\n";
    }
    // Refusals and the reconnect notice go to stderr even with --json.
    for (const TParamRefusal& r : run.refused)
        context.err << errorLine(r.outcome.code, r.outcome.message, r.outcome.detail) << " ("
                    << r.id << ")\n";
    if (!run.refused.empty()) context.err << refusedSettingsText(run.refused) << '\n';
    if (plan.changesLink())
        context.err << "The register now listens with " << plan.linkChangeText()
                    << "; connect again with the new setting.\n";
    // Any refused setting makes the exit status deviceError, even though the rest were saved.
    return run.refused.empty() ? ExitStatus::success : ExitStatus::deviceError;
}

}  // namespace tessel::cli
