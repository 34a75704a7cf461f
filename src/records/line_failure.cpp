/*
 * Turns what went wrong on a serial or TCP line into one translatable sentence for the user. Each
 * function checks its cases in a fixed order and picks a single message. Where no case applies, it
 * falls back to the system's text for the error number. The texts are marked for translation under
 * the Records context and built through messageText. serialNoAnswer and tcpNoAnswer read the
 * TLineFindings gathered by the line probes, while the open and connect failures go by the error
 * number alone.
 */
#include "records/line_failure.h"

#include <cerrno>

#include "link/errno_text.h"
#include "link/port_access.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// Joins the speeds in their stored order, e.g. 9600 and 19200 give "9600, 19200"; an empty list
// gives an empty string.
std::string speedList(const std::vector<std::uint32_t>& speeds) {
    std::string text;
    for (const std::uint32_t speed : speeds) {
        if (!text.empty()) text += ", ";
        text += std::to_string(speed);
    }
    return text;
}

}  // namespace

std::string serialOpenFailure(const std::string& path, int error) {
    // portProblem sorts the error number into a kind of port problem; a kind not handled below
    // gets the system's text for the number.
    switch (portProblem(error)) {
        case TPortProblem::absent:
            return messageText(QT_TRANSLATE_NOOP("Records", "no such device"));
        case TPortProblem::permission: {
            // portGroup names the group that would grant access; when it gives nothing, the text
            // only asks for the right to open the port.
            const std::string group = portGroup(path);
            if (group.empty()) {
                return messageText(QT_TRANSLATE_NOOP(
                    "Records", "permission denied; ask for the right to open it"));
            }
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "permission denied; add yourself to the "
                                                 "group %1 and log in again"),
                               {group});
        }
        case TPortProblem::held: {
            // Likewise, the holding program is named only when portHolder returns a name.
            const std::string holder = portHolder(path);
            if (holder.empty()) {
                return messageText(
                    QT_TRANSLATE_NOOP("Records", "held by another program; close it first"));
            }
            return messageText(
                QT_TRANSLATE_NOOP("Records", "held by the program %1; close it first"), {holder});
        }
        case TPortProblem::notSerial:
            return messageText(QT_TRANSLATE_NOOP("Records", "not a serial port"));
        default:
            return errnoText(error);
    }
}

std::string serialNoAnswer(const TLineFindings& findings, std::size_t speedCount) {
    // Noise outranks refusals, and both outrank silence: findings with noise at 9600 and a NAK at
    // 115200 give only the noise text.
    if (!findings.noiseAt.empty()) {
        return messageText(QT_TRANSLATE_NOOP("Records",
                                             "bytes that are no frame at %1 bit/s: likely the "
                                             "wrong speed or a modem line"),
                           {speedList(findings.noiseAt)});
    }
    if (!findings.refusedAt.empty()) {
        return messageText(QT_TRANSLATE_NOOP("Records",
                                             "the identification was refused (NAK) at %1 bit/s: "
                                             "check the register's protocol type"),
                           {speedList(findings.refusedAt)});
    }
    // With a single speed tried, the speed itself is worth checking; with several, silence at all
    // of them points to the cable or the interface.
    if (speedCount == 1) {
        return messageText(QT_TRANSLATE_NOOP("Records",
                                             "no answer: check the cable, the speed and the "
                                             "register's PC interface (\"Connection:\" on its "
                                             "communication settings)"));
    }
    return messageText(QT_TRANSLATE_NOOP("Records",
                                         "no answer at any speed: check the cable and the "
                                         "register's PC interface (\"Connection:\" on its "
                                         "communication settings)"));
}

std::string tcpConnectFailure(int error) {
    // A refusal means the host was reached but nothing listened on the port, so it gets its own
    // text; timeouts and unreachable hosts or networks share one.
    switch (error) {
        case ECONNREFUSED:
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "nothing listens there: check the address and "
                                                 "the register's LAN port"));
        case ETIMEDOUT:
        case EHOSTUNREACH:
        case ENETUNREACH:
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "cannot be reached: check the address and the "
                                                 "network"));
        default:
            return errnoText(error);
    }
}

std::string tcpNoAnswer(const TLineFindings& findings) {
    // A closed connection wins over any noise or refusal the findings also hold.
    if (findings.closed) {
        return messageText(QT_TRANSLATE_NOOP("Records",
                                             "closed the connection at once: another program may "
                                             "be connected to the register"));
    }
    if (!findings.noiseAt.empty() || !findings.refusedAt.empty()) {
        return messageText(
            QT_TRANSLATE_NOOP("Records", "answers, but not as a register: check the port"));
    }
    return messageText(QT_TRANSLATE_NOOP("Records",
                                         "took the connection but did not answer: check the "
                                         "port and the register's PC interface (\"Connection:\" "
                                         "on its communication settings)"));
}

std::string otherVariantAnswer(TPacketFormat answered) {
    // Any format other than Type 1 gets the Type 2 text.
    if (answered == TPacketFormat::protocol_Type1) {
        return messageText(QT_TRANSLATE_NOOP("Records",
                                             "the register answers in Type 1 frames: set the "
                                             "protocol type to 1 (ProtocolType in settings.ini)"));
    }
    return messageText(QT_TRANSLATE_NOOP("Records",
                                         "the register answers in Type 2 frames: set the "
                                         "protocol type to 2 (ProtocolType in settings.ini)"));
}

}  // namespace tessel
