#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

#include "app/pages/stop_token.h"
#include "records/command_outcome.h"

namespace tessel {

class Tdm;
class TAppDialogs;

// What a page may ask of the main window, and nothing more: the device
// components, the dialogs, the status check after a command, exception
// reports, the status bar, the enabling around an operation, the tree and
// the stop token of the running operation.
class TShell {
public:
    virtual Tdm& dm() = 0;
    virtual TAppDialogs& dialogs() = 0;
    virtual bool Connected() const = 0;

    // After every command: true when it succeeded; otherwise the error is
    // shown (a box, or status panel 1 while ShowErr is off) unless it is a
    // silent "not found".
    virtual bool StatusUpdate(const CommandOutcome& outcome) = 0;
    // "Exception in method "LABEL":MESSAGE" in an alert box.
    virtual void showException(std::string_view label, std::string_view message) = 0;
    // StatusUpdate, except that an answer the engine could not read is shown
    // as the exception the register tool raised there, under the operation's
    // label: "Exception in method "readParamsTab":'x' is not a valid integer value".
    bool reportOutcome(std::string_view label, const CommandOutcome& outcome) {
        if (!outcome.unreadable) return StatusUpdate(outcome);
        showException(label, outcome.message);
        return false;
    }
    virtual void setStatusPanelText(int panel, const QString& text) = 0;

    // The showing page's commands off (false) or on (true) around an operation.
    virtual void OpraviControlite(bool Value) = 0;
    // The navigation tree; off while a transfer must not be left.
    virtual void setNavigationEnabled(bool enabled) = 0;
    // Raised by a page's Stop control, polled by the running operation.
    virtual TStopToken& stopToken() = 0;

    // Device errors go to the status bar instead of a box while false.
    bool ShowErr = true;
    // The messages every page shows, in the language now in force.
    static std::string msg_DataSavedToEcr() {
        return QCoreApplication::translate("tessel::TShell", "The data was saved in the device.")
            .toStdString();
    }
    static std::string msgAreUsure() {
        return QCoreApplication::translate("tessel::TShell", "Are you sure?").toStdString();
    }

protected:
    ~TShell() = default;
};

// Errors shown in the status bar for the guard's life, then as before.
class TShowErrOff {
public:
    explicit TShowErrOff(TShell& shell) : fShell(shell), fWas(shell.ShowErr) {
        shell.ShowErr = false;
    }
    ~TShowErrOff() { fShell.ShowErr = fWas; }
    TShowErrOff(const TShowErrOff&) = delete;
    TShowErrOff& operator=(const TShowErrOff&) = delete;

private:
    TShell& fShell;
    bool fWas;
};

}  // namespace tessel
