/*
 * A page with no controls: either blank with no layout when the title is empty, or its title
 * centred in a bold label 1.4 times larger and disabled so it shows greyed.
 */
#include "app/pages/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessel {

TPlaceholderPage::TPlaceholderPage(TShell& shell, const QString& title, TAccess access,
                                   QWidget* parent)
    : TPage(shell, access, parent) {
    if (title.isEmpty()) return;
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(title);
    QFont font = caption->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    caption->setFont(font);
    caption->setEnabled(false);
    layout->addWidget(caption, 0, Qt::AlignCenter);
}

}  // namespace tessel
