#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/pages/page.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessel {

// "Fiscalization": the register's serial number, written once, and the
// fiscalization with the PIN of its secure element. Both cannot be undone,
// so each asks first, naming what it is about to write and what the
// register holds now.
class TFiscalizationPage : public TPage {
    Q_OBJECT
public:
    explicit TFiscalizationPage(TShell& shell, QWidget* parent = nullptr);

    QGroupBox* grpbFisc;
    QLineEdit* ledSerial;
    QLineEdit* ledSAMpin;
    QPushButton* bbtnSetSerial;
    QPushButton* bbtnFiscalize;

    // The register settles after a fiscalization before the page reads it
    // again; tests wait in no time.
    std::chrono::milliseconds refreshDelay{2000};
    std::function<void(std::chrono::milliseconds)> wait;

    void readData() override { readFiscTab(); }
    // Also keeps "Save serial" off once the serial number is set and
    // "Fiscalization" off once the register is fiscalized.
    void setCommandsEnabled(bool Value) override;
    void readFiscTab();

private:
    void bbtnSetSerialClick();
    void bbtnFiscalizeClick();
    // Puts the serial number into the edit and brings the status bits up to date.
    void refresh();
    // Reads what the register holds now and asks `question`, naming the
    // `action` and that state; true on Yes.
    bool confirmed(const QString& question, const QString& action);
    void showInformation(const QString& text);
};

}  // namespace tessel
