#pragma once

#include "app/pages/page.h"

namespace tessel {

// A page of the stack without content of its own: the empty panels, and the
// pages whose content is added with their own module, which show their title.
class TPlaceholderPage : public TPage {
    Q_OBJECT
public:
    TPlaceholderPage(TShell& shell, const QString& title, TAccess access,
                     QWidget* parent = nullptr);
};

}  // namespace tessel
