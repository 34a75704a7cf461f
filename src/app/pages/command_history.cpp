/*
 * Keeps the console's sent commands in a bounded deque, loaded from and saved to a JSON array of
 * command/data objects, with a walk index for browsing. The constructor and add both trim the
 * oldest entries to kCommandHistoryLength and set the walk one past the newest; older and newer
 * then move that index.
 */
#include "app/pages/command_history.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "util/durable_file.h"

namespace tessel {

TCommandHistory::TCommandHistory(std::string file) : fFile(std::move(file)) {
    QFile in(QString::fromStdString(fFile));
    if (!in.open(QIODevice::ReadOnly)) return;
    // A file that is not a JSON array yields no entries, and objects without string command and
    // data fields are skipped.
    for (const QJsonValue& value : QJsonDocument::fromJson(in.readAll()).array()) {
        const QJsonObject o = value.toObject();
        if (!o.value("command").isString() || !o.value("data").isString()) continue;
        fEntries.push_back({o.value("command").toString(), o.value("data").toString()});
    }
    while (fEntries.size() > kCommandHistoryLength) fEntries.pop_front();
    fWalk = fEntries.size();
}

void TCommandHistory::add(const TCommandEntry& entry) {
    // Only a repeat of the newest entry is dropped: sending A, B, A stores all three.
    if (fEntries.empty() || !(fEntries.back() == entry)) fEntries.push_back(entry);
    while (fEntries.size() > kCommandHistoryLength) fEntries.pop_front();
    fWalk = fEntries.size();
    if (fFile.empty()) return;
    QJsonArray list;
    for (const TCommandEntry& e : fEntries)
        list.append(QJsonObject{{"command", e.command}, {"data", e.data}});
    const QByteArray text = QJsonDocument(list).toJson();
    std::error_code ec;
    // The error code is not checked, so the write is attempted even if the folder could not be
    // created.
    std::filesystem::create_directories(std::filesystem::path(fFile).parent_path(), ec);
    replaceFileDurably(fFile, std::string_view(text.constData(), text.size()));
}

const TCommandEntry* TCommandHistory::older() {
    if (fWalk == 0) return nullptr;
    // Pre-decrement: starting from fWalk equal to the size, the first call returns the newest
    // entry.
    return &fEntries[--fWalk];
}

TCommandEntry TCommandHistory::newer() {
    if (fWalk < fEntries.size()) ++fWalk;
    // Stepping past the newest leaves fWalk at the size and returns an entry with empty fields.
    return fWalk < fEntries.size() ? fEntries[fWalk] : TCommandEntry{};
}

}  // namespace tessel
