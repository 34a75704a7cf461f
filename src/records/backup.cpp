#include "records/backup.h"

#include <algorithm>
#include <array>

#include "link/secret_fields.h"
#include "records/article_check.h"
#include "records/client_check.h"
#include "records/operator_check.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// What a numbered section's record type offers a backup: its fields (the
// number first) and their texts and checks.
struct KeyTraits {
    using Record = DepartmentKey;
    using Field = KeyField;
    static constexpr std::array fields{KeyField::KeyID, KeyField::PLU};
    static std::string label(Field f) { return keyFieldLabel(f); }
    static std::string text(const Record& r, Field f) { return keyFieldText(r, f); }
    static std::optional<FieldRefusal> set(Record& r, Field f, std::string_view t) {
        return setKeyField(r, f, t);
    }
    static int number(const Record& r) { return r.KeyID; }
    static std::vector<Record>& table(TBackup& b) { return b.keys; }
};

struct OperatorTraits {
    using Record = Operator;
    using Field = OperatorField;
    static constexpr std::array fields{OperatorField::ID,          OperatorField::Name,
                                       OperatorField::NewPass,     OperatorField::XreportMode,
                                       OperatorField::ZreportMode, OperatorField::Programming,
                                       OperatorField::EJ};
    static std::string label(Field f) { return operatorFieldInfo(f).label; }
    static std::string text(const Record& r, Field f) { return operatorFieldText(r, f); }
    static std::optional<FieldRefusal> set(Record& r, Field f, std::string_view t) {
        return setOperatorField(r, f, t);
    }
    static int number(const Record& r) { return r.ID; }
    static std::vector<Record>& table(TBackup& b) { return b.operators; }
    static std::vector<FieldProblem> problems(const Record& r) { return operatorProblems(r); }
};

// Turnover and sold quantity are the register's own counts, never written back.
struct ArticleTraits {
    using Record = Article;
    using Field = ArticleField;
    static constexpr std::array fields{
        ArticleField::PLU,        ArticleField::VAT,       ArticleField::Name,
        ArticleField::Stock,      ArticleField::PriceType, ArticleField::Price,
        ArticleField::SingleSale, ArticleField::StockQty,  ArticleField::Barcode1,
        ArticleField::Barcode2,   ArticleField::Barcode3,  ArticleField::Barcode4};
    static std::string label(Field f) { return articleFieldInfo(f).label; }
    static std::string text(const Record& r, Field f) { return articleFieldText(r, f); }
    static std::optional<FieldRefusal> set(Record& r, Field f, std::string_view t) {
        return setArticleField(r, f, t);
    }
    static int number(const Record& r) { return r.PLU; }
    static std::vector<Record>& table(TBackup& b) { return b.articles; }
    static std::vector<FieldProblem> problems(const Record& r) { return articleProblems(r); }
};

struct ClientTraits {
    using Record = ClientInfo;
    using Field = ClientField;
    static constexpr std::array fields{ClientField::ID, ClientField::Client, ClientField::BuyerTIN,
                                       ClientField::BuyerVAT};
    static std::string label(Field f) { return clientFieldInfo(f).label; }
    static std::string text(const Record& r, Field f) { return clientFieldText(r, f); }
    static std::optional<FieldRefusal> set(Record& r, Field f, std::string_view t) {
        return setClientField(r, f, t);
    }
    static int number(const Record& r) { return r.ID; }
    static std::vector<Record>& table(TBackup& b) { return b.clients; }
    // A restore does not apply the buyer check.
    static std::vector<FieldProblem> problems(const Record& r) { return clientProblems(r, false); }
};

// Whether a field belongs to the rows: a password only with passwords.
template <class Traits>
bool inRows(typename Traits::Field f, bool withPasswords) {
    if constexpr (std::is_same_v<Traits, OperatorTraits>)
        if (f == OperatorField::NewPass) return withPasswords;
    return true;
}

template <class Traits>
TSectionRows rowsOf(const std::vector<typename Traits::Record>& records, bool withPasswords) {
    TSectionRows rows;
    for (const auto& record : records) {
        TRecordFields fields;
        for (const auto f : Traits::fields)
            if (f != Traits::fields[0] && inRows<Traits>(f, withPasswords))
                fields.emplace_back(Traits::label(f), Traits::text(record, f));
        rows[{Traits::number(record), ""}] = std::move(fields);
    }
    return rows;
}

template <class Traits>
std::optional<std::string> addRecord(TBackup& backup,
                                     const std::map<std::string, std::string>& given) {
    typename Traits::Record record;
    for (const auto& entry : given) {
        const std::string& label = entry.first;
        const std::string& text = entry.second;
        const auto f = std::find_if(Traits::fields.begin(), Traits::fields.end(),
                                    [&](auto field) { return Traits::label(field) == label; });
        if (f == Traits::fields.end() || !inRows<Traits>(*f, backup.withPasswords))
            return messageText(QT_TRANSLATE_NOOP("Records", "unknown field \"%1\""), {label});
        if (const auto refusal = Traits::set(record, *f, text))
            return messageText(QT_TRANSLATE_NOOP("Records", "field \"%1\": %2"),
                               {label, refusalText(*refusal)});
    }
    const std::string numberLabel = Traits::label(Traits::fields[0]);
    if (!given.contains(numberLabel))
        return messageText(QT_TRANSLATE_NOOP("Records", "no \"%1\""), {numberLabel});
    // What a save would refuse, so a restore never stops half-way for it.
    if constexpr (requires { Traits::problems(record); })
        for (const FieldProblem& p : Traits::problems(record))
            if (!p.warning)
                return messageText(QT_TRANSLATE_NOOP("Records", "field \"%1\": %2"),
                                   {p.column, p.reason});
    auto& table = Traits::table(backup);
    if (std::any_of(table.begin(), table.end(),
                    [&](const auto& r) { return Traits::number(r) == Traits::number(record); }))
        return messageText(QT_TRANSLATE_NOOP("Records", "%1 %2 repeats"),
                           {numberLabel, std::to_string(Traits::number(record))});
    table.push_back(std::move(record));
    return std::nullopt;
}

}  // namespace

const char* backupSectionName(TBackupSection section) {
    switch (section) {
        case TBackupSection::parameters:
            return QT_TRANSLATE_NOOP("Records", "parameters");
        case TBackupSection::keys:
            return QT_TRANSLATE_NOOP("Records", "keys");
        case TBackupSection::operators:
            return QT_TRANSLATE_NOOP("Records", "operators");
        case TBackupSection::articles:
            return QT_TRANSLATE_NOOP("Records", "articles");
        case TBackupSection::clients:
            return QT_TRANSLATE_NOOP("Records", "clients");
    }
    return "";
}

std::optional<TBackupSection> backupSectionOf(const std::string& name) {
    for (const TBackupSection section : kBackupSections)
        if (name == backupSectionName(section)) return section;
    return std::nullopt;
}

TSectionRows sectionRows(const TBackup& backup, TBackupSection section) {
    switch (section) {
        case TBackupSection::parameters: {
            TSectionRows rows;
            for (const auto& [id, text] : backup.parameters)
                if (backup.withPasswords || !isSecretParameter(id))
                    rows[{0, id}] = {{"value", text}};
            return rows;
        }
        case TBackupSection::keys:
            return rowsOf<KeyTraits>(backup.keys, false);
        case TBackupSection::operators:
            return rowsOf<OperatorTraits>(backup.operators, backup.withPasswords);
        case TBackupSection::articles:
            return rowsOf<ArticleTraits>(backup.articles, false);
        case TBackupSection::clients:
            return rowsOf<ClientTraits>(backup.clients, false);
    }
    return {};
}

std::string recordNumberLabel(TBackupSection section) {
    switch (section) {
        case TBackupSection::parameters:
            return "";
        case TBackupSection::keys:
            return KeyTraits::label(KeyField::KeyID);
        case TBackupSection::operators:
            return OperatorTraits::label(OperatorField::ID);
        case TBackupSection::articles:
            return ArticleTraits::label(ArticleField::PLU);
        case TBackupSection::clients:
            return ClientTraits::label(ClientField::ID);
    }
    return "";
}

std::optional<std::string> addSectionRecord(TBackup& backup, TBackupSection section,
                                            const std::map<std::string, std::string>& fields) {
    switch (section) {
        case TBackupSection::keys:
            return addRecord<KeyTraits>(backup, fields);
        case TBackupSection::operators:
            return addRecord<OperatorTraits>(backup, fields);
        case TBackupSection::articles:
            return addRecord<ArticleTraits>(backup, fields);
        case TBackupSection::clients:
            return addRecord<ClientTraits>(backup, fields);
        case TBackupSection::parameters:
            break;
    }
    return messageText(QT_TRANSLATE_NOOP("Records", "not a numbered section"));
}

std::string recordName(TBackupSection section, const TRecordKey& key) {
    const std::string number = std::to_string(key.first);
    switch (section) {
        case TBackupSection::parameters:
            return key.second;
        case TBackupSection::keys:
            return messageText(QT_TRANSLATE_NOOP("Records", "key %1"), {number});
        case TBackupSection::operators:
            return messageText(QT_TRANSLATE_NOOP("Records", "operator %1"), {number});
        case TBackupSection::articles:
            return messageText(QT_TRANSLATE_NOOP("Records", "PLU %1"), {number});
        case TBackupSection::clients:
            return messageText(QT_TRANSLATE_NOOP("Records", "client %1"), {number});
    }
    return "";
}

const char* differenceKindName(TRecordDifference::Kind kind) {
    switch (kind) {
        case TRecordDifference::Kind::added:
            return QT_TRANSLATE_NOOP("Records", "added");
        case TRecordDifference::Kind::removed:
            return QT_TRANSLATE_NOOP("Records", "removed");
        case TRecordDifference::Kind::changed:
            return QT_TRANSLATE_NOOP("Records", "changed");
    }
    return "";
}

bool TBackupDifference::empty() const {
    return std::all_of(sections.begin(), sections.end(),
                       [](const TSectionDifference& s) { return s.records.empty(); });
}

int TBackupDifference::toWrite() const {
    int count = 0;
    for (const TSectionDifference& s : sections)
        for (const TRecordDifference& r : s.records)
            if (r.kind != TRecordDifference::Kind::removed) ++count;
    return count;
}

TSectionDifference compareSectionRows(TBackupSection section, const TSectionRows& current,
                                      const TSectionRows& target) {
    using Kind = TRecordDifference::Kind;
    TSectionDifference difference{section, {}, 0};
    for (const auto& [key, fields] : target) {
        const auto found = current.find(key);
        if (found == current.end()) {
            TRecordDifference added{Kind::added, key, {}};
            for (const auto& [label, text] : fields) added.fields.push_back({label, "", text});
            difference.records.push_back(std::move(added));
            continue;
        }
        TRecordDifference changed{Kind::changed, key, {}};
        for (const auto& field : fields) {
            const std::string& label = field.first;
            const std::string& text = field.second;
            const auto other = std::find_if(found->second.begin(), found->second.end(),
                                            [&](const auto& f) { return f.first == label; });
            const std::string was = other == found->second.end() ? "" : other->second;
            if (was != text) changed.fields.push_back({label, was, text});
        }
        if (changed.fields.empty())
            ++difference.unchanged;
        else
            difference.records.push_back(std::move(changed));
    }
    for (const auto& [key, fields] : current) {
        if (target.contains(key)) continue;
        TRecordDifference removed{Kind::removed, key, {}};
        for (const auto& [label, text] : fields) removed.fields.push_back({label, text, ""});
        difference.records.push_back(std::move(removed));
    }
    std::stable_sort(difference.records.begin(), difference.records.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });
    return difference;
}

TBackupDifference compareBackups(const TBackup& current, const TBackup& target) {
    // A password counts only when both sides hold one.
    TBackup currentSide = current;
    TBackup targetSide = target;
    currentSide.withPasswords = targetSide.withPasswords =
        current.withPasswords && target.withPasswords;
    TBackupDifference difference;
    for (const TBackupSection section : kBackupSections)
        difference.sections.push_back(compareSectionRows(section, sectionRows(currentSide, section),
                                                         sectionRows(targetSide, section)));
    return difference;
}

}  // namespace tessel
