#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <string>

namespace tessel {

// The commands the console sent, newest last, at most kCommandHistoryLength,
// kept in a file between runs; Up and Down walk them.
struct TCommandEntry {
    QString command;
    QString data;
    bool operator==(const TCommandEntry&) const = default;
};

inline constexpr int kCommandHistoryLength = 100;

class TCommandHistory {
public:
    // Reads the file; a missing or unreadable one gives an empty history,
    // and no file name keeps the history in memory only.
    explicit TCommandHistory(std::string file);

    // Adds a sent command (a repeat of the newest is not added twice),
    // writes the file (a file that cannot be written keeps the history of
    // this run only) and puts the walk after the newest.
    void add(const TCommandEntry& entry);
    // One step older or newer; nothing past either end (after the newest:
    // empty fields).
    const TCommandEntry* older();
    TCommandEntry newer();

    const std::deque<TCommandEntry>& entries() const { return fEntries; }

private:
    std::string fFile;
    std::deque<TCommandEntry> fEntries;
    std::size_t fWalk = 0;  // entries().size(): after the newest
};

}  // namespace tessel
