/*
 * Builds the register from the state file or from factory values and, when a file is named, a
 * StateSaver that the register's change callback notifies. Each enabled link gets its own
 * WireEngine and server, and both are opened before any thread starts, so a start that throws
 * leaves nothing serving. stop triggers the shared StopSignal, joins each thread and destroys the
 * links. The register and the saver remain until the Simulator itself is destroyed.
 */
#include "sim/sim_simulator.h"

#include <filesystem>

#include "sim/sim_pty.h"
#include "sim/sim_state_file.h"
#include "sim/sim_tcp.h"
#include "sim/sim_wire.h"

namespace tessel::sim {

// Each link has its own engine: a retry cache belongs to one host.
struct Simulator::Links {
    std::unique_ptr<WireEngine> tcpEngine;
    std::unique_ptr<TcpServer> tcp;
    std::unique_ptr<WireEngine> ptyEngine;
    std::unique_ptr<PtyServer> pty;
};

Simulator::Simulator(SimulatorOptions options)
    : options_(std::move(options)), faults_(options_.faultRates, options_.seed) {}

Simulator::~Simulator() {
    stop();
}

void Simulator::start() {
    const RegisterConfig config{options_.model, options_.format, options_.journalCapacity};
    const std::string& path = options_.stateFile;
    // An empty path means the simulator runs without a state file.
    const bool found = !path.empty() && std::filesystem::exists(path);
    RegisterState state = found ? loadStateFile(path, options_.model)
                                : SimRegister::factoryState(options_.model, hostLocalNow());
    // A file that was read is left as it is until something changes.
    if (!path.empty() && !found) saveStateFile(path, state);
    register_ = std::make_unique<SimRegister>(config, std::move(state));
    if (!path.empty()) {
        saver_ = std::make_unique<StateSaver>(path, *register_, options_.onSaveError);
        // The callback only notifies the saver, so the file is written by the saver rather than
        // under the register's lock.
        register_->setOnChange([saver = saver_.get()](const RegisterState&) { saver->changed(); });
    }
    WireOptions wire{options_.baud, options_.busyMs, {}};
    if (saver_) {
        // Lets an engine wait, up to limit, until the latest state is on disk.
        wire.awaitStored = [saver = saver_.get()](std::chrono::milliseconds limit) {
            return saver->awaitWritten(limit);
        };
    }
    links_ = std::make_unique<Links>();
    if (options_.tcpPort) {
        links_->tcpEngine = std::make_unique<WireEngine>(*register_, faults_, wire);
        links_->tcp = std::make_unique<TcpServer>(*links_->tcpEngine, stop_, options_.clientIdleMs);
        links_->tcp->listen(options_.tcpHost, *options_.tcpPort);
    }
    if (options_.pty) {
        // A copy, so that only the serial link gets the line-speed check.
        WireOptions ptyWire = wire;
        if (options_.lineSpeed > 0) {
            ptyWire.lineInTune = [links = links_.get(),
                                  speed = static_cast<std::uint32_t>(options_.lineSpeed)] {
                return links->pty->lineSpeed() == speed;
            };
        }
        links_->ptyEngine = std::make_unique<WireEngine>(*register_, faults_, ptyWire);
        links_->pty = std::make_unique<PtyServer>(*links_->ptyEngine, stop_);
        links_->pty->open(options_.ptyLink);
    }
    // The threads reach links_ through this, so stop joins them before it resets links_.
    if (links_->tcp) threads_.emplace_back([this] { links_->tcp->run(); });
    if (links_->pty) threads_.emplace_back([this] { links_->pty->run(); });
}

void Simulator::stop() {
    // A second call finds no threads to join and no links left, so it does nothing more.
    stop_.trigger();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    links_.reset();
}

std::uint16_t Simulator::tcpPort() const {
    // 0 when TCP is disabled or start has not run.
    return links_ && links_->tcp ? links_->tcp->port() : 0;
}

const std::string& Simulator::ptyPath() const {
    // A static empty string, so the returned reference stays valid.
    static const std::string none;
    return links_ && links_->pty ? links_->pty->path() : none;
}

}  // namespace tessel::sim
