/*
 * Holds what the connectors share: a sniffer they own by default, the check that the error
 * container and utility component are assigned, and helpers that store a code, raise it, log it
 * and record moved bytes as hex. code, setCode and raiseOnFailure dereference the error container
 * without a check, so callers run them only after check_Components has answered 0.
 */
#include "link/transport_base.h"

#include "errors/err_container.h"
#include "errors/error_codes.h"
#include "errors/error_exception.h"
#include "util/fd_misc.h"

namespace tessel {

// fOwnSniffer is declared before fSniffer, so it exists when fSniffer takes its address.
TTransportBase::TTransportBase()
    : fOwnSniffer(std::make_unique<TSniffer>()), fSniffer(fOwnSniffer.get()) {}

TTransportBase::~TTransportBase() = default;

// With no container the code can only be returned; the alert is shown only if the utility
// component is there.
std::int32_t TTransportBase::check_Components() const {
    if (fErrContainer == nullptr) {
        if (fMisc != nullptr) {
            fMisc->show_MyAlert(
                "Error container component not assigned. Please assign this component!");
        }
        return err::kErrContainerNotAssigned;
    }
    if (fMisc == nullptr) {
        // Nothing to show the message with; the code carries it.
        fErrContainer->setLastErrorCode(err::kMiscNotAssigned);
        return err::kMiscNotAssigned;
    }
    return 0;
}

std::int32_t TTransportBase::code() const {
    return fErrContainer->LastErrorCode();
}

void TTransportBase::setCode(std::int32_t value) const {
    fErrContainer->setLastErrorCode(value);
}

void TTransportBase::setCode(std::int32_t value, const std::string& detail) const {
    fErrContainer->setLastError(value, detail);
}

void TTransportBase::identifyAfterConnect(const std::string& target) const {
    if (fAfterConnect()) {
        setCode(0);
        return;
    }
    // The identification's own message is read before the code is replaced, so the detail keeps
    // why it failed.
    const std::string why = fErrContainer->LastErrorMessage();
    setCode(err::kOpenError, target + ": no identification (" + why + ")");
}

void TTransportBase::raiseOnFailure() const {
    if (fErrContainer->RaiseMode() && code() != 0) {
        throw ETesselError(code(), fErrContainer->LastErrorMessage());
    }
}

void TTransportBase::logFailure(const std::string& text) const {
    if (fSniffer != nullptr && fSniffer->saveToFile_isOn()) fSniffer->logThis(text, true);
}

void TTransportBase::logLastErrorMessage() const {
    logFailure(fErrContainer->LastErrorMessage());
}

void TTransportBase::recordBytes(TDataDirection direction, const std::uint8_t* bytes,
                                 std::size_t count) const {
    if (fMisc == nullptr || fSniffer == nullptr || !fSniffer->Active()) return;
    std::string& hex = direction == TDataDirection::toDevice
                           ? fSniffer->values.cHEX.toDeviceValue
                           : fSniffer->values.cHEX.fromDeviceValue;
    for (std::size_t i = 0; i < count; ++i) TFDMisc::putByteToHEX(bytes[i], hex);
}

}  // namespace tessel
