// The main window's Language menu.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/caption_relabel.h"
#include "app/dm.h"
#include "app/main_window.h"

namespace tessel {

void TfmMainSRB::buildLanguageMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&Language"));
    auto* group = new QActionGroup(menu);
    // Each language is named in itself, so it is found whatever is shown.
    const std::array<std::pair<TUiLanguage, QString>, 3> languages{{
        {TUiLanguage::English, QStringLiteral("English")},
        {TUiLanguage::SerbianLatin, QStringLiteral("Srpski")},
        {TUiLanguage::SerbianCyrillic, QStringLiteral("Српски")},
    }};
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const TUiLanguage language = languages[i].first;
        QAction* action = menu->addAction(languages[i].second);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { setLanguage(language); });
        actLanguage[i] = action;
    }
    followLanguage();
}

void TfmMainSRB::followLanguage() {
    const auto index = static_cast<std::size_t>(currentLanguage());
    actLanguage.at(index)->setChecked(true);
    fDm.err_.setLanguage(errorLanguageOf(currentLanguage()));
}

void TfmMainSRB::setLanguage(TUiLanguage language) {
    installLanguage(language);
    relabelCaptions(this);
    followLanguage();
    try {
        storeLanguage(settingsFolderInUse(), language);
    } catch (const std::exception&) {
        // No settings folder: the choice holds for this run.
    }
}

}  // namespace tessel
