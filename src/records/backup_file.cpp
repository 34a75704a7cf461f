#include "records/backup_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "link/secret_fields.h"
#include "records/param_table.h"
#include "util/durable_file.h"
#include "util/message_text.h"
#include "util/utf8.h"

namespace tessel {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "tessel-backup";

// "Line L, column C" of a byte position (counted from 1) in the text.
std::string positionText(std::string_view text, std::size_t byte) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return messageText(QT_TRANSLATE_NOOP("Records", "Line %1, column %2"),
                       {std::to_string(line), std::to_string(column)});
}

// The line of the n-th (from 1) appearance of "key" as a key in the text;
// 0 when it cannot be found (a key written with escapes).
int lineOfKey(std::string_view text, const std::string& key, int n) {
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = text.find(quoted); at != std::string_view::npos;
         at = text.find(quoted, at + 1)) {
        std::size_t after = at + quoted.size();
        while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
            ++after;
        const bool isKey =
            after < text.size() && text[after] == ':' && (at == 0 || text[at - 1] != '\\');
        if (isKey && --n == 0)
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    }
    return 0;
}

// Parses the document, refusing a key that appears twice in one object: the
// parser would keep the last one and silently drop the first.
Json parsedWithoutRepeats(std::string_view text) {
    std::vector<std::set<std::string>> open;
    std::map<std::string, int> seen;
    return Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        if (event == Json::parse_event_t::object_end) open.pop_back();
        if (event != Json::parse_event_t::key) return true;
        const std::string key = parsed.get<std::string>();
        const int n = ++seen[key];
        if (open.back().insert(key).second) return true;
        const int line = lineOfKey(text, key, n);
        if (line == 0)
            throw std::invalid_argument(messageText(
                QT_TRANSLATE_NOOP("Records", "\"%1\" appears twice in one object"), {key}));
        throw std::invalid_argument(
            messageText(QT_TRANSLATE_NOOP("Records", "Line %1: \"%2\" appears twice in one object"),
                        {std::to_string(line), key}));
    });
}

std::string stringOf(const Json& value, const std::string& where) {
    if (!value.is_string())
        throw std::invalid_argument(
            messageText(QT_TRANSLATE_NOOP("Records", "%1 is not a text"), {where}));
    return value.get<std::string>();
}

void readParameters(const Json& parameters, TBackup& backup) {
    if (!parameters.is_object())
        throw std::invalid_argument(
            messageText(QT_TRANSLATE_NOOP("Records", "%1 is not an object"), {"\"parameters\""}));
    for (const auto& [id, value] : parameters.items()) {
        const std::string where =
            messageText(QT_TRANSLATE_NOOP("Records", "parameter \"%1\""), {id});
        const TParamDescription* p = findParam(id);
        if (!p || p->control == TParamControl::readOnly)
            throw std::invalid_argument(messageText(
                QT_TRANSLATE_NOOP("Records", "%1 is not a parameter a restore can write"),
                {where}));
        const std::string text = stringOf(value, where);
        // A file without passwords holds no secret; an older one may, and
        // then it is not restored.
        if (!backup.withPasswords && isSecretParameter(p->id)) continue;
        const auto held = enteredControlValue(*p, text);
        if (!held || parameterText(*p, *held) != text)
            throw std::invalid_argument(messageText(
                QT_TRANSLATE_NOOP("Records", "%1: \"%2\" is not one of its values"),
                {where, isSecretParameter(p->id) ? std::string(codePointCount(text), '*') : text}));
        backup.parameters[p->id] = text;
    }
}

void readRecords(const Json& records, TBackupSection section, TBackup& backup) {
    const std::string name = backupSectionName(section);
    if (!records.is_array())
        throw std::invalid_argument(
            messageText(QT_TRANSLATE_NOOP("Records", "\"%1\" is not a list"), {name}));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string where = messageText(QT_TRANSLATE_NOOP("Records", "%1 record %2"),
                                              {name, std::to_string(i + 1)});
        if (!records[i].is_object())
            throw std::invalid_argument(
                messageText(QT_TRANSLATE_NOOP("Records", "%1 is not an object"), {where}));
        std::map<std::string, std::string> fields;
        for (const auto& [label, value] : records[i].items())
            fields[label] = stringOf(
                value,
                messageText(QT_TRANSLATE_NOOP("Records", "%1 field \"%2\""), {where, label}));
        if (const auto refusal = addSectionRecord(backup, section, fields))
            throw std::invalid_argument(where + ": " + *refusal);
    }
}

TBackup backupOf(const Json& document) {
    if (!document.is_object() || document.value("format", Json()) != kFormatName)
        throw std::invalid_argument(
            messageText(QT_TRANSLATE_NOOP("Records", "this is not a Tessel backup")));
    const Json& version = document.value("formatVersion", Json());
    if (!version.is_number_integer() || version.get<std::int64_t>() < 1)
        throw std::invalid_argument(
            messageText(QT_TRANSLATE_NOOP("Records", "the backup has no valid format version")));
    if (version.get<std::int64_t>() > kBackupFormatVersion)
        throw std::invalid_argument(messageText(
            QT_TRANSLATE_NOOP("Records",
                              "the backup was written in format version %1 by a newer version "
                              "of Tessel; this version reads format versions up to %2"),
            {version.dump(), std::to_string(kBackupFormatVersion)}));
    TBackup backup;
    const Json& id = document.value("identification", Json::object());
    if (!id.is_object())
        throw std::invalid_argument(messageText(QT_TRANSLATE_NOOP("Records", "%1 is not an object"),
                                                {"\"identification\""}));
    for (auto [label, field] : {std::pair{"model", &backup.identification.model},
                                std::pair{"serial", &backup.identification.serial},
                                std::pair{"firmware", &backup.identification.firmware},
                                std::pair{"firmwareDate", &backup.identification.firmwareDate}})
        *field = stringOf(id.value(label, Json("")),
                          messageText(QT_TRANSLATE_NOOP("Records", "identification %1"), {label}));
    const Json& passwords = document.value("withPasswords", Json(false));
    if (!passwords.is_boolean())
        throw std::invalid_argument(messageText(
            QT_TRANSLATE_NOOP("Records", "%1 is not true or false"), {"\"withPasswords\""}));
    backup.withPasswords = passwords.get<bool>();
    readParameters(document.value("parameters", Json::object()), backup);
    for (const TBackupSection section : kBackupSections)
        if (section != TBackupSection::parameters)
            readRecords(document.value(backupSectionName(section), Json::array()), section, backup);
    return backup;
}

}  // namespace

std::string backupDocument(const TBackup& backup) {
    Json document{{"format", kFormatName},
                  {"formatVersion", kBackupFormatVersion},
                  {"identification",
                   {{"model", backup.identification.model},
                    {"serial", backup.identification.serial},
                    {"firmware", backup.identification.firmware},
                    {"firmwareDate", backup.identification.firmwareDate}}},
                  {"withPasswords", backup.withPasswords}};
    document["parameters"] = Json::object();
    for (const auto& [key, fields] : sectionRows(backup, TBackupSection::parameters))
        document["parameters"][key.second] = fields.front().second;
    for (const TBackupSection section : kBackupSections) {
        if (section == TBackupSection::parameters) continue;
        Json records = Json::array();
        const std::string numberLabel = recordNumberLabel(section);
        for (const auto& [key, fields] : sectionRows(backup, section)) {
            Json record{{numberLabel, std::to_string(key.first)}};
            for (const auto& [label, text] : fields) record[label] = text;
            records.push_back(std::move(record));
        }
        document[backupSectionName(section)] = std::move(records);
    }
    return document.dump(2) + '\n';
}

std::optional<TBackup> parseBackupDocument(std::string_view text, std::string& error) {
    try {
        return backupOf(parsedWithoutRepeats(text));
    } catch (const Json::parse_error& e) {
        error = messageText(QT_TRANSLATE_NOOP("Records", "%1: the file is not valid JSON"),
                            {positionText(text, e.byte)});
    } catch (const Json::exception& e) {
        error =
            messageText(QT_TRANSLATE_NOOP("Records", "the backup does not hold what it should: %1"),
                        {e.what()});
    } catch (const std::invalid_argument& e) {
        error = e.what();
        error[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(error[0])));
    }
    return std::nullopt;
}

std::optional<TBackup> readBackupFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) {
        error = messageText(QT_TRANSLATE_NOOP("Records", "Cannot read %1"), {path.string()});
        return std::nullopt;
    }
    auto backup = parseBackupDocument(text.str(), error);
    if (!backup) error = path.string() + ": " + error;
    return backup;
}

namespace {

std::string cannotWrite(const std::filesystem::path& path, const std::string& reason) {
    return messageText(QT_TRANSLATE_NOOP("Records", "Cannot write %1: %2"),
                       {path.string(), reason});
}

}  // namespace

std::optional<std::string> backupFileProblem(const std::filesystem::path& path) {
    if (const auto reason = fileWriteProblem(path)) return cannotWrite(path, *reason);
    return std::nullopt;
}

bool writeBackupFile(const std::filesystem::path& path, const TBackup& backup, std::string& error) {
    TDurableFileWriter writer(path, backup.withPasswords ? 0600 : 0644);
    if (!writer.append(backupDocument(backup)) || !writer.commit()) {
        error = cannotWrite(path, writer.failure());
        return false;
    }
    return true;
}

}  // namespace tessel
