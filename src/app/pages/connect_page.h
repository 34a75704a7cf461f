#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/pages/page.h"
#include "records/register_search.h"
#include "util/fd_misc.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tessel {

class TRegisterFinder;

// The "Connect/Disconnect" page: the serial port and speed, or the TCP/IP
// address and port, and the button that opens and closes the connection.
// The fields can be changed only while no connection is open or opening.
class TConnectPage : public TPage {
    Q_OBJECT
public:
    explicit TConnectPage(TShell& shell, QWidget* parent = nullptr);

    // Any device path can be typed in (a /dev/serial/by-id link, a
    // pseudo-terminal) besides the ports found.
    QComboBox* cbxCOM;
    // Looks for the serial ports again.
    QPushButton* btnRefreshPorts;
    QComboBox* cbxSPEED;
    QCheckBox* chbxTCP;
    QLineEdit* edIPaddr;
    QLineEdit* edPort;
    QPushButton* btnConnect;
    // Shown only while a connection is opening: gives the opening up.
    QPushButton* btnCancel;
    // Looks for registers and fills the fields with the one clicked.
    TRegisterFinder* finder;

    // Ticks TCP/IP and fills in the address and port.
    void useTcp(const QString& address, std::uint16_t port);

    // The button says what it will do next, and is always usable.
    void connectionChanged(bool connected) override;
    // While opening: every field and Connect off, Cancel shown.
    void setConnecting(bool connecting);

    // cbxCOM as the utility component's port list box.
    TStringListBox& portListBox() { return fPortListBox; }

private:
    class TComboListBox : public TStringListBox {
    public:
        explicit TComboListBox(QComboBox* combo) : fCombo(combo) {}
        void setItems(const StringList& items) override;

    private:
        QComboBox* fCombo;
    };

    // Ticked: the TCP/IP fields are in use and the serial ones are not.
    void chbxTCPClick(bool ticked);
    // Off: every field; on: the check box and the fields of its choice.
    void setFieldsEnabled(bool enabled);
    // Keeps the port shown, typed or found, when it is not found again.
    void btnRefreshPortsClick();
    // The search's input: the ports listed, a path typed in, the speed, and
    // the address when TCP/IP is ticked.
    std::vector<std::string> portsListed() const;
    void useFound(const TFoundRegister& found);

    TComboListBox fPortListBox{cbxCOM};
};

}  // namespace tessel
