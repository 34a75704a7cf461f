/*
 * Builds the communication settings page: combo boxes, check boxes and line edits bound by
 * parameter name into fControls, plus a two-column SSID and password table. Read fills the bound
 * controls through fControls.read, then reapplies the LAN DHCP state and rebuilds the table from
 * the returned values. Save gathers the bound values and the table cells in pageValues and plans
 * the save. It asks for confirmation when the plan changes the link in use, then runs the save.
 * The group builders bind their controls as they lay them out, so they run in the constructor
 * before any read or save.
 */
#include "app/pages/communication_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

#include "app/dm.h"
#include "app/pages/line_edit_delegate.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/param_link.h"
#include "records/param_save_plan.h"

namespace tessel {

namespace {

constexpr int kAddressLength = 15;
constexpr int kMacLength = 12;
constexpr int kPinLength = 16;
constexpr int kSsidLength = 32;
constexpr int kPasswordLength = 64;

// A maxLength of zero, the default, leaves the edit without a length limit.
QLineEdit* edit(const char* name, int maxLength = 0) {
    auto* e = named(new QLineEdit, name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

}  // namespace

TCommunicationPage::TCommunicationPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      cbxInterfaceType(named(new QComboBox, "cbxInterfaceType")),
      cbxFPspeed(named(new QComboBox, "cbxFPspeed")),
      cbxPCcomPort(named(new QComboBox, "cbxPCcomPort")),
      cbxPCportSpeed(named(new QComboBox, "cbxPCportSpeed")),
      cbxDevType1(named(new QComboBox, "cbxDevType1")),
      cbxDevSpeed1(named(new QComboBox, "cbxDevSpeed1")),
      cbxDevProtocol1(named(new QComboBox, "cbxDevProtocol1")),
      cbxDevType2(named(new QComboBox, "cbxDevType2")),
      cbxDevSpeed2(named(new QComboBox, "cbxDevSpeed2")),
      cbxDevProtocol2(named(new QComboBox, "cbxDevProtocol2")),
      chbxDHCP(named(new QCheckBox(tr("DHCP")), "chbxDHCP")),
      edIP(edit("edIP", kAddressLength)),
      edMask(edit("edMask", kAddressLength)),
      edGateway(edit("edGateway", kAddressLength)),
      edDNS1(edit("edDNS1", kAddressLength)),
      edDNS2(edit("edDNS2", kAddressLength)),
      edLANport(edit("edLANport", kAddressLength)),
      ledMAC(edit("ledMAC", kMacLength)),
      chbxBlueToothON(named(new QCheckBox(tr("Enabled")), "chbxBlueToothON")),
      chbxBT_Discoverable(named(new QCheckBox(tr("Discoverability")), "chbxBT_Discoverable")),
      cbxBT_Pairing(named(new QComboBox, "cbxBT_Pairing")),
      ledBT_PinCode(edit("ledBT_PinCode", kPinLength)),
      ledBT_Firmware(edit("ledBT_Firmware")),
      ledBT_Address(edit("ledBT_Address")),
      edAPN1(edit("edAPN1")),
      edAPN1user(edit("edAPN1user")),
      edAPN1pass(edit("edAPN1pass")),
      edAPN2(edit("edAPN2")),
      edAPN2user(edit("edAPN2user")),
      edAPN2pass(edit("edAPN2pass")),
      chbxWLAN_DHCP(named(new QCheckBox(tr("DHCP")), "chbxWLAN_DHCP")),
      edWIP(edit("edWIP", kAddressLength)),
      edWMask(edit("edWMask", kAddressLength)),
      edWGateway(edit("edWGateway", kAddressLength)),
      edWDNS1(edit("edWDNS1", kAddressLength)),
      edWDNS2(edit("edWDNS2", kAddressLength)),
      edWLANMAC(edit("edWLANMAC")),
      dbgSSID(named(new QTableWidget(0, 2), "dbgSSID")),
      btnReadCommunication(named(new QPushButton(tr("Read")), "btnReadCommunication")),
      btnSaveCommunication(named(new QPushButton(tr("Save")), "btnSaveCommunication")) {
    // The PIN edit starts with a default text that a read can replace; the firmware and address
    // edits only display values.
    ledBT_PinCode->setText(QStringLiteral("1234"));
    ledBT_Firmware->setReadOnly(true);
    ledBT_Address->setReadOnly(true);

    auto* content = new QWidget;
    auto* groups = new QGridLayout(content);
    // The PC group and both device ports fill the first row, and LAN, Bluetooth and APN the
    // second. Wi-Fi spans all three columns of the third.
    groups->addWidget(pcGroup(), 0, 0);
    groups->addWidget(devicePortGroup(0), 0, 1);
    groups->addWidget(devicePortGroup(1), 0, 2);
    groups->addWidget(lanGroup(), 1, 0);
    groups->addWidget(bluetoothGroup(), 1, 1);
    groups->addWidget(apnGroup(), 1, 2);
    groups->addWidget(wifiGroup(), 2, 0, 1, 3);
    layOutParamPage(this, content, btnReadCommunication, btnSaveCommunication);

    // Toggling DHCP greys out the five LAN address edits; the port and MAC edits stay editable.
    connect(chbxDHCP, &QCheckBox::toggled, this, [this] { applyDhcp(); });
    connect(btnReadCommunication, &QPushButton::clicked, this, [this] { readCommunications(); });
    connect(btnSaveCommunication, &QPushButton::clicked, this,
            [this] { btnSaveCommunicationClick(); });
}

QWidget* TCommunicationPage::pcGroup() {
    // Each bind ties a parameter name to a control; fControls later reads and saves by these
    // names.
    fControls.bind("MainInterfaceType", cbxInterfaceType);
    fControls.bind("FpComBaudRate", cbxFPspeed);
    fControls.bind("FpComPort", cbxPCcomPort);
    fControls.bind("FpComBaudRate", cbxPCportSpeed);
    cbxInterfaceType->setCurrentIndex(0);
    cbxPCcomPort->setCurrentIndex(0);
    // Both lists show the register's one PC speed: a change of either is
    // a change of both, so the page saves what it shows.
    for (QComboBox* speed : {cbxFPspeed, cbxPCportSpeed}) {
        speed->setCurrentText(QStringLiteral("9600"));
        QComboBox* other = speed == cbxFPspeed ? cbxPCportSpeed : cbxFPspeed;
        // Each list forwards its index to the other. Choosing index 3 in cbxFPspeed sets
        // cbxPCportSpeed to 3, whose signal sets cbxFPspeed to 3 again. QComboBox emits nothing
        // for an unchanged index, so the exchange stops there.
        connect(speed, &QComboBox::currentIndexChanged, other, &QComboBox::setCurrentIndex);
    }
    auto* box = named(new QGroupBox(tr("PC")), "gbPC");
    auto* form = new QFormLayout(box);
    form->addRow(tr("Connection:"), cbxInterfaceType);
    form->addRow(tr("Speed (RS232):"), cbxFPspeed);
    form->addRow(tr("PC port:"), cbxPCcomPort);
    form->addRow(tr("Port speed:"), cbxPCportSpeed);
    return box;
}

QWidget* TCommunicationPage::devicePortGroup(int port) {
    QComboBox* type = port == 0 ? cbxDevType1 : cbxDevType2;
    QComboBox* speed = port == 0 ? cbxDevSpeed1 : cbxDevSpeed2;
    QComboBox* protocol = port == 0 ? cbxDevProtocol1 : cbxDevProtocol2;
    // The port number becomes a bracket suffix: port 1 binds ComPortDevice[1], ComPortBaudRate[1]
    // and ComPortProtocol[1] to the second COM group.
    const std::string index = "[" + std::to_string(port) + "]";
    fControls.bind("ComPortDevice" + index, type);
    fControls.bind("ComPortBaudRate" + index, speed);
    fControls.bind("ComPortProtocol" + index, protocol);
    type->setCurrentIndex(0);
    speed->setCurrentText(QStringLiteral("9600"));
    protocol->setCurrentIndex(0);
    auto* box = new QGroupBox(port == 0 ? tr("Device COM 1") : tr("Device COM 2"));
    auto* form = new QFormLayout(box);
    form->addRow(tr("Device type:"), type);
    form->addRow(tr("Speed:"), speed);
    form->addRow(tr("Protocol:"), protocol);
    return box;
}

QWidget* TCommunicationPage::lanGroup() {
    fControls.bind("DHCPenable", chbxDHCP);
    fControls.bind("LAN_IP", edIP);
    fControls.bind("LAN_NetMask", edMask);
    fControls.bind("LAN_Gateway", edGateway);
    fControls.bind("LAN_PriDNS", edDNS1);
    fControls.bind("LAN_SecDNS", edDNS2);
    fControls.bind("LANport_fpCommands", edLANport);
    fControls.bind("LanMAC", ledMAC);
    auto* box = new QGroupBox(tr("LAN"));
    auto* form = new QFormLayout(box);
    form->addRow(chbxDHCP);
    form->addRow(tr("IP:"), edIP);
    form->addRow(tr("Mask:"), edMask);
    form->addRow(tr("Gateway:"), edGateway);
    form->addRow(tr("DNS 1:"), edDNS1);
    form->addRow(tr("DNS 2:"), edDNS2);
    form->addRow(tr("Port:"), edLANport);
    form->addRow(tr("LAN MAC:"), ledMAC);
    return box;
}

QWidget* TCommunicationPage::bluetoothGroup() {
    fControls.bind("BthEnable", chbxBlueToothON);
    fControls.bind("BthDiscoverability", chbxBT_Discoverable);
    fControls.bind("BthPairing", cbxBT_Pairing);
    fControls.bind("BthPinCode", ledBT_PinCode);
    fControls.bind("BthVersion", ledBT_Firmware);
    fControls.bind("BthAddress", ledBT_Address);
    cbxBT_Pairing->setCurrentIndex(0);
    auto* box = new QGroupBox(tr("Bluetooth"));
    auto* form = new QFormLayout(box);
    form->addRow(chbxBlueToothON);
    form->addRow(chbxBT_Discoverable);
    form->addRow(tr("Paring:"), cbxBT_Pairing);
    form->addRow(tr("PIN:"), ledBT_PinCode);
    form->addRow(tr("Firmware ver.:"), ledBT_Firmware);
    form->addRow(tr("Address:"), ledBT_Address);
    return box;
}

QWidget* TCommunicationPage::apnGroup() {
    fControls.bind("APN[0]", edAPN1);
    fControls.bind("APN_User[0]", edAPN1user);
    fControls.bind("APN_Pass[0]", edAPN1pass);
    fControls.bind("APN[1]", edAPN2);
    fControls.bind("APN_User[1]", edAPN2user);
    fControls.bind("APN_Pass[1]", edAPN2pass);
    auto* box = new QGroupBox(tr("Access point names (service mode)"));
    auto* form = new QFormLayout(box);
    form->addRow(tr("APN 1:"), edAPN1);
    form->addRow(tr("APN 1 user:"), edAPN1user);
    form->addRow(tr("APN 1 pass:"), edAPN1pass);
    form->addRow(tr("APN 2:"), edAPN2);
    form->addRow(tr("APN 2 user:"), edAPN2user);
    form->addRow(tr("APN 2 pass:"), edAPN2pass);
    return box;
}

QWidget* TCommunicationPage::wifiGroup() {
    fControls.bind("WLAN_DHCPenable", chbxWLAN_DHCP);
    fControls.bind("WLAN_IP", edWIP);
    fControls.bind("WLAN_NetMask", edWMask);
    fControls.bind("WLAN_Gateway", edWGateway);
    fControls.bind("WLAN_PriDNS", edWDNS1);
    fControls.bind("WLAN_SecDNS", edWDNS2);
    fControls.bind("WLan_MAC", edWLANMAC);
    dbgSSID->setHorizontalHeaderLabels({tr("SSID"), tr("Password")});
    dbgSSID->horizontalHeader()->setStretchLastSection(true);
    // SSID and password cells take no more than the register keeps.
    dbgSSID->setItemDelegate(new TLineEditDelegate(
        [](QLineEdit& line, const QModelIndex& index) {
            line.setMaxLength(index.column() == 0 ? kSsidLength : kPasswordLength);
        },
        dbgSSID));
    // The filter sees the table's key presses before the table does; see eventFilter.
    dbgSSID->installEventFilter(this);
    auto* box = new QGroupBox(tr("WiFi"));
    // The form has no parent widget; it goes beside the table in the box's horizontal layout.
    auto* form = new QFormLayout;
    form->addRow(chbxWLAN_DHCP);
    form->addRow(tr("IP:"), edWIP);
    form->addRow(tr("Mask:"), edWMask);
    form->addRow(tr("Gateway:"), edWGateway);
    form->addRow(tr("DNS 1:"), edWDNS1);
    form->addRow(tr("DNS 2:"), edWDNS2);
    form->addRow(tr("MAC:"), edWLANMAC);
    auto* layout = new QHBoxLayout(box);
    layout->addLayout(form);
    layout->addWidget(dbgSSID);
    return box;
}

bool TCommunicationPage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the SSID table are handled here; everything else goes to the base
    // filter.
    if (watched == dbgSSID && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Insert or Plus appends a row and is consumed, so the table never receives the key.
        if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Plus) {
            appendNetwork();
            return true;
        }
        // Enter opens the cell's editor, as Alt+Down does in the grid.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            dbgSSID->currentIndex().isValid()) {
            dbgSSID->edit(dbgSSID->currentIndex());
            return true;
        }
    }
    return TPage::eventFilter(watched, event);
}

void TCommunicationPage::appendNetwork() {
    // At most kWifiRows networks: at the limit, appending does nothing.
    if (dbgSSID->rowCount() >= kWifiRows) return;
    const int row = dbgSSID->rowCount();
    dbgSSID->insertRow(row);
    // Both cells get items straight away so that showNetworks can set their text.
    dbgSSID->setItem(row, 0, new QTableWidgetItem);
    dbgSSID->setItem(row, 1, new QTableWidgetItem);
    dbgSSID->setCurrentCell(row, 0);
}

// Only Read and Save follow the command state; the fields stay editable.
void TCommunicationPage::setCommandsEnabled(bool Value) {
    btnReadCommunication->setEnabled(Value);
    btnSaveCommunication->setEnabled(Value);
}

void TCommunicationPage::applyDhcp() {
    // DHCP checked disables the addresses; unchecked enables them.
    for (QLineEdit* address : {edIP, edMask, edGateway, edDNS1, edDNS2})
        address->setEnabled(!chbxDHCP->isChecked());
}

void TCommunicationPage::showNetworks(const TParamValues& values) {
    // The table is emptied first so rows from an earlier read do not remain.
    dbgSSID->setRowCount(0);
    // Row n takes its texts from wifiSsidId(n) and wifiPasswordId(n). values.at throws if an ID is
    // absent, and readCommunications catches that as an exception.
    const int rows = wifiRowCount(values);
    for (int row = 0; row < rows; ++row) {
        appendNetwork();
        dbgSSID->item(row, 0)->setText(QString::fromStdString(values.at(wifiSsidId(row)).text));
        dbgSSID->item(row, 1)->setText(QString::fromStdString(values.at(wifiPasswordId(row)).text));
    }
    if (rows > 0) dbgSSID->setCurrentCell(0, 0);
}

void TCommunicationPage::readCommunications() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        TParamValues values;
        const TParamRun run =
            fControls.read(shell().dm().fDevice, commsReadSteps(), values, operation);
        // DHCP and the table are refreshed even when run.failed is set, before the failure is
        // reported.
        applyDhcp();
        showNetworks(values);
        if (run.failed) shell().reportOutcome("readCommunications", run.outcome);
    } catch (const std::exception& e) {
        shell().showException("readCommunications", e.what());
    }
}

TParamValues TCommunicationPage::pageValues() {
    // Table rows overwrite or add the Wi-Fi entries in the bound values; a cell without an item is
    // sent as an empty string.
    TParamValues values = fControls.values();
    for (int row = 0; row < dbgSSID->rowCount(); ++row) {
        const auto cell = [&](int column) {
            const QTableWidgetItem* item = dbgSSID->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        values[wifiSsidId(row)].text = cell(0);
        values[wifiPasswordId(row)].text = cell(1);
    }
    return values;
}

void TCommunicationPage::information(const QString& text) {
    shell().dm().misc.show_MyInfo(text.toStdString());
}

void TCommunicationPage::btnSaveCommunicationClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        // An empty Wi-Fi address is shown as the blank it is sent as.
        for (QLineEdit* address : {edWIP, edWMask, edWGateway, edWDNS1, edWDNS2})
            if (address->text().isEmpty()) address->setText(QStringLiteral(" "));
        TFiscalDevice& device = shell().dm().fDevice;
        // commsSaveSteps gets the current row count, so the planned steps cover exactly the
        // networks in the table.
        const TParamSavePlan plan =
            planParamSave(device, commsSaveSteps(dbgSSID->rowCount()), pageValues());
        // A refusal stops before anything is sent and shows the reason in an alert.
        if (plan.refusal) {
            shell().dm().misc.show_MyAlert(tr("Nothing was saved. %1")
                                               .arg(QString::fromStdString(*plan.refusal))
                                               .toStdString());
            return;
        }
        // If the plan's read of the current link setting failed, that outcome is shown and nothing
        // is saved.
        if (plan.linkRead.failed) {
            shell().StatusUpdate(plan.linkRead.outcome);
            return;
        }
        // The link text is built once so that the question and the closing message name the same
        // setting.
        const QString newLink = QString::fromStdString(plan.linkChangeText());
        // Only a plan that changes the link in use asks; answering No returns with nothing saved.
        if (plan.changesLink() &&
            !shell().dm().misc.myQuestion_Boolean(
                tr("This save changes the connection in use (%1). Afterwards the tool must "
                   "connect again with the new setting. Save?")
                    .arg(newLink)
                    .toStdString(),
                shell().msgAreUsure(), TMiscDialogTypes::qstn_YesNo_SBtn))
            return;
        const TParamSaveOutcome saved = runParamSave(device, plan, operation);
        // Each parameter that needs a password has its outcome shown inside its own TShowErrOff
        // scope.
        for (const TParamRefusal& r : saved.passwordNeeded) {
            TShowErrOff statusBar(shell());
            shell().StatusUpdate(r.outcome);
        }
        if (saved.run.failed) {
            // The TShowErrOff exists only when the failure is where a password may be asked;
            // std::optional keeps it alive until the return.
            std::optional<TShowErrOff> statusBar;
            if (saved.failedWherePasswordMayBeAsked) statusBar.emplace(shell());
            shell().StatusUpdate(saved.run.outcome);
            return;
        }
        // Rejected parameters are listed by caption, and the remaining settings are reported as
        // saved.
        if (saved.rejected.empty())
            information(QString::fromStdString(shell().msg_DataSavedToEcr()));
        else
            shell().dm().misc.show_MyAlert(
                tr("The register refused: %1. The other settings were saved in the device.")
                    .arg(QString::fromStdString(refusedCaptions(saved.rejected)))
                    .toStdString());
        // After a link change the user is told to connect again, even when some settings were
        // rejected.
        if (plan.changesLink())
            information(tr("The register now listens with %1. Connect again with the new setting.")
                            .arg(newLink));
    } catch (const std::exception& e) {
        // Any std::exception is reported with the handler's name instead of leaving the slot.
        shell().showException("btnSaveCommunicationClick", e.what());
    }
}

}  // namespace tessel
