#include "records/article_transfer.h"

#include "errors/error_codes.h"
#include "link/commands.h"
#include "records/article_check.h"
#include "records/article_command.h"

namespace tessel {

namespace {

// Sends one command 107 and counts it.
CommandOutcome send(TFiscalDevice& device, ArticleTransfer& transfer, const ParamText& text) {
    return sendCounted(device, cmd::kArticles, transfer, text);
}

// Reads one article with "R": true when the loop goes on.
bool readOne(TFiscalDevice& device, ArticleTransfer& transfer, int plu, const ArticleSink& sink) {
    CommandOutcome outcome = send(device, transfer, articleReadText(plu));
    if (outcome.code == err::kPluNotFound) {
        transfer.outcome = std::move(outcome);
        return true;
    }
    if (!outcome.succeeded()) {
        failAt(transfer, std::move(outcome), plu);
        return false;
    }
    auto article = articleFromAnswer(outcome.answer);
    if (!article) {
        failUnreadable(transfer, std::move(outcome), plu, article.fault());
        return false;
    }
    sink(Article(*article));
    ++transfer.done;
    transfer.outcome = std::move(outcome);
    return true;
}

// After the answer to programming the article was lost: whether the
// register holds it as it was sent.
TWriteCheck checkWritten(TFiscalDevice& device, ArticleTransfer& transfer, const Article& sent) {
    if (!reopenedLink(device)) return TWriteCheck::inDoubt;
    const CommandOutcome read = send(device, transfer, articleReadText(sent.PLU));
    if (read.code == err::kPluNotFound) return TWriteCheck::notWritten;
    if (!read.succeeded()) return TWriteCheck::inDoubt;
    const auto held = articleFromAnswer(read.answer);
    if (!held) return TWriteCheck::inDoubt;
    return articleProgramText(*held).text() == articleProgramText(sent).text()
               ? TWriteCheck::written
               : TWriteCheck::notWritten;
}

enum class Found { Article, End, Behind, Failed };

// "F" from plu: the next programmed article, taken from the answer when it
// carries the whole record and read with "R" otherwise. `plu` moves to it.
Found findNext(TFiscalDevice& device, ArticleTransfer& transfer, int& plu, int to,
               const ArticleSink& sink) {
    CommandOutcome outcome = send(device, transfer, articleFirstText(plu));
    if (outcome.code == err::kPluNotFound) {
        transfer.outcome = std::move(outcome);
        return Found::End;
    }
    if (!outcome.succeeded()) {
        failAt(transfer, std::move(outcome), plu);
        return Found::Failed;
    }
    // An "F" that names no PLU is read article by article instead.
    const auto found = pluOfAnswer(outcome.answer);
    if (!found || *found < plu) return Found::Behind;
    if (*found > to) {
        transfer.outcome = std::move(outcome);
        return Found::End;
    }
    plu = *found;
    auto article = articleFromAnswer(outcome.answer);
    if (!article || article->PLU != plu)
        return readOne(device, transfer, plu, sink) ? Found::Article : Found::Failed;
    sink(Article(*article));
    ++transfer.done;
    transfer.outcome = std::move(outcome);
    return Found::Article;
}

}  // namespace

ArticleTransfer readArticleRange(TFiscalDevice& device, int from, int to,
                                 TOperationObserver& observer, const ArticleSink& sink,
                                 ArticleReadOptions options) {
    ArticleTransfer transfer;
    const int count = to < from ? 0 : to - from + 1;
    observer.progressStart(count, 0);
    bool skipping = options.skipGaps;
    for (int plu = from; plu <= to; ++plu) {
        if (skipping) {
            const Found found = findNext(device, transfer, plu, to, sink);
            if (found == Found::Failed) break;
            if (found == Found::End) {
                observer.progressStart(count, count);
                break;
            }
            if (found == Found::Behind) {
                // The register does not move forward: read every number from here.
                skipping = false;
                --plu;
                continue;
            }
        } else if (!readOne(device, transfer, plu, sink)) {
            break;
        }
        if (observer.stopRequested()) {
            transfer.stopped = true;
            break;
        }
        if (skipping)
            observer.progressStart(count, plu - from + 1);
        else
            observer.progressStep();
    }
    return transfer;
}

ArticleTransfer readAllArticles(TFiscalDevice& device, TOperationObserver& observer,
                                const ArticleSink& sink, ArticleReadOptions options) {
    ArticleTransfer find;
    int first = kFirstPlu;
    int last = kLastPlu;
    const CommandOutcome firstAnswer = send(device, find, articleFirstText(kFirstPlu));
    if (firstAnswer.code == err::kPluNotFound) {
        last = kFirstPlu;
    } else if (firstAnswer.succeeded()) {
        // A number the register does not give leaves the end as it was.
        if (const auto plu = pluOfAnswer(firstAnswer.answer)) first = *plu;
        const CommandOutcome lastAnswer = send(device, find, articleLastText());
        if (lastAnswer.succeeded())
            if (const auto plu = pluOfAnswer(lastAnswer.answer)) last = *plu;
    }
    ArticleTransfer transfer = readArticleRange(device, first, last, observer, sink, options);
    transfer.commands += find.commands;
    return transfer;
}

ArticleTransfer saveArticles(TFiscalDevice& device, std::span<const Article> articles,
                             TOperationObserver& observer) {
    ArticleTransfer transfer;
    if ((transfer.refused = refusedArticleRows(articles))) return transfer;
    observer.progressStart(static_cast<int>(articles.size()), 0);
    for (const Article& article : articles) {
        CommandOutcome outcome = send(device, transfer, articleProgramText(article));
        if (!outcome.succeeded()) {
            const bool lost = answerLost(outcome);
            failAt(transfer, std::move(outcome), article.PLU);
            if (lost)
                noteWriteCheck(transfer, checkWritten(device, transfer, article),
                               "PLU " + std::to_string(article.PLU));
            break;
        }
        transfer.outcome = std::move(outcome);
        if (!recordDone(transfer, observer)) break;
    }
    return transfer;
}

ArticleTransfer deleteArticles(TFiscalDevice& device, std::span<const int> plus,
                               TOperationObserver& observer,
                               const std::function<void(int)>& deleted) {
    return commandEach(device, cmd::kArticles, plus, articleDeleteText, observer, deleted);
}

ArticleTransfer deleteArticleRange(TFiscalDevice& device, int from, int to) {
    return commandOnce(device, cmd::kArticles, articleDeleteRangeText(from, to));
}

ArticleTransfer deleteAllArticles(TFiscalDevice& device) {
    return commandOnce(device, cmd::kArticles, articleDeleteAllText());
}

}  // namespace tessel
