/*
 * Implements the journal view's batching and bolding. appendLine queues a line and starts a
 * single-shot timer, and flush writes every queued line as new blocks in one edit block. lines()
 * calls flush first, so what it reads includes the queued lines. fLines counts every line taken
 * since the last clear, queued or written, which lets flush tell whether the document is still
 * empty. applyBold reads the lines, gets marked-up text from doBold, rewrites only the blocks that
 * changed, and then makes the marked ranges heavy.
 */
#include "app/pages/journal_view.h"

#include <QTextBlock>
#include <QTextCursor>

#include "util/journal_bold.h"

namespace tessel {

namespace {

// How long an arrived line may wait before it shows.
constexpr int kFlushIntervalMs = 50;

}  // namespace

TJournalView::TJournalView(QWidget* parent) : QPlainTextEdit(parent) {
    fFlush.setSingleShot(true);
    fFlush.setInterval(kFlushIntervalMs);
    connect(&fFlush, &QTimer::timeout, this, &TJournalView::flush);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The printout's columns line up only in a fixed-width font.
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);
}

void TJournalView::appendLine(const QString& line) {
    fPending.append(line);
    ++fLines;
    // The timer starts only when it is idle, so new lines never push a running batch back. A
    // steady stream therefore still shows about 50 ms after the first line of each batch.
    if (!fFlush.isActive()) fFlush.start();
}

void TJournalView::flush() {
    fFlush.stop();
    if (fPending.isEmpty()) return;
    const bool first = fLines == fPending.size();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // One edit block: the document lays the batch out once.
    end.beginEditBlock();
    for (qsizetype i = 0; i < fPending.size(); ++i) {
        if (i > 0 || !first) end.insertBlock();
        end.insertText(fPending.at(i));
    }
    end.endEditBlock();
    fPending.clear();
}

void TJournalView::clearLines() {
    // Stopping the timer keeps a flush that was already due from running after the queue is
    // dropped.
    fFlush.stop();
    fPending.clear();
    clear();
    fLines = 0;
}

StringList TJournalView::lines() {
    flush();
    StringList result;
    // An empty document still has one block, so without this a cleared view would report one empty
    // line.
    if (fLines == 0) return result;
    result.reserve(static_cast<std::size_t>(fLines));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result.push_back(block.text().toStdString());
    return result;
}

void TJournalView::applyBold() {
    const StringList before = lines();
    const TBoldText bold = doBold(before);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextBlock block = document()->begin();
    auto range = bold.bold.begin();
    QTextCharFormat heavy;
    heavy.setFontWeight(QFont::Bold);
    for (std::size_t line = 0; line < bold.lines.size() && block.isValid();
         ++line, block = block.next()) {
        // Lines that doBold left as they were keep their text and format.
        if (bold.lines[line] == before[line]) continue;
        cursor.setPosition(block.position());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Replacing the whole block in the plain format drops any earlier bold before the new
        // ranges are applied.
        cursor.insertText(QString::fromStdString(bold.lines[line]), QTextCharFormat());
        // Ranges count code points; the block counts UTF-16 units.
        const QString text = block.text();
        // Walks the block's text to find the UTF-16 unit of a code point. For "a😀b", code point 2
        // is unit 3: 'a' adds 1 and the surrogate pair adds 2.
        const auto unitOf = [&text](std::size_t codePoint) {
            int unit = 0;
            for (std::size_t i = 0; i < codePoint && unit < text.size(); ++i)
                unit += text.at(unit).isHighSurrogate() ? 2 : 1;
            return unit;
        };
        // One iterator moves forward through bold.bold as the lines advance, and it takes the
        // ranges whose line is the current one.
        for (; range != bold.bold.end() && range->line == line; ++range) {
            const int start = unitOf(range->start);
            cursor.setPosition(block.position() + start);
            cursor.setPosition(block.position() + unitOf(range->start + range->length),
                               QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(heavy);
        }
    }
    cursor.endEditBlock();
}

}  // namespace tessel
