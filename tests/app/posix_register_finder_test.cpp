// "Find register" on the connection page against registers on
// pseudo-terminals: the list, the click that fills the fields, Stop, and
// the reason a failed Connect gives.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/dm.h"
#include "app/pages/connect_page.h"
#include "app/pages/register_finder.h"
#include "support/app_fixture.h"
#include "support/loopback_listener.h"
#include "support/pty_pair.h"
#include "support/pty_register.h"

using namespace tessel;
using tessel::testing::TAppFixture;

namespace {

// Only the path typed in is probed, not the ports of the machine the test runs on.
void typePort(TConnectPage& page, const std::string& path) {
    // Emptying the list leaves only the typed path to be probed.
    page.cbxCOM->clear();
    page.cbxCOM->setEditText(QString::fromStdString(path));
}

QStringList rows(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

}  // namespace

class RegisterFinderTest : public QObject {
    Q_OBJECT
private slots:
    void findsTheRegisterAndOneClickConnectsToIt();
    void stopEndsTheSearch();
    void failedConnectSaysWhy();
};

void RegisterFinderTest::findsTheRegisterAndOneClickConnectsToIt() {
    // A simulated register answers Type 2 frames at 9600 on a pseudo-terminal. The TCP address
    // points at a refused port, so it gets a row explaining that nothing listens there. That row
    // is not enabled and can't be chosen. Once the search ends, Connect and Find are enabled again
    // and Stop is disabled.
    const auto reg = tessel::test::ptyRegister(9600, TPacketFormat::protocol_Type2);
    TAppFixture app;
    app.show();
    TConnectPage& page = *app.window->connectPage;
    typePort(page, reg->ptyPath());
    page.chbxTCP->setChecked(true);  // an address that is named is probed too
    page.edIPaddr->setText(QStringLiteral("127.0.0.1"));
    page.edPort->setText(QString::number(tessel::test::refusedPort()));
    page.finder->btnFindRegister->click();

    const QString found = QStringLiteral(
                              "serial:%1?baud=9600 - TK-81 R, no serial number, not fiscalized, "
                              "protocol 2")
                              .arg(QString::fromStdString(reg->ptyPath()));
    QCOMPARE(rows(*page.finder->lbFound),
             QStringList({found, QStringLiteral("tcp:127.0.0.1:%1: nothing listens there: check "
                                                "the address and the register's LAN port")
                                     .arg(page.edPort->text())}));
    // Only the register can be chosen.
    QVERIFY(!(page.finder->lbFound->item(1)->flags() & Qt::ItemIsEnabled));
    QVERIFY(page.btnConnect->isEnabled());
    QVERIFY(page.finder->btnFindRegister->isEnabled());
    QVERIFY(!page.finder->btnStopFind->isEnabled());

    // The speed is set to 115200 first, so the click has to put 9600 back. The click also unchecks
    // TCP and fills in the port path.
    page.cbxSPEED->setCurrentText(QStringLiteral("115200"));
    QListWidgetItem* item = page.finder->lbFound->item(0);
    QTest::mouseClick(page.finder->lbFound->viewport(), Qt::LeftButton, {},
                      page.finder->lbFound->visualItemRect(item).center());
    QVERIFY(!page.chbxTCP->isChecked());
    QCOMPARE(page.cbxCOM->currentText(), QString::fromStdString(reg->ptyPath()));
    QCOMPARE(page.cbxSPEED->currentText(), QStringLiteral("9600"));
    page.btnConnect->click();
    // Once connected, Find is disabled, because the app's own connection holds the port.
    QVERIFY(app.window->Connected());
    // Our own connection holds the port: nothing to find meanwhile.
    QVERIFY(!page.finder->btnFindRegister->isEnabled());
}

void RegisterFinderTest::stopEndsTheSearch() {
    // Nothing answers on this pseudo-terminal, so the search runs until Stop. The click on Find
    // returns only when the search ends, which means the timer fires inside it. The timer records
    // whether Connect and the port box were disabled and then presses Stop.
    tessel::test::PtyPair silent;
    TAppFixture app;
    app.show();
    TConnectPage& page = *app.window->connectPage;
    typePort(page, silent.slavePath());
    bool fieldsOffWhileSearching = false;
    QTimer::singleShot(300, &page, [&] {
        fieldsOffWhileSearching = !page.btnConnect->isEnabled() && !page.cbxCOM->isEnabled();
        page.finder->btnStopFind->click();
    });
    page.finder->btnFindRegister->click();
    QVERIFY(fieldsOffWhileSearching);
    QCOMPARE(rows(*page.finder->lbFound),
             QStringList({QStringLiteral("Stopped before every port was tried.")}));
    QVERIFY(page.btnConnect->isEnabled());
    QVERIFY(page.cbxCOM->isEnabled());
}

void RegisterFinderTest::failedConnectSaysWhy() {
    // A register that answers Type 1 frames makes Connect fail with a single message. The last
    // line of that message tells the user how to set the protocol type.
    const auto type1 = tessel::test::ptyRegister(0, TPacketFormat::protocol_Type1);
    TAppFixture app;
    app.show();
    TConnectPage& page = *app.window->connectPage;
    typePort(page, type1->ptyPath());
    page.btnConnect->click();
    QVERIFY(!app.window->Connected());
    QCOMPARE(app.messageTexts().size(), 1);
    QVERIFY2(app.messageTexts().front().endsWith(
                 QStringLiteral("\nthe register answers in Type 1 frames: set the protocol type "
                                "to 1 (ProtocolType in settings.ini)")),
             qPrintable(app.messageTexts().front()));
}

QTEST_MAIN(RegisterFinderTest)
#include "posix_register_finder_test.moc"
