/*
 * Pumps pending window events so a Stop click can register, then returns the request and clears
 * it.
 */
#include "app/pages/stop_token.h"

#include <QCoreApplication>

namespace tessel {

bool TStopToken::poll() {
    QCoreApplication::processEvents();
    const bool requested = fRequested;
    fRequested = false;
    return requested;
}

}  // namespace tessel
