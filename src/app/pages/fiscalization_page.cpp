/*
 * Builds the fiscalization page: two edits, for the serial number and the SAM pin, that refuse
 * control characters, plus a button for each step. Each click runs under a TPageOperation. It
 * checks the input with the records functions, then calls confirmed, which rereads the register
 * and shows its state in a Yes/No question, before writing to the device and passing the outcome
 * to StatusUpdate. readFiscTab and refresh reread the register to fill in the serial number.
 * setCommandsEnabled uses lastAnswerFiscalBits to keep the button for a step that is already done
 * turned off. After a fiscalization attempt, wait pauses for refreshDelay before the page reads
 * the register again.
 */
#include "app/pages/fiscalization_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <thread>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/fiscalization.h"

namespace tessel {

namespace {

// A TAB would split the command's fields: control characters are never taken.
QLineEdit* fieldEdit(const char* name, int maxLength) {
    auto* edit = named(new QLineEdit, name);
    edit->setMaxLength(maxLength);
    // Tab (0x09) and DEL (0x7f) are rejected, while letters, digits, spaces and non-ASCII
    // characters pass.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\x00-\\x1f\\x7f]*")), edit));
    return edit;
}

}  // namespace

// The default wait blocks the window thread with sleep_for for the whole delay.
TFiscalizationPage::TFiscalizationPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      grpbFisc(named(new QGroupBox, "grpbFisc")),
      ledSerial(fieldEdit("ledSerial", static_cast<int>(kSerialNumberLength))),
      ledSAMpin(fieldEdit("ledSAMpin", static_cast<int>(kSamPinLength))),
      bbtnSetSerial(named(new QPushButton(tr("Save serial")), "bbtnSetSerial")),
      bbtnFiscalize(named(new QPushButton(tr("Fiscalization")), "bbtnFiscalize")),
      wait([](std::chrono::milliseconds delay) { std::this_thread::sleep_for(delay); }) {
    // The PIN shows as dots: someone beside the technician need not read it.
    ledSAMpin->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(tr("Serial number:"), ledSerial);
    form->addRow(tr("SAM pin:"), ledSAMpin);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnSetSerial);
    buttons->addWidget(bbtnFiscalize);
    buttons->addStretch();
    auto* box = new QVBoxLayout(grpbFisc);
    box->addLayout(form);
    box->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpbFisc);
    layout->addStretch();

    connect(bbtnSetSerial, &QPushButton::clicked, this, [this] { bbtnSetSerialClick(); });
    connect(bbtnFiscalize, &QPushButton::clicked, this, [this] { bbtnFiscalizeClick(); });
}

// Each button needs Value and also needs its step not to be done yet, according to the fiscal
// bits.
void TFiscalizationPage::setCommandsEnabled(bool Value) {
    const TFiscalBits bits = lastAnswerFiscalBits(shell().dm().fDevice);
    bbtnSetSerial->setEnabled(Value && !bits.serialSet);
    bbtnFiscalize->setEnabled(Value && !bits.fiscalized);
}

void TFiscalizationPage::readFiscTab() {
    try {
        // The operation is scoped inside the try, so it ends before the catch shows any exception.
        TPageOperation operation(shell(), nullptr, false);
        refresh();
    } catch (const std::exception& e) {
        shell().showException("readFiscTab", e.what());
    }
}

// An answer without a serial number leaves the edit's text unchanged. The outcome always goes to
// StatusUpdate.
void TFiscalizationPage::refresh() {
    const TFiscalState state = readFiscalState(shell().dm().fDevice);
    if (state.serial) ledSerial->setText(QString::fromStdString(*state.serial));
    shell().StatusUpdate(state.outcome);
}

void TFiscalizationPage::bbtnSetSerialClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        const std::string serial = ledSerial->text().toStdString();
        // An incomplete serial number only moves focus back to the edit, with no message. The
        // rules that produce a message come next.
        if (!serialNumberComplete(serial)) {
            ledSerial->setFocus();
            return;
        }
        if (const auto refusal = serialNumberRefusal(serial)) {
            showInformation(QString::fromStdString(*refusal));
            ledSerial->setFocus();
            return;
        }
        if (!confirmed(tr("Serial cannot be changed. Are you sure?"),
                       tr("Serial number to write: %1").arg(ledSerial->text())))
            return;
        // If StatusUpdate reports failure, the method stops here, with no "saved" message and no
        // refresh.
        if (!shell().StatusUpdate(setSerialNumber(shell().dm().fDevice, serial))) return;
        showInformation(QString::fromStdString(shell().msg_DataSavedToEcr()));
        refresh();
    } catch (const std::exception& e) {
        shell().showException("bbtnSetSerialClick", e.what());
    }
}

void TFiscalizationPage::bbtnFiscalizeClick() {
    // The operation is created outside the try, so it also spans the wait and the refresh at the
    // end.
    TPageOperation operation(shell(), nullptr, false);
    try {
        const std::string serial = ledSerial->text().toStdString();
        const auto refusal = fiscalizationRefusal(serial, ledSAMpin->text().toStdString());
        // An empty serial number takes precedence over any refusal text, even though the refusal
        // was computed first.
        if (serial.empty()) {
            showInformation(tr("Set serial number first."));
            ledSerial->setFocus();
        } else if (refusal) {
            // The && operators mean fiscalize runs only after a Yes, and the success message
            // appears only when StatusUpdate accepts the outcome.
            showInformation(QString::fromStdString(*refusal));
        } else if (confirmed(tr("Fiscalization. Are you sure?"),
                             tr("Fiscalize with serial number: %1").arg(ledSerial->text())) &&
                   shell().StatusUpdate(
                       fiscalize(shell().dm().fDevice, serial, ledSAMpin->text().toStdString()))) {
            showInformation(tr("Device fiscalized."));
        }
    } catch (const std::exception& e) {
        shell().showException("bbtnFiscalizeClick", e.what());
    }
    // However it went, the page shows what the register holds now.
    wait(refreshDelay);
    // A separate try lets the refresh run even after the steps above threw. Its errors are
    // labelled "readFiscTab".
    try {
        refresh();
    } catch (const std::exception& e) {
        shell().showException("readFiscTab", e.what());
    }
}

// A failed read of the register returns false without asking, so nothing is written.
bool TFiscalizationPage::confirmed(const QString& question, const QString& action) {
    TFiscalDevice& device = shell().dm().fDevice;
    const TFiscalState state = readFiscalState(device);
    if (!shell().StatusUpdate(state.outcome)) return false;
    // The serial number is trimmed: "  AB12 " is shown as "serial number AB12", and a blank one as
    // "no serial number".
    const QString registerSerial = QString::fromStdString(state.serial.value_or("")).trimmed();
    const QString text =
        question + QStringLiteral("\n\n") + action + QStringLiteral("\n") +
        tr("Register: %1, %2, %3")
            .arg(QString::fromStdString(device.dd().i90().shNNNNNN()),
                 registerSerial.isEmpty() ? tr("no serial number")
                                          : tr("serial number %1").arg(registerSerial),
                 state.fiscalized() ? tr("fiscalized") : tr("not fiscalized"));
    // No is the default: an Enter pressed out of habit changes nothing.
    return shell().dm().misc.myQuestion(text.toStdString(), shell().msgAreUsure(),
                                        TMiscDialogTypes::qstn_YesNo_SBtn) == kDialogYes;
}

// Modal information box with an OK button and the caption "Tessel".
void TFiscalizationPage::showInformation(const QString& text) {
    shell().dm().misc.myInformation(text.toStdString(), "Tessel", TMiscDialogTypes::inf_OkBtn);
}

}  // namespace tessel
