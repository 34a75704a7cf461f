#pragma once

#include <functional>
#include <span>
#include <vector>

#include "records/article.h"
#include "records/command_outcome.h"
#include "records/long_operation.h"
#include "records/record_transfer.h"

namespace tessel {

// What a transfer of articles did; failedNumber is the PLU. `outcome` is
// the command that ended it when one failed, else the last command's (a
// silent "not found" while reading counts as done, not failed).
using ArticleTransfer = RecordTransfer;

// Receives each article as it is read.
using ArticleSink = std::function<void(Article&&)>;

struct ArticleReadOptions {
    // Ask "F" from n + 1 after each article instead of reading every number
    // in between; plain reading resumes when an answer does not move forward.
    bool skipGaps = false;
};

// "R" for from..to (nothing when to < from): absent articles are skipped, any
// other error ends the read; the observer is asked to stop after each article.
ArticleTransfer readArticleRange(TFiscalDevice& device, int from, int to,
                                 TOperationObserver& observer, const ArticleSink& sink,
                                 ArticleReadOptions options = {});

// "F" and "L" find the first and last programmed article (1 and 1 on an
// empty register; 1 and 24000 when "F" fails otherwise), then the range is
// read as above.
ArticleTransfer readAllArticles(TFiscalDevice& device, TOperationObserver& observer,
                                const ArticleSink& sink, ArticleReadOptions options = {});

// "P" for each article in turn; the first failure ends it, and the observer
// is asked to stop after each one. Nothing is sent when a row is refused
// (`refused`, refusedArticleRows).
ArticleTransfer saveArticles(TFiscalDevice& device, std::span<const Article> articles,
                             TOperationObserver& observer);

// "D" for each PLU in turn: the observer is asked to stop before each one,
// the first failure ("not found" included) ends it, `deleted` hears each
// PLU the register deleted.
ArticleTransfer deleteArticles(TFiscalDevice& device, std::span<const int> plus,
                               TOperationObserver& observer,
                               const std::function<void(int)>& deleted = {});

// One "D" for the range from..to exactly as given.
ArticleTransfer deleteArticleRange(TFiscalDevice& device, int from, int to);

// "D", "A": every article of the register.
ArticleTransfer deleteAllArticles(TFiscalDevice& device);

}  // namespace tessel
