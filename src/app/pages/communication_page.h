#pragma once

#include "app/pages/page.h"
#include "app/pages/param_controls.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tessel {

// "Communication": the register's own links (the PC interface, its device
// ports, LAN, Bluetooth, mobile access points, Wi-Fi and its networks), read
// and saved as named parameters.
class TCommunicationPage : public TPage {
    Q_OBJECT
public:
    explicit TCommunicationPage(TShell& shell, QWidget* parent = nullptr);

    QComboBox* cbxInterfaceType;
    QComboBox* cbxFPspeed;
    QComboBox* cbxPCcomPort;
    QComboBox* cbxPCportSpeed;
    QComboBox* cbxDevType1;
    QComboBox* cbxDevSpeed1;
    QComboBox* cbxDevProtocol1;
    QComboBox* cbxDevType2;
    QComboBox* cbxDevSpeed2;
    QComboBox* cbxDevProtocol2;
    QCheckBox* chbxDHCP;
    QLineEdit* edIP;
    QLineEdit* edMask;
    QLineEdit* edGateway;
    QLineEdit* edDNS1;
    QLineEdit* edDNS2;
    QLineEdit* edLANport;
    QLineEdit* ledMAC;
    QCheckBox* chbxBlueToothON;
    QCheckBox* chbxBT_Discoverable;
    QComboBox* cbxBT_Pairing;
    QLineEdit* ledBT_PinCode;
    QLineEdit* ledBT_Firmware;
    QLineEdit* ledBT_Address;
    QLineEdit* edAPN1;
    QLineEdit* edAPN1user;
    QLineEdit* edAPN1pass;
    QLineEdit* edAPN2;
    QLineEdit* edAPN2user;
    QLineEdit* edAPN2pass;
    QCheckBox* chbxWLAN_DHCP;
    QLineEdit* edWIP;
    QLineEdit* edWMask;
    QLineEdit* edWGateway;
    QLineEdit* edWDNS1;
    QLineEdit* edWDNS2;
    QLineEdit* edWLANMAC;
    // fdmtSSID: at most ten networks, SSID and password.
    QTableWidget* dbgSSID;
    QPushButton* btnReadCommunication;
    QPushButton* btnSaveCommunication;

    void readData() override { readCommunications(); }
    void setCommandsEnabled(bool Value) override;
    void readCommunications();
    // Appends an empty network row unless the table holds ten.
    void appendNetwork();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pcGroup();
    QWidget* devicePortGroup(int port);
    QWidget* lanGroup();
    QWidget* bluetoothGroup();
    QWidget* apnGroup();
    QWidget* wifiGroup();
    void btnSaveCommunicationClick();
    // The values to save: the controls and the network rows.
    TParamValues pageValues();
    void showNetworks(const TParamValues& values);
    void applyDhcp();
    void information(const QString& text);

    TParamControls fControls;
};

}  // namespace tessel
