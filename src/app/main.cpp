// tessel-config: the configuration tool for the TK-81R register family.
#include <QApplication>
#include <QCommandLineParser>
#include <iostream>
#include <memory>

#include "app/app_startup.h"
#include "app/dm.h"
#include "app/main_window.h"
#include "app/pages/connect_page.h"
#include "app/qt_dialogs.h"
#include "app/screenshot_tour.h"
#include "app/scripted_dialogs.h"
#include "app/ui_language.h"
#include "sim/sim_simulator.h"
#include "util/version.h"

namespace {

// A register on a free loopback port, so a new user sees one working at once.
std::unique_ptr<tessel::sim::Simulator> startSimulator() {
    // Port 0 asks for any free port; the real port is read back later through tcpPort().
    tessel::sim::SimulatorOptions options;
    options.tcpPort = 0;
    auto simulator = std::make_unique<tessel::sim::Simulator>(options);
    // start may throw, and the caller turns that into exit code 1.
    simulator->start();
    return simulator;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tessel::prepareApplication(app);
    // The language is installed before the parser is built, so the description and option texts
    // below come out translated.
    tessel::installLanguage(tessel::startupLanguage());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Tessel SRB configuration tool"));
    parser.addHelpOption();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tessel::versionText()));
    parser.addVersionOption();
    const QCommandLineOption simulatorOption(
        QStringLiteral("simulator"),
        QCoreApplication::translate("main",
                                    "Start a simulated register on a free loopback port and "
                                    "point the TCP/IP connection at it."));
    const QCommandLineOption screenshotsOption(
        QStringLiteral("screenshots"),
        QCoreApplication::translate("main",
                                    "Connect, save a PNG of every page into <folder> and quit."),
        QStringLiteral("folder"));
    parser.addOption(simulatorOption);
    parser.addOption(screenshotsOption);
    // process handles --help and --version itself and exits, so the lines after it only run for a
    // normal start.
    parser.process(app);

    // Declared before dm and window, so the simulator is destroyed after them and outlives the
    // connection pointed at it.
    std::unique_ptr<tessel::sim::Simulator> simulator;
    if (parser.isSet(simulatorOption)) {
        try {
            simulator = startSimulator();
        } catch (const std::exception& e) {
            std::cerr << "tessel-config: the simulator did not start: " << e.what() << '\n';
            return 1;
        }
    }

    // An unattended run must never stop at a message box.
    const bool unattended = parser.isSet(screenshotsOption);
    tessel::TQtDialogs realDialogs;
    tessel::TScriptedDialogs scriptedDialogs;
    // Both dialog objects are built, but only the chosen one is handed to the data module and the
    // window.
    tessel::TAppDialogs& dialogs =
        unattended ? static_cast<tessel::TAppDialogs&>(scriptedDialogs) : realDialogs;

    tessel::Tdm dm;
    dm.misc.setDialogPresenter(&dialogs);
    tessel::TfmMainSRB window(dm, dialogs);
    window.show();
    // The connect page is pointed at the simulator's actual port, which is known only after start.
    if (simulator) window.connectPage->useTcp(QStringLiteral("127.0.0.1"), simulator->tcpPort());

    if (unattended) {
        // The screenshot tour replaces the event loop; exit code 1 reports a failed tour.
        return tessel::runScreenshotTour(window, parser.value(screenshotsOption)) ? 0 : 1;
    }
    return QApplication::exec();
}
