#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cli/context.h"
#include "records/device_module.h"

namespace tessel::cli {

// The device components and their connection: a run's own, or the one the
// lines of a batch share.
class SharedConnection {
public:
    DeviceModule module;
    std::string connectionText;
    // The connection is open and the register identified.
    bool ready = false;
};

// The device components of one run, connected the way the application
// connects. Failures are reported on the context's streams.
class Session {
public:
    explicit Session(Context& context);

    // Chooses the connection, opens it with --repeat-count, --timeout,
    // --byte-timeout and --trace applied, and runs the identification
    // command; in a batch, a connection an earlier line opened is used as it
    // is. On failure the error is already reported and the result is the
    // exit status; on success ExitStatus::success. In a batch's check it
    // opens nothing and answers a failure, so the run ends there.
    ExitStatus connect();

    TFiscalDevice& device() { return fConnection.module.fDevice; }
    std::int32_t lastErrorCode() const { return fConnection.module.err_.LastErrorCode(); }
    const std::string& lastErrorMessage() const {
        return fConnection.module.err_.LastErrorMessage();
    }
    const std::string& lastErrorDetail() const { return fConnection.module.err_.LastErrorDetail(); }
    const std::string& connectionText() const { return fConnection.connectionText; }

    // Writes the error container's failure: with --json as a failure object
    // to stdout, otherwise as "error CODE: MESSAGE[: DETAIL]" to stderr; a
    // failed opening of `target` names the connection and the reason on a
    // second line instead ("error -3: Open error" / "serial:/dev/x: ...").
    void reportFailure(const ConnectionSpec* target = nullptr);

private:
    void applyRunOptions();
    void traceFrames();

    Context& fContext;
    std::unique_ptr<SharedConnection> fOwn;
    SharedConnection& fConnection;
};

}  // namespace tessel::cli
