#pragma once

#include <memory>

#include "app/pages/command_history.h"
#include "app/pages/page.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tessel {

struct CommandOutcome;
struct ConsoleLogTexts;
class TFiscalDevice;

// "Custom command": any command number with any parameter text, asked for
// first, sent with the sniffers on so the packets of its exchange show in
// hexadecimal. Beyond that, the commands sent are recalled with Up and Down
// in the command field (kept between runs), each exchange is logged in a
// table that can be saved as text, and a described command's name and
// parameters show beside its number.
class TCustomPage : public TPage {
    Q_OBJECT
public:
    explicit TCustomPage(TShell& shell, QWidget* parent = nullptr);
    ~TCustomPage() override;

    QLineEdit* ed_CMD;
    QLabel* lbCommandDescription;
    QLineEdit* ed_INP_STR;
    QLineEdit* ed_HEXINPUT;
    QLineEdit* ed_OUTPUT;
    QLineEdit* ed_HEXOUTPUT;
    QPushButton* bbtnExecute;
    QLabel* lb36;
    QLabel* lb37;
    QTableWidget* dbgExchangeLog;
    QPushButton* bbtnSaveExchangeLog;

    void setCommandsEnabled(bool Value) override;
    const TCommandHistory& history() const { return *fHistory; }
    // The history file in the application's data folder; empty when there
    // is no such folder.
    static std::string historyPath();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bbtnExecuteClick();
    void bbtnSaveExchangeLogClick();
    void execute(const QString& command, const QString& data);
    void logExchange(const QString& command, const ConsoleLogTexts& shown,
                     const CommandOutcome& outcome);
    void showDescription();

    // Kept for the destructor: the window, and with it the shell, is partly
    // gone by then; the data module outlives it.
    TFiscalDevice& fDevice;
    std::unique_ptr<TCommandHistory> fHistory;
};

}  // namespace tessel
