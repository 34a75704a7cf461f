// The parameters and communication pages against the in-process register.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/pages/communication_page.h"
#include "app/pages/params_page.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TAppFixture;
using tessel::testing::TSimAppFixture;

namespace {

template <typename Page>
Page& shown(TAppFixture& app, int index) {
    // The cast result is used directly, so index must be a page of type Page.
    app.window->showPage(index);
    return *qobject_cast<Page*>(app.window->page(index));
}

// The index defaults to 0, the only slot that store() writes.
std::string stored(sim::Simulator& simulator, const std::string& name, int index = 0) {
    std::string value;
    simulator.registerState().inspect([&](const sim::RegisterState& s) {
        value = s.parameters.at(name).at(static_cast<std::size_t>(index));
    });
    return value;
}

// Called before connect() in the tests, so the page's first read already sees the value.
void store(sim::Simulator& simulator, const std::string& name, const std::string& value) {
    simulator.registerState().update([&](sim::RegisterState& s) { s.parameters[name][0] = value; });
}

const QString kSaved = QStringLiteral("The data was saved in the device.");

}  // namespace

class ParamPagesTest : public QObject {
    Q_OBJECT
private slots:
    void paramsPageReadsWhenShownAndSavesWhatItShows();
    void aSettingThatIsNoNumberIsShownAsTheReadsException();
    void aRefusedParameterEndsTheSaveWithoutTheSuccessMessage();
    void speedListsStayInStep();
    void malformedAddressIsRefusedBeforeAnythingIsSent();
    void dhcpDisablesTheLanAddressesAndTheNetworkTableHoldsTen();
    void rejectedMacIsNamedInsteadOfTheSuccessMessage();
    void changingTheCommandPortInUseAsksFirstAndSaysToReconnect();
};

void ParamPagesTest::paramsPageReadsWhenShownAndSavesWhatItShows() {
    TSimAppFixture app("QN 12");
    app.show();
    // On QN 12, 32 print columns show as "58 mm", and paper index 1 is saved as 48 columns. The
    // paper size is enabled on this model only (compare the refused-parameter test).
    store(*app.simulator, "PrintColumns", "32");
    store(*app.simulator, "EcrNumberBarcode", "3");
    app.connect();
    auto& page = shown<TParamsPage>(app, pgParams);
    QVERIFY(page.cbxPaperSize->isEnabled());
    QCOMPARE(page.cbxPaperSize->currentText(), QStringLiteral("58 mm"));
    QCOMPARE(page.cbxBarcodeCount->currentText(), QStringLiteral("3"));
    // While automatic summer time is on, the manual DST group is disabled. Turning it off enables
    // the group and saves DaylightSavingMinutes as 0.
    QVERIFY(page.chbxAutoSummerTime->isChecked());
    QVERIFY(!page.rgrpDSTime->isEnabled());

    page.chbxAutoSummerTime->setChecked(false);
    QVERIFY(page.rgrpDSTime->isEnabled());
    page.rgrpDSTimeItems->button(1)->setChecked(true);
    page.chbxSDCbuyerCheck->setChecked(true);
    page.cbxPaperSize->setCurrentIndex(1);
    page.ledLogical->setText(QStringLiteral("12"));
    page.bbtnSetParameters->click();
    QCOMPARE(app.messageTexts().last(), kSaved);
    QCOMPARE(stored(*app.simulator, "DaylightSavingMinutes"), std::string("0"));
    QCOMPARE(stored(*app.simulator, "ManualDstStayOnSummerTime"), std::string("1"));
    QCOMPARE(stored(*app.simulator, "SDC_Buyer_checks"), std::string("1"));
    QCOMPARE(stored(*app.simulator, "PrintColumns"), std::string("48"));
    QCOMPARE(stored(*app.simulator, "EcrLogNumber"), std::string("12"));
    QCOMPARE(app.dm->fDevice.repeatCount(), 1);
}

void ParamPagesTest::aSettingThatIsNoNumberIsShownAsTheReadsException() {
    TSimAppFixture app;
    app.show();
    // "x" can't be read as a number, so the read stops with a message naming readParamsTab.
    // EcrReceivedAmount, read before it, is still shown, and the buttons stay enabled.
    store(*app.simulator, "PrnQuality", "x");
    store(*app.simulator, "EcrReceivedAmount", "1");
    app.connect();
    auto& page = shown<TParamsPage>(app, pgParams);
    QCOMPARE(app.messageTexts(),
             QStringList{QStringLiteral(
                 "Exception in method \"readParamsTab\":'x' is not a valid integer value")});
    // What was read before it is shown; the page works on.
    QVERIFY(page.chbxAmountBeforePay->isChecked());
    QVERIFY(page.btnReadParams->isEnabled());
}

void ParamPagesTest::aRefusedParameterEndsTheSaveWithoutTheSuccessMessage() {
    TSimAppFixture app;
    app.show();
    app.connect();
    auto& page = shown<TParamsPage>(app, pgParams);
    QVERIFY(!page.cbxPaperSize->isEnabled());
    const qsizetype before = app.messageTexts().size();
    page.chbxSDCbuyerCheck->setChecked(true);
    // AutoOff 99 is refused, and the save stops at that point. SDC_Buyer_checks, sent before it,
    // is stored. BkLight_AutoOff keeps "1" instead of 3. Only one message is added, not the
    // success one, and the button is enabled again.
    page.ledAutoOff->setText(QStringLiteral("99"));  // the register takes 0 to 15
    page.ledBckLightOff->setText(QStringLiteral("3"));
    page.bbtnSetParameters->click();
    QCOMPARE(app.messageTexts().size(), before + 1);
    QVERIFY(app.messageTexts().last() != kSaved);
    QCOMPARE(stored(*app.simulator, "SDC_Buyer_checks"), std::string("1"));
    QCOMPARE(stored(*app.simulator, "BkLight_AutoOff"), std::string("1"));
    QCOMPARE(app.dm->fDevice.repeatCount(), 1);
    QVERIFY(page.bbtnSetParameters->isEnabled());
}

void ParamPagesTest::speedListsStayInStep() {
    TSimAppFixture app;
    app.show();
    app.connect();
    auto& page = shown<TCommunicationPage>(app, pgCommunication);
    QCOMPARE(page.cbxFPspeed->currentText(), QStringLiteral("115200"));
    // The PC and register speed lists mirror each other in both directions. The register stores a
    // code for 57600 rather than the number itself, and reading turns it back into 57600.
    page.cbxPCportSpeed->setCurrentText(QStringLiteral("19200"));
    QCOMPARE(page.cbxFPspeed->currentText(), QStringLiteral("19200"));
    page.cbxFPspeed->setCurrentText(QStringLiteral("38400"));
    QCOMPARE(page.cbxPCportSpeed->currentText(), QStringLiteral("38400"));
    page.cbxPCportSpeed->setCurrentText(QStringLiteral("57600"));
    page.btnSaveCommunication->click();
    QCOMPARE(stored(*app.simulator, "FpComBaudRate"), std::string("8"));
    page.btnReadCommunication->click();
    QCOMPARE(page.cbxFPspeed->currentText(), QStringLiteral("57600"));
}

void ParamPagesTest::malformedAddressIsRefusedBeforeAnythingIsSent() {
    TSimAppFixture app;
    app.show();
    app.connect();
    auto& page = shown<TCommunicationPage>(app, pgCommunication);
    page.chbxDHCP->setChecked(false);
    page.ledBT_PinCode->setText(QStringLiteral("9876"));
    // 300 can't be an address octet. The address is refused before sending, so the new pin and the
    // unchecked DHCP box are not stored either.
    page.edGateway->setText(QStringLiteral("192.168.1.300"));
    page.btnSaveCommunication->click();
    QVERIFY(app.messageTexts().last().contains(QStringLiteral("LAN: Gateway:")));
    QCOMPARE(stored(*app.simulator, "BthPinCode"), std::string("1234"));
    QCOMPARE(stored(*app.simulator, "DHCPenable"), std::string("1"));
}

void ParamPagesTest::dhcpDisablesTheLanAddressesAndTheNetworkTableHoldsTen() {
    TSimAppFixture app;
    app.show();
    app.connect();
    auto& page = shown<TCommunicationPage>(app, pgCommunication);
    QVERIFY(page.chbxDHCP->isChecked());
    // DHCP disables the LAN address fields but not the port. The network table is fixed at 10
    // rows, so Insert adds nothing when it is full. After shrinking it to 3 rows, Plus adds one.
    QVERIFY(!page.edIP->isEnabled() && !page.edDNS2->isEnabled());
    QVERIFY(page.edLANport->isEnabled());
    page.chbxDHCP->setChecked(false);
    QVERIFY(page.edIP->isEnabled() && page.edDNS2->isEnabled());
    QCOMPARE(page.dbgSSID->rowCount(), 10);
    QTest::keyClick(page.dbgSSID, Qt::Key_Insert);
    QCOMPARE(page.dbgSSID->rowCount(), 10);
    page.dbgSSID->setRowCount(3);
    QTest::keyClick(page.dbgSSID, Qt::Key_Plus);
    QCOMPARE(page.dbgSSID->rowCount(), 4);
    // Enter edits the current cell instead of moving on.
    page.dbgSSID->setCurrentCell(1, 0);
    QTest::keyClick(page.dbgSSID, Qt::Key_Return);
    QCOMPARE(page.dbgSSID->viewport()->findChildren<QLineEdit*>().size(), 1);
    QCOMPARE(page.dbgSSID->currentRow(), 1);
}

void ParamPagesTest::rejectedMacIsNamedInsteadOfTheSuccessMessage() {
    TSimAppFixture app;
    app.show();
    app.connect();
    auto& page = shown<TCommunicationPage>(app, pgCommunication);
    // The pin still reaches the register although the MAC is refused. The emptied WIP field comes
    // back as a single space, and the last message names the LAN MAC.
    page.ledMAC->setText(QStringLiteral("00A0C80000AA"));
    page.ledBT_PinCode->setText(QStringLiteral("2468"));
    page.edWIP->clear();
    page.btnSaveCommunication->click();
    QCOMPARE(page.edWIP->text(), QStringLiteral(" "));
    const QString last = app.messageTexts().last();
    QVERIFY2(last.contains(QStringLiteral("LAN MAC")) && last != kSaved, qPrintable(last));
    QCOMPARE(stored(*app.simulator, "BthPinCode"), std::string("2468"));
}

void ParamPagesTest::changingTheCommandPortInUseAsksFirstAndSaysToReconnect() {
    TSimAppFixture app;
    app.show();
    app.connect();
    auto& page = shown<TCommunicationPage>(app, pgCommunication);
    page.edLANport->setText(QStringLiteral("4000"));
    page.ledBT_PinCode->setText(QStringLiteral("1357"));
    // The first save is answered No, and nothing is sent: the pin stays 1234. The second is
    // answered Yes, which stores the port and the pin, and the message tells the user to reconnect
    // on port 4000.
    app.dialogs.messages().queueAnswer(kDialogNo);
    page.btnSaveCommunication->click();
    QVERIFY(app.messageTexts().last().contains(QStringLiteral("LAN: Port: 4000")));
    QCOMPARE(stored(*app.simulator, "BthPinCode"), std::string("1234"));

    app.dialogs.messages().queueAnswer(kDialogYes);
    page.btnSaveCommunication->click();
    QCOMPARE(stored(*app.simulator, "LANport_fpCommands"), std::string("4000"));
    QCOMPARE(stored(*app.simulator, "BthPinCode"), std::string("1357"));
    QVERIFY2(app.messageTexts().last().contains(QStringLiteral("now listens with LAN: Port: 4000")),
             qPrintable(app.messageTexts().last()));
}

QTEST_MAIN(ParamPagesTest)
#include "param_pages_test.moc"
