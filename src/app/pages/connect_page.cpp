/*
 * Builds the connection form (serial port and speed, or TCP/IP address and port), its Connect and
 * Cancel buttons, and a register finder placed below the form. The finder gets a lambda that reads
 * the form each time it is called, so its search input follows later edits. It hands back the
 * register the user chose, and useFound writes that register's connection into the same fields.
 * chbxTCPClick decides which group of fields is live, and setFieldsEnabled goes back through it
 * when fields are turned on again. So after a search, an opening or a connection ends, only the
 * group chosen by the check box returns.
 */
#include "app/pages/connect_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/register_finder.h"
#include "app/pages/shell.h"

namespace tessel {

namespace {

// Fixed width of the four inputs and the minimum width of Connect, so the form's field column
// lines up.
constexpr int kFieldWidth = 180;
constexpr int kAddressLength = 15;
constexpr int kFinderWidth = 720;

}  // namespace

TConnectPage::TConnectPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::Always, parent),
      cbxCOM(named(new QComboBox, "cbxCOM")),
      btnRefreshPorts(named(new QPushButton(tr("Refresh")), "btnRefreshPorts")),
      cbxSPEED(named(new QComboBox, "cbxSPEED")),
      chbxTCP(named(new QCheckBox(tr("TCP/IP")), "chbxTCP")),
      edIPaddr(named(new QLineEdit, "edIPaddr")),
      edPort(named(new QLineEdit(QStringLiteral("3999")), "edPort")),
      btnConnect(named(new QPushButton(tr("Connect")), "btnConnect")),
      btnCancel(named(new QPushButton(tr("Cancel")), "btnCancel")),
      finder(new TRegisterFinder(shell, [this] {
          // Built anew on each call from what the form shows at that moment.
          TRegisterFinder::TInput input;
          input.portsListed = portsListed();
          const QString shown = cbxCOM->currentText();
          // Only text starting with '/' counts as typed, so a built-in name such as "COM 3" is
          // never passed. A listed path that is also shown is passed here as well.
          if (shown.startsWith('/')) input.portsTyped.push_back(shown.toStdString());
          if (chbxTCP->isChecked() && !edIPaddr->text().trimmed().isEmpty())
              input.tcp.push_back(
                  (edIPaddr->text().trimmed() + ':' + edPort->text().trimmed()).toStdString());
          // The speed box is not editable, so its text is always one of the listed rates.
          input.speed = cbxSPEED->currentText().toInt();
          return input;
      })) {
    // Until the port discovery runs, the usual twenty names.
    for (int n = 1; n <= 20; ++n) cbxCOM->addItem(QStringLiteral("COM %1").arg(n));
    cbxCOM->setCurrentIndex(0);
    // Editable, so any device path can be typed in besides the listed names.
    cbxCOM->setEditable(true);
    // A typed path is used as it is, never added to the ports found.
    cbxCOM->setInsertPolicy(QComboBox::NoInsert);
    btnRefreshPorts->setToolTip(tr("Look for serial ports again"));
    cbxSPEED->addItems(
        {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200"});
    // The first selection is 115200; the rates are listed from slowest to fastest.
    cbxSPEED->setCurrentText(QStringLiteral("115200"));
    edIPaddr->setMaxLength(kAddressLength);
    edPort->setMaxLength(kAddressLength);
    for (QWidget* field : {static_cast<QWidget*>(cbxCOM), static_cast<QWidget*>(cbxSPEED),
                           static_cast<QWidget*>(edIPaddr), static_cast<QWidget*>(edPort)})
        field->setFixedWidth(kFieldWidth);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    auto* portRow = new QHBoxLayout;
    portRow->setSpacing(6);
    portRow->addWidget(cbxCOM);
    portRow->addWidget(btnRefreshPorts);
    form->addRow(tr("COM port:"), portRow);
    form->addRow(tr("Speed:"), cbxSPEED);
    form->addRow(QString(), chbxTCP);
    form->addRow(tr("IP:"), edIPaddr);
    form->addRow(tr("Port:"), edPort);
    btnConnect->setMinimumWidth(kFieldWidth);
    // The busy cursor of the opening stops at the button that ends it.
    btnCancel->setCursor(Qt::ArrowCursor);
    // Hidden until setConnecting(true) shows it.
    btnCancel->hide();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    buttonRow->addWidget(btnConnect);
    buttonRow->addWidget(btnCancel);
    form->addRow(QString(), buttonRow);

    auto* box = new QGroupBox(tr("Connection"));
    box->setLayout(form);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    finder->setFixedWidth(kFinderWidth);
    page->addWidget(finder, 0, Qt::AlignLeft | Qt::AlignTop);
    // While the finder searches, every field and Connect are off, so the finder's input cannot
    // change under the search.
    finder->onSearching = [this](bool searching) {
        setFieldsEnabled(!searching);
        btnConnect->setEnabled(!searching);
    };
    finder->onChosen = [this](const TFoundRegister& found) { useFound(found); };
    page->addStretch();

    connect(chbxTCP, &QCheckBox::toggled, this, &TConnectPage::chbxTCPClick);
    connect(btnRefreshPorts, &QPushButton::clicked, this, &TConnectPage::btnRefreshPortsClick);
    // The box starts unticked, so toggled has not fired yet; this call sets the first state
    // (serial fields live, TCP/IP fields off).
    chbxTCPClick(false);
}

// Exactly one group is live: the serial port, Refresh and speed, or the address and port.
void TConnectPage::chbxTCPClick(bool ticked) {
    cbxCOM->setEnabled(!ticked);
    btnRefreshPorts->setEnabled(!ticked);
    cbxSPEED->setEnabled(!ticked);
    edIPaddr->setEnabled(ticked);
    edPort->setEnabled(ticked);
}

// When turning fields on, this goes through chbxTCPClick so the unused group stays off.
void TConnectPage::setFieldsEnabled(bool enabled) {
    chbxTCP->setEnabled(enabled);
    if (enabled) {
        chbxTCPClick(chbxTCP->isChecked());
        return;
    }
    for (QWidget* field : {static_cast<QWidget*>(cbxCOM), static_cast<QWidget*>(btnRefreshPorts),
                           static_cast<QWidget*>(cbxSPEED), static_cast<QWidget*>(edIPaddr),
                           static_cast<QWidget*>(edPort)})
        field->setEnabled(false);
}

void TConnectPage::connectionChanged(bool connected) {
    TPage::connectionChanged(connected);
    btnConnect->setText(connected ? tr("Disconnect") : tr("Connect"));
    // Re-enabled here because setConnecting(true) turned it off while the connection was opening.
    btnConnect->setEnabled(true);
    // What is open is not changed underneath it: only Disconnect is live.
    setFieldsEnabled(!connected);
    // The finder is told last, after the page's own fields are set.
    finder->connectionChanged(connected);
}

// Cancel is enabled and shown only while opening; connectionChanged re-enables Connect once the
// opening ends.
void TConnectPage::setConnecting(bool connecting) {
    setFieldsEnabled(!connecting);
    btnConnect->setEnabled(!connecting);
    btnCancel->setEnabled(connecting);
    btnCancel->setVisible(connecting);
}

void TConnectPage::btnRefreshPortsClick() {
    // Saved first, because the refill clears the combo box and loses the text shown. For example,
    // a typed "/dev/pts/3" that is not found again comes back as edit text.
    const QString shown = cbxCOM->currentText();
    shell().dm().misc.fill_ComPortsCombo();
    const int index = cbxCOM->findText(shown);
    if (index >= 0)
        cbxCOM->setCurrentIndex(index);
    else
        cbxCOM->setEditText(shown);
}

void TConnectPage::useTcp(const QString& address, std::uint16_t port) {
    chbxTCP->setChecked(true);
    edIPaddr->setText(address);
    edPort->setText(QString::number(port));
}

// Only entries starting with '/' are taken, so the list is empty while the box holds just the
// twenty built-in names.
std::vector<std::string> TConnectPage::portsListed() const {
    std::vector<std::string> ports;
    // The built-in "COM n" names until discovery has run are no devices.
    for (int i = 0; i < cbxCOM->count(); ++i) {
        if (cbxCOM->itemText(i).startsWith('/')) ports.push_back(cbxCOM->itemText(i).toStdString());
    }
    return ports;
}

// A TCP connection fills the address and port and ticks TCP/IP. A serial one unticks it, and the
// toggled signal then makes the serial fields live.
void TConnectPage::useFound(const TFoundRegister& found) {
    const ConnectionSpec& c = found.connection;
    if (c.kind == ConnectionSpec::Kind::tcp) {
        useTcp(QString::fromStdString(c.host), static_cast<std::uint16_t>(c.port));
    } else {
        chbxTCP->setChecked(false);
        const QString path = QString::fromStdString(c.path);
        const int index = cbxCOM->findText(path);
        if (index >= 0)
            cbxCOM->setCurrentIndex(index);
        else
            cbxCOM->setEditText(path);
        // The speed box is not editable, so a rate that is not listed leaves the previous speed
        // selected.
        cbxSPEED->setCurrentText(QString::number(c.baudRate));
    }
    // The variant is no field of the page; the connection needs it all the same.
    useFrameVariantOf(shell().dm().fDevice, found);
}

void TConnectPage::TComboListBox::setItems(const StringList& items) {
    // Clears before adding, which is why btnRefreshPortsClick restores the shown text afterwards.
    fCombo->clear();
    for (const std::string& item : items) fCombo->addItem(QString::fromStdString(item));
}

}  // namespace tessel
