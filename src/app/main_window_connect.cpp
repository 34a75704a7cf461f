// Opening and closing the connection, identifying the model, and the
// settings file around it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <stdexcept>

#include "app/dm.h"
#include "app/main_window.h"
#include "app/pages/connect_page.h"
#include "app/pages/page.h"
#include "errors/error_codes.h"
#include "records/connection_diagnosis.h"
#include "records/ecr_model.h"
#include "util/com_ports_usage.h"

namespace tessel {

namespace {

int integerOf(const QString& text, const char* what) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) throw std::invalid_argument("'" + text.toStdString() + "' is not a valid " + what);
    return value;
}

// The port list holds device paths; "COM n" texts (the built-in list, or a
// path typed by hand) give the number from their fifth character on.
ConnectionSpec serialSpec(const QString& portText, const QString& speedText) {
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::serial;
    if (portText.startsWith('/')) {
        spec.path = portText.toStdString();
        spec.portNumber = TComPortsUsage::calculate_FromText(spec.path);
    } else {
        spec.portNumber = integerOf(portText.mid(4), "port number");
    }
    spec.baudRate = integerOf(speedText, "speed");
    return spec;
}

// The port list entries a stored port may have, best first: the device path
// itself; for "COM n" the usual device of COMn, then the long "COM 00n" form.
QStringList storedPortTexts(const std::string& path, int number) {
    if (!path.empty()) return {QString::fromStdString(path)};
    QStringList texts;
    if (number >= 1) texts << QStringLiteral("/dev/ttyS%1").arg(number - 1);
    texts << QStringLiteral("COM %1").arg(number, 3, 10, QLatin1Char('0'));
    return texts;
}

ConnectionSpec tcpSpec(const QString& address, const QString& portText) {
    ConnectionSpec spec;
    spec.kind = ConnectionSpec::Kind::tcp;
    spec.host = address.trimmed().toStdString();
    spec.port = integerOf(portText, "TCP port");
    // The connector holds a 16-bit port; a larger number must not wrap
    // around to some other port.
    if (spec.port < 0 || spec.port > 65535)
        throw std::invalid_argument("'" + portText.toStdString() + "' is not a valid TCP port");
    return spec;
}

}  // namespace

void TfmMainSRB::btnConnectClick() {
    QPushButton* button = connectPage->btnConnect;
    button->setEnabled(false);
    try {
        if (fConnected) {
            destroyFP();
            setStatusPanelText(1, tr("Not connected."));
        } else {
            setStatusPanelText(1, tr(" Connecting ... "));
            // A code left by an earlier command must not pass for this outcome.
            fDm.err_.setLastErrorCode(0);
            setConnecting(true);
            const bool opened = connectFP();
            const bool cancelled = fCancelRequested;
            setConnecting(false);
            if (opened) {
                SetConnected(true);
                showPage(pgClishe);
                jvtvMain_FBH->setCurrentItem(nodeItem(kNodeDateLogo));
                setStatusPanelText(1, tr("Connected."));
            } else {
                destroyFP();
                if (cancelled) fDm.err_.setLastErrorCode(err::kCanceledByUser);
                setStatusPanelText(1, fDm.err_.LastErrorCode() != 0
                                          ? QString::fromStdString(fDm.err_.LastErrorMessage())
                                          : tr("Not connected."));
            }
        }
    } catch (const std::exception& e) {
        setConnecting(false);
        showException("btnConnectClick", e.what());
    }
    button->setEnabled(true);
}

void TfmMainSRB::setConnecting(bool connecting) {
    fConnecting = connecting;
    if (connecting) fCancelRequested = false;
    connectPage->setConnecting(connecting);
    jvtvMain_FBH->setEnabled(!connecting);
    // A box opened from the menu would hold the opening up behind it.
    actAbout->setEnabled(!connecting);
    if (connecting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

bool TfmMainSRB::connectFP() {
    try {
        const ConnectionSpec spec =
            connectPage->chbxTCP->isChecked()
                ? tcpSpec(connectPage->edIPaddr->text(), connectPage->edPort->text())
                : serialSpec(connectPage->cbxCOM->currentText(),
                             connectPage->cbxSPEED->currentText());
        // Sets the identification read after connect and leaves the code in
        // the error container.
        if (fDm.openConnection(spec) != 0) {
            // Given up by the person at the desk: nothing to explain.
            if (fCancelRequested) return false;
            // "Open error", below it "serial:/dev/ttyUSB0: permission denied", and
            // below that what to do about it, from a second look at the line.
            const std::string failure =
                openFailureText(fDm.err_.LastErrorMessage(), fDm.err_.LastErrorDetail(), spec);
            // The port is looked at again only once it is let go; the status
            // bar still names the failure.
            const std::int32_t code = fDm.err_.LastErrorCode();
            fDm.closeConnection();
            fDm.err_.setLastErrorCode(code);
            const std::string reason =
                diagnoseConnection(spec, fDm.fDevice.dd().LowLevel().ProtocolType());
            fDm.misc.show_MyAlert(reason.empty() ? failure : failure + "\n" + reason);
            return false;
        }
        if (!fDm.currentConnector().Active()) return false;
        const bool identified = identifyModel();
        fDm.settings_Save_ToFile();
        return identified;
    } catch (const std::exception& e) {
        fDm.misc.myAlert(e.what(), "Tessel", TMiscDialogTypes::inf_OkBtn);
        return false;
    }
}

void TfmMainSRB::destroyFP() {
    try {
        fDm.closeConnection();
    } catch (const std::exception&) {
        // Closing is best effort; the window is disconnected either way.
    }
    SetConnected(false);
}

bool TfmMainSRB::identifyModel() {
    try {
        const CommandOutcome identification = fDm.identify();
        if (fCancelRequested || !StatusUpdate(identification)) return false;
        ecrModel = connectedEcrModel(fDm.fDevice);
        applyModel(ecrModel);
        return true;
    } catch (const std::exception& e) {
        showException("connectFPcmd90", e.what());
        return false;
    }
}

void TfmMainSRB::applyModel(EcrModel model) {
    fNodePage[kNodeItems] = pgItems;
    fNodePage[kNodeKeys] = pgKeys;
    fNodePage[kNodeClients] = pgClients;
    const TEcrModelLook& look = ecrModelLook(model);
    if (!look.caption.empty())
        setWindowTitle(
            QString::fromLatin1(look.caption.data(), static_cast<qsizetype>(look.caption.size())));
    if (look.withoutTables) {
        for (int node : {kNodeItems, kNodeKeys, kNodeClients}) fNodePage[node] = pgNone;
    }
    for (TPage* each : fPages) each->modelChanged(model, look);
}

void TfmMainSRB::showLoadedSettings() {
    // Without a settings file the page keeps what it shows.
    if (!fDm.settings_Load_FromFile()) return;
    const TRS232Connector& serial = fDm.fDevice.RS232();
    QComboBox* ports = connectPage->cbxCOM;
    int index = -1;
    for (const QString& wanted : storedPortTexts(serial.portName(), serial.port())) {
        if ((index = ports->findText(wanted)) >= 0) break;
    }
    // A port that is gone is no reason to show none: take the first one.
    ports->setCurrentIndex(index >= 0 || ports->count() == 0 ? index : 0);
    connectPage->cbxSPEED->setCurrentIndex(
        connectPage->cbxSPEED->findText(QString::number(serial.baudRate())));
    connectPage->edIPaddr->setText(QString::fromStdString(fDm.fDevice.TCPIP().Address()));
    connectPage->edPort->setText(QString::number(fDm.fDevice.TCPIP().port()));
    if (!fDm.unusableSettingsKeys.empty()) {
        QStringList keys;
        for (const std::string& key : fDm.unusableSettingsKeys) keys << QString::fromStdString(key);
        setStatusPanelText(1, QStringLiteral("settings.ini: could not read %1; the default is used")
                                  .arg(keys.join(QStringLiteral(", "))));
    }
}

}  // namespace tessel
