// The EJournal page's view taking a long journal: 50,000 lines appended one
// by one as a download appends them, the window's pending events processed
// after each line as the page's Stop poll does, then the bold processing.
// The append cost must not grow with the view: the same 50,000 lines
// appended once more to the full view are the same-run baseline.
//
//   QT_QPA_PLATFORM=offscreen bench_journal_view

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../common/table_row.h"
#include "app/pages/journal_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 50000;
constexpr double kTargetSeconds = 1.0;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Seconds to append the lines and have them all in the document.
double append(tessel::TJournalView& view, const std::vector<QString>& lines) {
    const auto start = Clock::now();
    for (const QString& line : lines) {
        view.appendLine(line);
        // The page's Stop poll after every line: the window's pending
        // events, the view's own batches and repaints among them.
        QApplication::processEvents();
    }
    view.flush();
    QApplication::processEvents();
    return seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tessel::TJournalView view;
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();

    std::vector<QString> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        lines.push_back(i % 30 == 0
                            ? QStringLiteral("   ^F^I^S^K^A^L^N^I  ^R^A^C^U^N")
                            : QStringLiteral("\tArtikal %1\t1.000 x 99.00\t99.00 A").arg(i));
    }
    const double first = append(view, lines);
    const double second = append(view, lines);
    const auto boldStart = Clock::now();
    view.applyBold();
    QApplication::processEvents();
    const double bold = seconds(Clock::now() - boldStart);

    std::printf(
        "journal view, %d lines appended one by one, the window's events processed after "
        "each\n",
        kLines);
    std::printf("  into the view already holding them %.3f s, ratio %.2f (flat: about 1)\n", second,
                second / first);
    std::printf("  bold processing of all %d lines: %.3f s\n", 2 * kLines, bold);
    if (view.lineCount() != 2 * kLines) {
        std::fprintf(stderr, "bench_journal_view: the view holds %d lines\n", view.lineCount());
        return 1;
    }
    // A time limit passes at 1 or more: the limit over the time taken.
    tessel::bench::printRow(
        "journal view, lines appended into the empty view", tessel::bench::text("%.3f s", first),
        tessel::bench::text("%.1f s limit", kTargetSeconds), kTargetSeconds / first, 1.0);
    return 0;
}
