#pragma once

#include "app/pages/logo_panel.h"
#include "app/pages/page.h"
#include "records/register_time.h"

class QBoxLayout;
class QDateEdit;
class QTimeEdit;
class QPushButton;

namespace tessel {

// "Date & Logo": the register's clock in a date and a time picker, read
// from the register or the PC and written back; beside it the logo
// (TLogoPanel). "Print diagnostic" joins this page with its own module.
class TClichePage : public TPage {
    Q_OBJECT
public:
    explicit TClichePage(TShell& shell, QWidget* parent = nullptr);

    QDateEdit* dtpDate;
    QTimeEdit* dtpTime;
    QPushButton* bbtnGetDatePC;
    QPushButton* bbtnGetDateECR;
    QPushButton* bbtnSetDateECR;
    TLogoPanel* logoPanel;
    QPushButton* bbtnPrintDiag1 = nullptr;

    // The PC's clock, for "Datetime from PC"; tests set a fixed one.
    TLocalClock pcClock = pcLocalNow;

    void readData() override { readCliche(); }
    void setCommandsEnabled(bool Value) override;
    void modelChanged(EcrModel ecrModel, const TEcrModelLook&) override {
        logoPanel->setEcrModel(ecrModel);
    }
    void readCliche();

private:
    // "Print diagnostic": command 71 under the clock's buttons.
    void addDiagnosticPrint(QBoxLayout* layout);
    void bbtnGetDatePCClick();
    void bbtnSetDateECRClick();
    // Command 62 into the pickers; an exception is reported under `label`.
    void readClockInto(const char* label);
    void showOnPickers(const TLocalDateTime& t);
    TLocalDateTime pickersTime() const;
};

}  // namespace tessel
