/*
 * Predicts what the register will hold after an article is programmed and compares it field by
 * field with what it holds now. articleAsStored sends the wanted values through the conversions
 * used to send and read them. changedFields then lists only the fields whose display text would
 * differ.
 */
#include "records/article_diff.h"

#include "records/article_command.h"
#include "util/device_text.h"

namespace tessel {

Article articleAsStored(const Article& wanted, const Article& current) {
    Article stored = wanted;
    // VAT and Name take the round trip of their sent form, so a VAT without its own letter
    // compares as 1.
    stored.VAT = vatOfTaxGroup(taxGroupLetter(wanted.VAT));
    stored.Name = nameFromDeviceText(nameToDeviceText(wanted.Name));
    // Through the text they are sent as.
    setArticleField(stored, ArticleField::Price, articleFieldText(wanted, ArticleField::Price));
    setArticleField(stored, ArticleField::StockQty,
                    articleFieldText(wanted, ArticleField::StockQty));
    // Turnover and SoldQty are not sent, so the current values stay.
    stored.Turnover = current.Turnover;
    stored.SoldQty = current.SoldQty;
    return stored;
}

std::vector<ArticleField> changedFields(const Article& current, const Article& wanted) {
    const Article stored = articleAsStored(wanted, current);
    std::vector<ArticleField> changed;
    for (int i = 0; i < kArticleFieldCount; ++i) {
        const auto field = static_cast<ArticleField>(i);
        // Fields are compared by display text, so amounts that differ only past their shown
        // decimals count as equal.
        if (articleFieldText(current, field) != articleFieldText(stored, field))
            changed.push_back(field);
    }
    return changed;
}

}  // namespace tessel
