/*
 * Takes a register backup by running the parameter read steps and then each table section's read
 * transfer. It restores a backup by writing only the added and changed records of a difference,
 * section by section, and then reading those records back to find any that do not match the file.
 * Every transfer's result is folded into one shared TBackupOutcome by the two went overloads,
 * which return false when the run must end there. Parameters are held as texts in a backup: they
 * are turned into control values before a save and back into texts after a read. When a section
 * ends early, noteWritten records the part that went through whole, so the read-back covers only
 * those records.
 */
#include "records/backup_transfer.h"

#include <algorithm>

#include "device/fiscal_device.h"
#include "records/article_transfer.h"
#include "records/client_transfer.h"
#include "records/ecr_model.h"
#include "records/key_transfer.h"
#include "records/operator_transfer.h"
#include "records/param_transfer.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// The model comes from the identification's model text, so the identification must be filled in
// before any lookup that depends on the model.
EcrModel modelOf(const TBackup& backup) {
    return ecrModelOf(backup.identification.model);
}

// Whether the model's parameter steps include the paper size; both the read and the save step
// lists depend on it.
bool withPaperSize(const TBackup& backup) {
    return ecrModelLook(modelOf(backup)).withPaperSize;
}

// The parameters page's read steps come first, then the communication page's, then the corrections
// page's.
std::vector<TParamStep> everyReadStep(bool paperSize) {
    std::vector<TParamStep> steps = paramsReadSteps(paperSize);
    for (auto more : {commsReadSteps(), correctionsSteps()})
        steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// The save counterpart of everyReadStep, with the communication steps built for kWifiRows rows.
std::vector<TParamStep> everySaveStep(bool paperSize) {
    std::vector<TParamStep> steps = paramsSaveSteps(paperSize);
    for (auto more : {commsSaveSteps(kWifiRows), correctionsSteps()})
        steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Keeps the steps whose id is in `ids`, in their original order; an empty set leaves no steps.
std::vector<TParamStep> stepsFor(std::vector<TParamStep> steps, const std::set<std::string>& ids) {
    std::erase_if(steps, [&](const TParamStep& s) { return !ids.contains(s.id); });
    return steps;
}

// Builds the values keyed by the description's id; an id with no parameter description is skipped.
TParamValues controlValues(const std::map<std::string, std::string>& parameters) {
    TParamValues values;
    for (const auto& [id, text] : parameters)
        // A file's texts were checked when it was read; one that is not a value is left out.
        if (const TParamDescription* p = findParam(id))
            if (const auto value = enteredControlValue(*p, text)) values[p->id] = *value;
    return values;
}

// The values a save would send, by id; read-only ones have none.
void keepTexts(const TParamValues& values, std::map<std::string, std::string>& parameters) {
    // A value becomes text only when its id has a description and parameterText gives a text;
    // otherwise the map keeps whatever it already held for that id.
    for (const auto& [id, value] : values) {
        const TParamDescription* p = findParam(id);
        if (const auto text = p ? parameterText(*p, value) : std::nullopt) parameters[id] = *text;
    }
}

// Notes how a section's transfer ended; false when the run ends with it.
bool went(TBackupOutcome& run, TBackupSection section, const RecordTransfer& t) {
    // Commands add up over the whole run, while outcome and done are overwritten, so after an end
    // they hold the ending transfer's last command and count.
    run.commands += t.commands;
    run.outcome = t.outcome;
    run.done = t.done;
    // A completed transfer leaves endedIn, failed, stopped and the texts as they were.
    if (t.completed()) return true;
    run.endedIn = section;
    run.failed = t.failed;
    run.stopped = t.stopped;
    // The failed record is named by its number alone; the refusal text uses the section's name
    // with number 0.
    if (t.failed) run.failedRecord = recordName(section, {t.failedNumber, ""});
    if (t.refused) run.refusal = rowRefusalText(*t.refused, recordName(section, {0, ""}));
    return false;
}

// The parameters variant: endedIn is always parameters, the failed parameter becomes failedRecord,
// and p.malformed becomes the refusal.
bool went(TBackupOutcome& run, const TParamRun& p) {
    run.commands += p.commands;
    run.outcome = p.outcome;
    if (p.completed()) return true;
    run.endedIn = TBackupSection::parameters;
    run.failed = p.failed;
    run.failedRecord = p.failedParameter;
    run.refusal = p.malformed;
    return false;
}

// Reads the section's records whose numbers are given (all of them when
// `numbers` is null) into `backup`.
bool readSection(TFiscalDevice& device, TBackupSection section, const std::set<int>* numbers,
                 TBackup& backup, TBackupOutcome& run, TOperationObserver& observer) {
    // The key limit comes from the backup's own model, so the identification of `backup` must be
    // set before this is called.
    const int maxKeys = ecrModelLook(modelOf(backup)).maxProgrammableKeys;
    // collect gives a callback that moves each record into the table it was made for; here the
    // tables are members of `backup`.
    auto collect = [](auto& table) {
        return [&table](auto&& record) { table.push_back(std::move(record)); };
    };
    switch (section) {
        // Parameters are read by their own steps, not here, so this section only reports success.
        case TBackupSection::parameters:
            return true;
        case TBackupSection::keys:
            return went(run, section, readKeys(device, maxKeys, observer, collect(backup.keys)));
        case TBackupSection::operators:
            return went(run, section, readOperators(device, observer, collect(backup.operators)));
        case TBackupSection::articles:
            // With numbers, each one is read as a one-record range and the loop stops at the first
            // range that does not complete; run.done then counts only that last range.
            if (!numbers)
                return went(run, section,
                            readAllArticles(device, observer, collect(backup.articles),
                                            ArticleReadOptions{.skipGaps = true}));
            for (const int plu : *numbers)
                if (!went(run, section,
                          readArticleRange(device, plu, plu, observer, collect(backup.articles))))
                    return false;
            return true;
        case TBackupSection::clients:
            if (!numbers)
                return went(run, section,
                            readAllClients(device, observer, collect(backup.clients)));
            for (const int id : *numbers)
                if (!went(run, section,
                          readClientRange(device, id, id, observer, collect(backup.clients))))
                    return false;
            return true;
    }
    // Reached only for a section value that none of the cases names.
    return true;
}

// Parameters and operators are read and written on every model; the other sections only where the
// model has tables.
bool hasTables(TBackupSection section, const TBackup& backup) {
    if (section == TBackupSection::parameters || section == TBackupSection::operators) return true;
    return !ecrModelLook(modelOf(backup)).withoutTables;
}

// The records with these numbers, in number order.
template <class Record>
std::vector<Record> chosen(const std::vector<Record>& records, const std::set<int>& numbers,
                           int (*number)(const Record&)) {
    // Duplicate numbers among the records are all kept. For example, numbers {3, 1} over records
    // 1, 2, 3 give 1 then 3.
    std::vector<Record> rows;
    for (const Record& r : records)
        if (numbers.contains(number(r))) rows.push_back(r);
    std::sort(rows.begin(), rows.end(),
              [number](const Record& a, const Record& b) { return number(a) < number(b); });
    return rows;
}

// The register's operators with the file's names and rights; the password
// too when the file holds passwords, otherwise the register's stays.
std::vector<Operator> operatorRows(const TBackup& current, const TBackup& target,
                                   const std::set<int>& numbers) {
    // OldPass always comes from the register's operator with the same ID, or none when the
    // register has no such operator.
    std::vector<Operator> rows =
        chosen<Operator>(target.operators, numbers, [](const Operator& o) { return o.ID; });
    for (Operator& row : rows) {
        const auto now = std::find_if(current.operators.begin(), current.operators.end(),
                                      [&](const Operator& o) { return o.ID == row.ID; });
        row.OldPass = now == current.operators.end() ? std::nullopt : now->OldPass;
        // When the file holds no passwords, NewPass is the register's password, or empty for an
        // operator the register lacks.
        if (!target.withPasswords) {
            if (now == current.operators.end()) {
                row.OldPass.reset();
                row.NewPass.clear();
            } else {
                row.NewPass = now->NewPass;
            }
        }
    }
    return rows;
}

bool writeSection(TFiscalDevice& device, TBackupSection section, const std::set<int>& numbers,
                  const std::set<std::string>& ids, const TBackup& current, const TBackup& target,
                  TBackupOutcome& run, TOperationObserver& observer) {
    switch (section) {
        case TBackupSection::parameters: {
            // The steps are limited to the chosen ids, and the paper size follows the file's
            // model.
            const std::vector<TParamStep> steps =
                stepsFor(everySaveStep(withPaperSize(target)), ids);
            const TParamValues values = controlValues(target.parameters);
            // options.last comes from linkChanges, which compares the register's current values
            // with the file's for the device's communication type.
            TParamSaveOptions options;
            // Settings of the link in use go last, so everything else is written first.
            options.last = linkChanges(steps, controlValues(current.parameters), values,
                                       device.CommunicationType());
            return went(run, saveParams(device, steps, values, observer, options));
        }
        case TBackupSection::keys:
            // The key limit follows the register's model, not the file's.
            return went(
                run, section,
                saveKeys(device,
                         chosen<DepartmentKey>(target.keys, numbers,
                                               [](const DepartmentKey& k) { return k.KeyID; }),
                         ecrModelLook(modelOf(current)).maxProgrammableKeys, observer));
        case TBackupSection::operators: {
            std::vector<Operator> rows = operatorRows(current, target, numbers);
            return went(run, section, saveOperators(device, rows, observer));
        }
        case TBackupSection::articles:
            return went(run, section,
                        saveArticles(device,
                                     chosen<Article>(target.articles, numbers,
                                                     [](const Article& a) { return a.PLU; }),
                                     observer));
        // Clients written from a file are saved with BuyerCheck::never.
        case TBackupSection::clients:
            return went(run, section,
                        saveClients(device,
                                    chosen<ClientInfo>(target.clients, numbers,
                                                       [](const ClientInfo& c) { return c.ID; }),
                                    observer, BuyerCheck::never));
    }
    // Reached only for a section value that none of the cases names.
    return true;
}

// After a section ended early: the records it went through whole (records
// go in number order, parameters in the order of their steps).
void noteWritten(TBackupSection section, const std::set<TRecordKey>& keys, const TBackup& current,
                 TRestoreRun& run) {
    // Records are written in the set's order, so the first `done` keys are the ones written whole.
    // For example, done = 2 over keys 1, 4 and 7 notes 1 and 4.
    if (section != TBackupSection::parameters) {
        auto key = keys.begin();
        for (int i = 0; i < run.outcome.done && key != keys.end(); ++i, ++key)
            run.written.emplace_back(section, *key);
        return;
    }
    // Parameters are noted in save-step order up to the step that failed. When failedRecord
    // matches no step id, every chosen step is noted.
    for (const TParamStep& step : everySaveStep(withPaperSize(current))) {
        if (step.id == run.outcome.failedRecord) return;
        if (keys.contains({0, step.id})) run.written.emplace_back(section, TRecordKey{0, step.id});
    }
}

// Keeps only the rows whose key is in `keys`.
TSectionRows only(TSectionRows rows, const std::set<TRecordKey>& keys) {
    std::erase_if(rows, [&](const auto& row) { return !keys.contains(row.first); });
    return rows;
}

}  // namespace

TBackupOutcome readRegisterBackup(TFiscalDevice& device, TBackup& backup,
                                  TOperationObserver& observer) {
    // The identification is filled in first because the model it names decides the paper size and
    // whether there are tables.
    const TI90& i90 = device.dd().i90();
    backup = TBackup{};
    backup.identification = {i90.shNNNNNN(), i90.SerialNumber(), i90.FirmwareRevision(),
                             i90.FirmwareDate()};
    backup.withPasswords = true;
    TBackupOutcome run;
    TParamValues values;
    // The parameters are read before any table, and a failed parameter read ends the run with no
    // table read.
    if (!went(run, readParams(device, everyReadStep(withPaperSize(backup)), values, observer)))
        return run;
    // The texts are stored only after a complete parameter read.
    keepTexts(values, backup.parameters);
    // Sections are read in kBackupSections order, and the first one that does not complete ends
    // the run.
    for (const TBackupSection section : kBackupSections)
        if (hasTables(section, backup) &&
            !readSection(device, section, nullptr, backup, run, observer))
            return run;
    return run;
}

bool sameModel(const TBackup& current, const TBackup& target) {
    return modelOf(current) == modelOf(target);
}

// An empty options.sections keeps every section.
TBackupDifference restoreDifference(const TBackup& current, const TBackup& target,
                                    const TRestoreOptions& options) {
    TBackupDifference difference = compareBackups(current, target);
    if (!options.sections.empty())
        std::erase_if(difference.sections, [&](const TSectionDifference& s) {
            return !options.sections.contains(s.section);
        });
    return difference;
}

TRestoreRun restoreBackup(TFiscalDevice& device, const TBackup& current, const TBackup& target,
                          const TBackupDifference& difference, const TRestoreOptions& options,
                          TOperationObserver& observer) {
    TRestoreRun run;
    run.difference = difference;
    // The model check comes before the dry-run check, so a dry run onto another model is refused
    // too.
    if (!sameModel(current, target) && !options.forceModel) {
        run.outcome.refusal =
            messageText(QT_TRANSLATE_NOOP("Records",
                                          "The backup is of a %1 register and this register is a "
                                          "%2; nothing was written"),
                        {target.identification.model, current.identification.model});
        return run;
    }
    if (options.dryRun) return run;
    // Removed records are skipped, which leaves records found only on the register alone. Numbers
    // are used by the table sections and ids by the parameters.
    for (const TSectionDifference& section : difference.sections) {
        std::set<int> numbers;
        std::set<std::string> ids;
        std::set<TRecordKey> keys;
        for (const TRecordDifference& r : section.records) {
            if (r.kind == TRecordDifference::Kind::removed) continue;
            numbers.insert(r.key.first);
            ids.insert(r.key.second);
            keys.insert(r.key);
        }
        // A section with nothing to add or change, or without tables on the register's model, is
        // skipped and adds nothing to `written`.
        if (keys.empty() || !hasTables(section.section, current)) continue;
        // A complete write notes every key. A section that ends early notes only what noteWritten
        // finds, and no later section is written.
        if (writeSection(device, section.section, numbers, ids, current, target, run.outcome,
                         observer)) {
            for (const TRecordKey& key : keys) run.written.emplace_back(section.section, key);
            continue;
        }
        noteWritten(section.section, keys, current, run);
        break;
    }
    // What was written, read back and held against the file.
    TBackup actual;
    // The read-back copy takes the register's identification, so model lookups match the register.
    actual.identification = current.identification;
    actual.withPasswords = target.withPasswords;
    TBackupOutcome check;
    // The read-back is short and runs even after a stop.
    TQuietObserver quiet;
    // Each section is read back only for its written keys, and a failed read leaves the later
    // sections unchecked.
    for (const TBackupSection section : kBackupSections) {
        std::set<TRecordKey> keys;
        std::set<int> numbers;
        std::set<std::string> ids;
        for (const auto& [s, key] : run.written)
            if (s == section) {
                keys.insert(key);
                numbers.insert(key.first);
                ids.insert(key.second);
            }
        if (keys.empty()) continue;
        // Parameters are read back with the read steps limited to the written ids.
        if (section == TBackupSection::parameters) {
            TParamValues values;
            if (!went(check,
                      readParams(device, stepsFor(everyReadStep(withPaperSize(current)), ids),
                                 values, quiet)))
                break;
            keepTexts(values, actual.parameters);
        } else if (!readSection(device, section, &numbers, actual, check, quiet)) {
            break;
        }
        // Both sides are limited to the written keys, so records that were not written never show
        // as mismatches.
        TSectionDifference mismatch =
            compareSectionRows(section, only(sectionRows(actual, section), keys),
                               only(sectionRows(target, section), keys));
        if (!mismatch.records.empty()) run.mismatches.push_back(std::move(mismatch));
    }
    run.outcome.commands += check.commands;
    // A read-back failure replaces the outcome only when the writes themselves completed, so a
    // write failure stays the reported cause.
    if (!check.completed() && run.outcome.completed()) {
        run.outcome = check;
        run.outcome.refusal =
            messageText(QT_TRANSLATE_NOOP("Records", "Reading back what was written failed"));
    }
    return run;
}

}  // namespace tessel
