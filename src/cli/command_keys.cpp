// tessel keys read|write: which article each department key sells, through
// the same transfers the Keys page runs.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/record_output.h"
#include "cli/session.h"
#include "records/ecr_model.h"
#include "records/key_transfer.h"

namespace tessel::cli {

namespace {

struct KeysArguments {
    std::vector<std::string> assignments;
};

// The number of keys is taken from the connected register's model, not from kMaxDepartmentKeys.
int maxKeysOf(Session& session) {
    return ecrModelLook(connectedEcrModel(session.device())).maxProgrammableKeys;
}

// Keys are collected by the callback as they arrive and printed only after the transfer ends, so a
// stopped or failed read still prints the keys it got before finishRecords reports the end.
ExitStatus runRead(Context& context) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    std::vector<DepartmentKey> keys;
    RecordTransfer t;
    {
        TCliObserver observer(context.err, "reading");
        t = readKeys(session.device(), maxKeysOf(session), observer,
                     [&keys](DepartmentKey&& key) { keys.push_back(std::move(key)); });
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (context.options.json) {
        json["keys"] = nlohmann::ordered_json::array();
        for (const DepartmentKey& key : keys)
            json["keys"].push_back({{"Key", key.KeyID},
                                    {"PLU", key.PLU ? nlohmann::ordered_json(*key.PLU)
                                                    : nlohmann::ordered_json(nullptr)}});
    } else {
        for (const DepartmentKey& key : keys)
            context.out << keyFieldText(key, KeyField::KeyID) << '='
                        << keyFieldText(key, KeyField::PLU) << '\n';
    }
    // The summary goes to stderr so stdout holds only the key rows.
    return finishRecords(context, t, "read", "key", json, context.err);
}

// "K=PLU" as a key row; the reason on stderr when it is none.
std::optional<DepartmentKey> keyOf(Context& context, const std::string& assignment) {
    // Splits at the first '=': "1=17" gives key "1" and PLU "17"; a text without '=' is refused as
    // Required.
    const std::size_t equals = assignment.find('=');
    DepartmentKey key;
    std::optional<FieldRefusal> refusal;
    if (equals == std::string::npos)
        refusal = FieldRefusal{FieldRefusal::Reason::Required};
    else if (!(refusal = setKeyField(key, KeyField::KeyID, assignment.substr(0, equals))))
        refusal = setKeyField(key, KeyField::PLU, assignment.substr(equals + 1));
    if (!refusal) return key;
    context.err << usageErrorLine("not a key and PLU: " + assignment + " (" +
                                  refusalText(*refusal) + ")")
                << '\n';
    return std::nullopt;
}

// Every assignment is parsed and the rows checked together before connecting, so one bad argument
// sends nothing to the register.
ExitStatus runWrite(Context& context, const KeysArguments& a) {
    std::vector<DepartmentKey> keys;
    for (const std::string& assignment : a.assignments) {
        const auto key = keyOf(context, assignment);
        if (!key) return ExitStatus::usageError;
        keys.push_back(*key);
    }
    // Rows are checked against kMaxDepartmentKeys here, while the save itself is given the model's
    // maximum.
    if (const auto refusal = refusedKeyRows(keys, kMaxDepartmentKeys)) {
        context.err << usageErrorLine(rowRefusalText(*refusal, "key")) << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    RecordTransfer t;
    {
        TCliObserver observer(context.err, "saving");
        t = saveKeys(session.device(), keys, maxKeysOf(session), observer);
    }
    // Nothing was printed to stdout before, so the summary goes there.
    return finishRecords(context, t, "saved", "key", nlohmann::ordered_json::object(), context.out);
}

}  // namespace

void addKeysCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<KeysArguments>();
    auto* keys = app.add_subcommand("keys", "Read or write the articles of the department keys");
    // Exactly one of read or write has to follow keys.
    keys->require_subcommand(1);
    keys->footer("Example: tessel --connect tcp:127.0.0.1:3999 keys write 1=17 2=40");
    keys->add_subcommand("read", "Read the key and PLU of every department key")
        ->footer("Example: tessel --connect tcp:127.0.0.1:3999 keys read")
        ->callback([&selected] { selected = [](Context& context) { return runRead(context); }; });
    auto* write = keys->add_subcommand("write", "Give keys their articles, e.g. 1=17 2=40");
    write->add_option("K=PLU", a->assignments, "Key and PLU")->required();
    write->footer("Example: tessel --connect tcp:127.0.0.1:3999 keys write 1=17 2=40");
    write->callback(
        [&selected, a] { selected = [a](Context& context) { return runWrite(context, *a); }; });
}

}  // namespace tessel::cli
