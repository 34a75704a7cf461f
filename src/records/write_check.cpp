/*
 * Helpers for a write whose answer was lost: deciding that it was lost, reopening the link before
 * a read-back, and wording what the read-back found.
 */
#include "records/write_check.h"

#include "device/fiscal_device.h"
#include "errors/error_exception.h"
#include "util/message_text.h"

namespace tessel {

bool answerLost(const CommandOutcome& outcome) {
    // Lost means no answer came, yet it is neither an unreadable answer nor a text refused before
    // sending, which never left the tool.
    return !outcome.answered() && !outcome.unreadable && !isRefusedBeforeSending(outcome);
}

bool reopenedLink(TFiscalDevice& device) {
    // The link used is the one the device's communication type selects; any type other than TCP/IP
    // uses RS-232.
    TConnector& link = device.CommunicationType() == TCommunicationType::ct_TCPIP
                           ? static_cast<TConnector&>(device.TCPIP())
                           : static_cast<TConnector&>(device.RS232());
    // A link that is already open is left as it is.
    if (link.Active()) return true;
    try {
        // Success needs openConnection to return 0 and the link to be active afterwards.
        return link.openConnection() == 0 && link.Active();
    } catch (const ETesselError&) {
        return false;  // raised in RaiseMode
    }
}

std::string writeCheckText(const std::string& message, TWriteCheck check,
                           const std::string& record) {
    switch (check) {
        case TWriteCheck::none:
            break;
        case TWriteCheck::written:
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "%1; the answer was lost, but read back, the "
                                                 "register holds %2 as it was sent"),
                               {message, record});
        case TWriteCheck::notWritten:
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "%1; the answer was lost, and read back, the "
                                                 "register does not hold %2 as it was sent"),
                               {message, record});
        case TWriteCheck::inDoubt:
            return messageText(
                QT_TRANSLATE_NOOP("Records",
                                  "%1; the answer was lost and %2 could not be "
                                  "read back: it is in doubt whether it was written"),
                {message, record});
    }
    // TWriteCheck::none, and any value outside the enum, returns the message unchanged.
    return message;
}

}  // namespace tessel
