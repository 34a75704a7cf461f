// Commands 124 and 125: the electronic journal. Documents are kept as the
// register prints them: a caret before each emphasised character, and lines
// of columns that start with 0x1D and separate the columns with 0x1D.

#include "sim/sim_commands.h"
#include "sim/sim_errors.h"

namespace tessel::sim {

namespace {

// Starts each column in a journal line.
constexpr char kColumn = '\x1D';

// Returns the document's index in the journal vector rather than its number, or -1 when no
// document has that number.
int findDocument(const RegisterState& state, int number) {
    for (std::size_t i = 0; i < state.journal.size(); ++i) {
        if (state.journal[i].number == number) return static_cast<int>(i);
    }
    return -1;
}

// Stores the index and resets the line counter, so "1" then reads the document from its first
// line.
Reply selectDocument(CommandContext& ctx, const Fields& f) {
    const auto number = integerAt(f, 1, 1, kLastDocument);
    if (!number) return Reply::error(err::badField(1));
    const int found = findDocument(ctx.state, *number);
    if (found < 0) return Reply::error(err::kNoJournalRecords);
    ctx.session.journalDocument = found;
    ctx.session.journalLine = 0;
    return {0, {std::to_string(*number)}, std::nullopt};
}

Reply nextLine(CommandContext& ctx) {
    const int selected = ctx.session.journalDocument;
    // The stored index is only checked against the journal's current size. -1, set when nothing
    // has been selected, fails this check too.
    if (selected < 0 || static_cast<std::size_t>(selected) >= ctx.state.journal.size()) {
        return Reply::error(err::kNoJournalRecords);
    }
    const auto& lines = ctx.state.journal[static_cast<std::size_t>(selected)].lines;
    if (ctx.session.journalLine >= lines.size()) return Reply::error(err::kNoMoreData);
    // The post-increment moves the cursor on. Once the last line has been read, each further
    // request answers "no more data".
    return {0, {lines[ctx.session.journalLine++]}, std::nullopt};
}

// The caller appends the time line, just as addJournalDocument does for real documents.
std::vector<std::string> sampleReceipt(int number, const char* item, const char* quantity,
                                       const char* price, const char* amount) {
    return {"          TESSEL SRB DOO",
            "      Bulevar 1, Beograd",
            "   ^F^I^S^K^A^L^N^I  ^R^A^C^U^N",
            columnsLine(
                {item, std::string(quantity) + " x " + price, std::string(amount) + " \xD0\x90"}),
            "----------------------------------------",
            std::string("^U^K^U^P^N^O  ") + amount,
            columnsLine({"Gotovina", amount}),
            "Racun br. " + std::to_string(number),
            "Kasir: Operator 1"};
}

}  // namespace

// Each column is prefixed with the separator, so {"A", "B"} becomes 0x1D A 0x1D B and every such
// line starts with 0x1D.
std::string columnsLine(const Fields& columns) {
    std::string line;
    for (const std::string& c : columns) line += kColumn + c;
    return line;
}

// The capacity comes from the context, and the document-number limit applies on top of it.
bool journalFull(const CommandContext& ctx) {
    // Document numbers running out fills the journal as surely as space does.
    return ctx.state.journal.size() >= ctx.journalCapacity ||
           ctx.state.nextDocument > kLastDocument;
}

// The document takes the current number, and the counter then moves on. Its time line is always
// the last line.
void addJournalDocument(CommandContext& ctx, std::vector<std::string> lines) {
    const int number = ctx.state.nextDocument++;
    lines.push_back(formatRegisterTime(ctx.now, false));
    ctx.state.journal.push_back({number, ctx.now, std::move(lines)});
    ctx.changed = true;
}

void addSampleJournal(RegisterState& state, LocalSeconds now) {
    constexpr LocalSeconds kDay = 86400;
    // Midnight of now's day, minus three days, plus 9 hours. With steps of 14 hours the five
    // samples fall at 09:00 and 23:00 three days back, 13:00 two days back, and 03:00 and 17:00
    // the day before.
    const LocalSeconds morning = now - now % kDay - 3 * kDay + 9 * 3600;
    struct Sample {
        const char *item, *quantity, *price, *amount;
    };
    const Sample samples[] = {{"Hleb", "2.000", "55.00", "110.00"},
                              {"Mleko 1l", "1.000", "129.99", "129.99"},
                              {"Secer 1kg", "3.000", "99.00", "297.00"},
                              {"Kafa 200g", "1.000", "349.00", "349.00"},
                              {"Voda 1.5l", "6.000", "45.00", "270.00"}};
    LocalSeconds time = morning;
    for (const Sample& s : samples) {
        // The samples use up document numbers just as real receipts do. This function takes the
        // state without a context, so it does not mark it as changed.
        const int number = state.nextDocument++;
        auto lines = sampleReceipt(number, s.item, s.quantity, s.price, s.amount);
        lines.push_back(formatRegisterTime(time, false));
        state.journal.push_back({number, time, std::move(lines)});
        time += 14 * 3600;
    }
}

Reply cmdJournal(CommandContext& ctx, const Fields& f) {
    const std::string& option = fieldAt(f, 0);
    // "0" selects a document, "1" reads its next line and "3" prints it.
    if (option == "0") return selectDocument(ctx, f);
    if (option == "1") return nextLine(ctx);
    if (option == "3") {
        if (ctx.state.paperEnd) return Reply::error(err::kNoPaper);
        return selectDocument(ctx, f);  // printing also selects it for reading
    }
    // A missing option is reported as a syntax error, an unknown one as a bad field.
    if (option.empty()) return Reply::error(err::syntaxOfField(0));
    return Reply::error(err::badField(0));
}

Reply cmdJournalPeriod(CommandContext& ctx, const Fields& f) {
    const auto start = parseRegisterTime(fieldAt(f, 0));
    if (!start) return Reply::error(err::badField(0));
    const auto end = parseRegisterTime(fieldAt(f, 1));
    if (!end) return Reply::error(err::badField(1));
    const JournalDocument* first = nullptr;
    const JournalDocument* last = nullptr;
    for (const JournalDocument& d : ctx.state.journal) {
        // Both bounds are inclusive. first and last are the first and last matches in journal
        // order.
        if (d.time < *start || d.time > *end) continue;
        if (!first) first = &d;
        last = &d;
    }
    // When no document falls in the period, nothing is reported but the error.
    if (!first) return Reply::error(err::kNoJournalRecords);
    return {0,
            {formatRegisterTime(first->time, false), formatRegisterTime(last->time, false),
             std::to_string(first->number), std::to_string(last->number)},
            std::nullopt};
}

}  // namespace tessel::sim
