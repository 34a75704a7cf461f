// The shell operations the pages call, and the calls the window passes on
// to its pages.
#include <QLabel>
#include <QTreeWidget>

#include "app/dm.h"
#include "app/exception_report.h"
#include "app/main_window.h"
#include "app/pages/page.h"
#include "errors/error_codes.h"

namespace tessel {

// at() throws std::out_of_range for any panel other than 0 or 1.
void TfmMainSRB::setStatusPanelText(int panel, const QString& text) {
    sbMessages.at(panel)->setText(text);
}

void TfmMainSRB::showException(std::string_view label, std::string_view message) {
    fDm.misc.show_MyAlert(exceptionReport(label, message));
}

// F5 and a page change both end here; the flag does not change what is read.
void TfmMainSRB::data_Refresh(bool) {
    const int index = currentPage();
    if (index >= 0) fPages[index]->readData();
}

void TfmMainSRB::SetConnected(bool Value) {
    try {
        // Set before the pages are told, so a page that asks Connected() sees the new state.
        fConnected = Value;
        for (TPage* each : fPages) each->connectionChanged(Value);
        // The tree is enabled even when setConnecting turned it off.
        jvtvMain_FBH->setEnabled(true);
        jvtvMain_FBH->setFocus();
    } catch (const std::exception& e) {
        showException("SetConnected", e.what());
    }
}

void TfmMainSRB::OpraviControlite(bool Value) {
    // Value false means an operation is starting: busy() is then true and a close is deferred.
    fOperationRunning = !Value;
    const int index = currentPage();
    if (index >= 0) fPages[index]->setCommandsEnabled(Value);
    // Paints at once, since the operation may keep the event loop from running.
    repaint();
}

void TfmMainSRB::setNavigationEnabled(bool enabled) {
    jvtvMain_FBH->setEnabled(enabled);
}

bool TfmMainSRB::StatusUpdate() {
    CommandOutcome outcome;
    // The detail stays empty, so connectionLost adds nothing after its text.
    outcome.code = fDm.err_.LastErrorCode();
    outcome.message = fDm.err_.LastErrorMessage();
    return StatusUpdate(outcome);
}

bool TfmMainSRB::StatusUpdate(const CommandOutcome& outcome) {
    // The message panel is cleared before every outcome, a success included.
    setStatusPanelText(1, QString());
    if (outcome.code == 0) return true;
    // These codes report failure without any message or link check.
    if (isSilentNotFound(outcome.code)) return false;
    try {
        if (ShowErr)
            fDm.misc.show_MyAlert(outcome.message);
        else
            setStatusPanelText(1, QString::fromStdString(outcome.message));
    } catch (const std::exception&) {
    }
    // Checked only while connected, so a failed opening is not treated as a lost link.
    if (fConnected && linkLost(outcome)) connectionLost(outcome);
    return false;
}

bool TfmMainSRB::linkLost(const CommandOutcome& outcome) {
    // A read that found the line hung up, or a transport that found itself
    // closed before it could send.
    return outcome.code == err::kConnectionLost || !fDm.currentConnector().Active();
}

void TfmMainSRB::connectionLost(const CommandOutcome& outcome) {
    destroyFP();
    QString text = tr("Connection lost.");
    if (!outcome.detail.empty()) text += QLatin1Char(' ') + QString::fromStdString(outcome.detail);
    setStatusPanelText(1, text);
}

}  // namespace tessel
