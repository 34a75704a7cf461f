#pragma once

#include <QGroupBox>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/register_search.h"

class QListWidget;
class QProgressBar;
class QPushButton;

namespace tessel {

class TShell;

// "Find register" on the connection page: runs the search with progress and
// Stop, lists the registers found (and, greyed, why the other lines have
// none), and hands a register clicked in the list to the page.
class TRegisterFinder : public QGroupBox {
    Q_OBJECT
public:
    // What the page gives the search: its port list, a path typed in, the
    // speed shown and, when TCP/IP is ticked, the address.
    struct TInput {
        std::vector<std::string> portsListed;
        std::vector<std::string> portsTyped;
        std::vector<std::string> tcp;
        std::optional<int> speed;
    };

    TRegisterFinder(TShell& shell, std::function<TInput()> input, QWidget* parent = nullptr);

    QPushButton* btnFindRegister;
    QPushButton* btnStopFind;
    QProgressBar* gFind;
    QListWidget* lbFound;

    // Called with true before a search and false after it.
    std::function<void(bool)> onSearching;
    // A register clicked in the list.
    std::function<void(const TFoundRegister&)> onChosen;

    // Nothing to find while our own connection holds the line.
    void connectionChanged(bool connected);

private:
    void btnFindRegisterClick();
    void show(const TRegisterSearchOutcome& outcome);
    QString registerText(const TFoundRegister& found) const;

    TShell& fShell;
    std::function<TInput()> fInput;
    std::vector<TFoundRegister> fFound;
};

}  // namespace tessel
