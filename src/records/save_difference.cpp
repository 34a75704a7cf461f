/*
 * Previews a table save without writing anything: each wanted row is read back from the register
 * by its own number, and two backups are filled, one with the records found and one with the rows
 * as the register would store them, and then they are compared. The template runs the loop; the
 * two public functions supply the single-record read and the stored form.
 */
#include "records/save_difference.h"

#include <optional>

#include "records/article_diff.h"
#include "records/article_transfer.h"
#include "records/client_transfer.h"

namespace tessel {

namespace {

template <class Record, class ReadOne, class AsStored>
TSaveDifference saveDifference(std::span<const Record> rows, TBackupSection section,
                               std::vector<Record> TBackup::*table, TOperationObserver& observer,
                               ReadOne readOne, AsStored asStored) {
    TSaveDifference result;
    TBackup current, target;
    // Each per-record read reports to a silent observer, while the caller's observer sees one
    // progress step per row.
    TQuietObserver quiet;
    observer.progressStart(static_cast<int>(rows.size()), 0);
    for (const Record& wanted : rows) {
        if (observer.stopRequested()) {
            result.read.stopped = true;
            break;
        }
        std::optional<Record> found;
        const RecordTransfer t = readOne(wanted, quiet, [&found](Record&& r) { found = r; });
        // Commands are summed over all reads. When a read fails, its whole transfer replaces the
        // total and the sum is put back, so the failure's outcome is kept along with the full
        // count.
        const int commands = result.read.commands + t.commands;
        if (t.failed) {
            result.read = t;
            result.read.commands = commands;
            break;
        }
        result.read.commands = commands;
        result.read.outcome = t.outcome;
        ++result.read.done;
        (target.*table).push_back(found ? asStored(wanted, *found) : wanted);
        if (found) (current.*table).push_back(*found);
        observer.progressStep();
    }
    result.difference =
        compareSectionRows(section, sectionRows(current, section), sectionRows(target, section));
    return result;
}

}  // namespace

TSaveDifference articleSaveDifference(TFiscalDevice& device, std::span<const Article> rows,
                                      TOperationObserver& observer) {
    return saveDifference<Article>(
        rows, TBackupSection::articles, &TBackup::articles, observer,
        [&device](const Article& a, TOperationObserver& o, const ArticleSink& sink) {
            return readArticleRange(device, a.PLU, a.PLU, o, sink);
        },
        articleAsStored);
}

TSaveDifference clientSaveDifference(TFiscalDevice& device, std::span<const ClientInfo> rows,
                                     TOperationObserver& observer) {
    return saveDifference<ClientInfo>(
        rows, TBackupSection::clients, &TBackup::clients, observer,
        [&device](const ClientInfo& c, TOperationObserver& o, const ClientSink& sink) {
            return readClientRange(device, c.ID, c.ID, o, sink);
        },
        [](const ClientInfo& wanted, const ClientInfo&) { return wanted; });
}

}  // namespace tessel
