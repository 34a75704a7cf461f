#pragma once

// A whole register's settings and tables as one value, the rows a
// comparison looks at, and the differences between two of them.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/article.h"
#include "records/client.h"
#include "records/department_key.h"
#include "records/operator.h"

namespace tessel {

// The version of the backup document this tool writes; it reads this one and
// every earlier one.
inline constexpr int kBackupFormatVersion = 1;

// The sections in the order a restore writes them.
enum class TBackupSection { parameters, keys, operators, articles, clients };
inline constexpr TBackupSection kBackupSections[] = {
    TBackupSection::parameters, TBackupSection::keys, TBackupSection::operators,
    TBackupSection::articles, TBackupSection::clients};

// "parameters", "keys", "operators", "articles", "clients": the file's keys,
// marked for translation so the window can show them in its language.
const char* backupSectionName(TBackupSection section);
std::optional<TBackupSection> backupSectionOf(const std::string& name);

struct TBackupIdentification {
    std::string model;
    std::string serial;
    std::string firmware;
    std::string firmwareDate;

    bool operator==(const TBackupIdentification&) const = default;
};

struct TBackup {
    TBackupIdentification identification;
    // The operators' passwords (NewPass) belong to the backup.
    bool withPasswords = false;
    // Every parameter by id, as the text a save sends.
    std::map<std::string, std::string> parameters;
    std::vector<DepartmentKey> keys;
    std::vector<Operator> operators;
    std::vector<Article> articles;
    std::vector<ClientInfo> clients;
};

// A record of a section: the number (0 for a parameter) and the id (only a
// parameter has one).
using TRecordKey = std::pair<int, std::string>;
using TRecordFields = std::vector<std::pair<std::string, std::string>>;
using TSectionRows = std::map<TRecordKey, TRecordFields>;

// The section's records as field label and text, without the record's own
// number; an operator's password only when the backup holds passwords.
TSectionRows sectionRows(const TBackup& backup, TBackupSection section);

// "PLU 17", "client 5", "operator 3", "key 2", or the parameter's id.
std::string recordName(TBackupSection section, const TRecordKey& key);

struct TFieldChange {
    std::string field;
    std::string registerValue;  // the current side ("" when absent)
    std::string fileValue;      // the side a restore makes current
};

struct TRecordDifference {
    enum class Kind {
        added,    // only in the file: a restore writes it
        removed,  // only on the register: a restore leaves it
        changed,  // on both, with different fields: a restore writes it
    };
    Kind kind;
    TRecordKey key;
    std::vector<TFieldChange> fields;  // every field for added and removed
};

struct TSectionDifference {
    TBackupSection section;
    std::vector<TRecordDifference> records;
    int unchanged = 0;
};

struct TBackupDifference {
    std::vector<TSectionDifference> sections;  // in restore order

    bool empty() const;
    // The records a restore writes: added and changed ones.
    int toWrite() const;
};

// "added", "removed", "changed" (marked for translation as well).
const char* differenceKindName(TRecordDifference::Kind kind);

TSectionDifference compareSectionRows(TBackupSection section, const TSectionRows& current,
                                      const TSectionRows& target);

// The current side against the target, section by section. Passwords are
// compared only when both hold them.
TBackupDifference compareBackups(const TBackup& current, const TBackup& target);

}  // namespace tessel

namespace tessel {

// The label the section's records carry their number under ("Key", "ID",
// "PLU"); empty for the parameters.
std::string recordNumberLabel(TBackupSection section);

// Adds a record of a numbered section given as field label and text (its
// number among them), each text through the field's own check; the reason,
// in English, when a field is unknown, missing or refused, or the number
// repeats an earlier record's.
std::optional<std::string> addSectionRecord(TBackup& backup, TBackupSection section,
                                            const std::map<std::string, std::string>& fields);

}  // namespace tessel
