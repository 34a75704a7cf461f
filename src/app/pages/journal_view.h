#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

#include "util/string_list.h"

namespace tessel {

// The downloaded journal: one block per line. Lines arriving during a
// download are gathered and go into the document together every few tens of
// milliseconds, so the document lays out and the window repaints once per
// batch, not once per line, and a long download costs the same per line at
// its end as at its start. Once a download ends, applyBold() takes the
// carets out and shows the characters they marked in bold.
class TJournalView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TJournalView(QWidget* parent = nullptr);

    void appendLine(const QString& line);
    void clearLines();
    int lineCount() const { return fLines; }
    // The lines as plain text, in UTF-8, the gathered ones included.
    StringList lines();
    void applyBold();
    // Puts the gathered lines into the document now, as the view does by
    // itself a few tens of milliseconds after a line arrives.
    void flush();

private:
    int fLines = 0;
    QStringList fPending;
    QTimer fFlush;
};

}  // namespace tessel
