// tessel clock get|set: the register's clock, its offset from the PC's, and
// setting it with the summer-time mark the register expects.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_end.h"
#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "records/clock_transfer.h"

namespace tessel::cli {

namespace {

// TIME and --now exclude each other and one of them is required (see addClockCommand), so exactly
// one is set.
struct ClockArguments {
    std::optional<std::string> time;
    bool now = false;
};

std::string isoText(const TLocalDateTime& t) {
    return formatDateTime("yyyy-mm-dd hh:nn:ss", t);
}

// "YYYY-MM-DD HH:MM:SS", exactly, of a time the register can hold.
std::optional<TLocalDateTime> parseIsoText(const std::string& text) {
    TLocalDateTime t;
    char end = 0;
    // The text must be 19 characters, and sscanf must fill all six fields. A seventh match into
    // end would mean extra characters.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &end) != 6)
        return std::nullopt;
    // Formatting the result again must give back the same text. This refuses forms sscanf accepts:
    // "2026-+1-05 09:30:00" scans month 1 but reformats as "2026-01-05 09:30:00". The date must
    // also be valid and within the register's years.
    if (isoText(t) != text || !isValidDateTime(t) || t.year < kFirstRegisterYear ||
        t.year > kLastRegisterYear)
        return std::nullopt;
    return t;
}

std::string offsetText(std::int64_t seconds) {
    // Zero and positive offsets get "+", and negatives carry to_string's "-": 0 gives "+0 s", -5
    // gives "-5 s".
    return (seconds < 0 ? "" : "+") + std::to_string(seconds) + " s";
}

ExitStatus runGet(Context& context) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    const TClockRead read = readClock(session.device());
    // The PC time is taken right after the register's reply, so the offset leaves out the time
    // spent connecting.
    const TLocalDateTime pc = pcLocalNow();
    // Without a register time there is nothing to show, and finishWith reports the outcome alone.
    if (!read.time) return finishWith(context, read.outcome, {}, {});
    const TRegisterTime& reg = *read.time;
    // Register minus PC: a register at 09:30:05 against a PC at 09:30:00 gives +5 s, so a positive
    // offset means the register is ahead.
    const std::int64_t offset = localSeconds(reg.time) - localSeconds(pc);
    return finishWith(context, read.outcome,
                      "register: " + isoText(reg.time) + (reg.dst ? " DST" : "") +
                          "\npc: " + isoText(pc) + "\noffset: " + offsetText(offset),
                      {{"register", isoText(reg.time)},
                       {"dst", reg.dst},
                       {"pc", isoText(pc)},
                       {"offsetSeconds", offset}});
}

ExitStatus runSet(Context& context, const ClockArguments& a) {
    std::optional<TLocalDateTime> given;
    // The time is checked before connecting, so a malformed one never reaches the register.
    if (a.time) {
        given = parseIsoText(*a.time);
        if (!given) {
            context.err << usageErrorLine("not a time from 2000 to 2099 as YYYY-MM-DD HH:MM:SS: " +
                                          *a.time)
                        << '\n';
            return ExitStatus::usageError;
        }
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // With --now the PC's local time is taken at the moment of writing.
    const TClockWrite write = writeClock(session.device(), given.value_or(pcLocalNow()));
    reportSummerTimeRefusal(context, write.summerTimeRefusal, "time");
    // The text shown is what was sent without its final character.
    const std::string sent = write.sent.substr(0, write.sent.size() - 1);
    return finishWith(context, write.outcome, "set " + sent, {{"sent", sent}});
}

}  // namespace

void addClockCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<ClockArguments>();
    auto* clock = app.add_subcommand("clock", "Read or set the register's clock");
    clock->require_subcommand(1);
    clock->footer("Example: tessel --connect tcp:127.0.0.1:3999 clock set --now");
    clock->add_subcommand("get", "Show the register's clock and its offset from the PC's")
        ->footer("Example: tessel --connect tcp:127.0.0.1:3999 clock get")
        ->callback([&selected] { selected = runGet; });
    auto* set = clock->add_subcommand("set", "Set the register's clock");
    auto* time = set->add_option("TIME", a->time, "Local time, YYYY-MM-DD HH:MM:SS");
    auto* now = set->add_flag("--now", a->now, "The PC's local time");
    // Together with require_option(1), exactly one of TIME and --now must be given.
    time->excludes(now);
    set->require_option(1);
    set->footer("Example: tessel --connect tcp:127.0.0.1:3999 clock set '2026-12-13 09:30:00'");
    set->callback(
        [&selected, a] { selected = [a](Context& context) { return runSet(context, *a); }; });
}

}  // namespace tessel::cli
