// The EJournal page's view taking a long journal: 50,000 lines appended one
// by one as a download appends them, the window's pending events processed
// after each line as the page's Stop poll does, then the bold processing. The append
// cost must stay flat: the last tenth of the lines against the first tenth
// of the same run shows any growth with the view's length.
//
//   QT_QPA_PLATFORM=offscreen bench_journal_view

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/pages/journal_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 50000;
constexpr int kSlice = kLines / 10;
constexpr double kTargetSeconds = 1.0;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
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
    std::vector<double> slices;
    const auto start = Clock::now();
    auto sliceStart = start;
    for (int i = 0; i < kLines; ++i) {
        view.appendLine(lines[static_cast<std::size_t>(i)]);
        // The page's Stop poll after every line: the window's pending
        // events, the view's own batches and repaints among them.
        QApplication::processEvents();
        if ((i + 1) % kSlice == 0) {
            const auto now = Clock::now();
            slices.push_back(seconds(now - sliceStart));
            sliceStart = now;
        }
    }
    view.flush();
    QApplication::processEvents();
    const double appended = seconds(Clock::now() - start);
    const auto boldStart = Clock::now();
    view.applyBold();
    QApplication::processEvents();
    const double bold = seconds(Clock::now() - boldStart);

    const double growth = slices.back() / slices.front();
    std::printf(
        "journal view, %d lines appended one by one, the window's events processed after "
        "each\n",
        kLines);
    std::printf("  appended in %.3f s (target < %.1f s) %s\n", appended, kTargetSeconds,
                appended < kTargetSeconds ? "ok" : "ABOVE TARGET");
    std::printf("  last %d lines / first %d lines: %.2f (flat: about 1)\n", kSlice, kSlice, growth);
    std::printf("  bold processing of the whole view: %.3f s\n", bold);
    return view.lineCount() == kLines && appended < kTargetSeconds ? 0 : 2;
}
