#pragma once

#include <QPlainTextEdit>

#include "util/string_list.h"

namespace tessel {

// The downloaded journal: one block per line, appended as the lines arrive.
// Each append lays out only its own line, so a long download costs the same
// per line at its end as at its start. Once a download ends, applyBold()
// takes the carets out and shows the characters they marked in bold.
class TJournalView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TJournalView(QWidget* parent = nullptr);

    void appendLine(const QString& line);
    void clearLines();
    int lineCount() const { return fLines; }
    // The lines as plain text, in UTF-8.
    StringList lines() const;
    void applyBold();

private:
    int fLines = 0;
};

}  // namespace tessel
