#pragma once

#include <QWidget>

#include "records/ecr_model.h"

namespace tessel {

class TShell;

// A page of the main window's stack. The window talks to its pages only
// through these calls, and a page reaches the window only through its shell.
class TPage : public QWidget {
    Q_OBJECT
public:
    // Whether the whole page needs the register, or works without one too.
    enum class TAccess { Always, WhenConnected };

    explicit TPage(TShell& shell, TAccess access = TAccess::Always, QWidget* parent = nullptr);

    // data_Refresh: read the page's data from the register. Pages without a
    // read do nothing.
    virtual void readData() {}
    // OpraviControlite, for the showing page: its command controls off or on
    // around an operation. Pages without commands do nothing.
    virtual void setCommandsEnabled(bool) {}
    // SetConnected: every push button of the page follows the connection, and
    // a page that needs the register follows it as a whole. Pages with
    // controls that work offline add them after this.
    virtual void connectionChanged(bool connected);
    // After an identification: the model number and what it changes.
    virtual void modelChanged(EcrModel, const TEcrModelLook&) {}

protected:
    TShell& shell() { return fShell; }

private:
    TShell& fShell;
    TAccess fAccess;
};

}  // namespace tessel
