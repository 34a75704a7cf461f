/*
 * Pairs the app fixture with a started in-process simulator, and points the window's connection
 * page at it.
 */
#include "support/sim_fixture.h"

#include <QPushButton>

#include "app/pages/connect_page.h"

namespace tessel::testing {

namespace {

std::unique_ptr<sim::Simulator> startedSimulator(const std::string& model) {
    sim::SimulatorOptions options;
    options.model = model;
    // Port 0 lets the system pick a free port, which tcpPort() is then asked for.
    options.tcpPort = 0;
    auto simulator = std::make_unique<sim::Simulator>(options);
    simulator->start();
    return simulator;
}

}  // namespace

TSimAppFixture::TSimAppFixture(const std::string& model, const std::vector<TPageRow>& pages)
    : TAppFixture(pages), simulator(startedSimulator(model)) {}

TSimAppFixture::~TSimAppFixture() {
    // The window is destroyed while the simulator is still running.
    window.reset();
    simulator->stop();
}

void TSimAppFixture::pointAtSimulator() {
    window->connectPage->useTcp(QStringLiteral("127.0.0.1"), simulator->tcpPort());
}

void TSimAppFixture::connect() {
    pointAtSimulator();
    window->connectPage->btnConnect->click();
}

}  // namespace tessel::testing
