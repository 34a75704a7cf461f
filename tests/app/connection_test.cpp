// Connecting to the in-process register: the model table, failures on the
// way, the settings file and a window that keeps painting while it waits.
#include <qpa/qwindowsysteminterface.h>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/dm.h"
#include "app/pages/connect_page.h"
#include "records/ecr_model.h"
#include "support/loopback_listener.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::tableWithProbes;
using tessel::testing::TAppFixture;
using tessel::testing::TProbePage;
using tessel::testing::TSimAppFixture;

namespace {

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void connectAndDisconnectOverTcp();
    void refusedConnectionShowsTheOpenError();
    void modelTable_data();
    void modelTable();
    void identificationFailureAfterAGoodOpen();
    void silentCodesFromTheRegister();
    void f5WhileDisconnectedReportsTheDeviceError();
    void windowKeepsPaintingWhileTheRegisterIsSlow();
    void lostLinkIsNoticedByTheNextCommand_data();
    void lostLinkIsNoticedByTheNextCommand();
    void cancelEndsAnOpeningThatWaits_data();
    void cancelEndsAnOpeningThatWaits();
    void closeDuringAWaitComesAfterIt();
};

void ConnectionTest::connectAndDisconnectOverTcp() {
    TSimAppFixture app(sim::kDefaultModel, tableWithProbes({pgKeys}));
    app.show();
    TfmMainSRB& w = *app.window;
    // A settings file from earlier, with a key of someone else's.
    QDir().mkpath(app.path("Settings"));
    {
        QFile file(app.path("Settings/settings.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Program]\r\nTheme=dark\r\n");
    }
    app.connect();
    QVERIFY(w.Connected());
    QCOMPARE(app.messageTexts(), QStringList());
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessel FBH - [TK-81R]"));
    QCOMPARE(ecrModelNumber(w.ecrModel), 0);
    QCOMPARE(app.probe(pgKeys).maxProgrammableKeys, 8);
    QCOMPARE(w.currentPage(), static_cast<int>(pgClishe));
    QCOMPARE(w.jvtvMain_FBH->currentItem(), w.nodeItem(1));
    QCOMPARE(w.statusPanelText(1), QStringLiteral("Connected."));
    QCOMPARE(w.connectPage->btnConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(w.page(pgClishe)->isEnabled());
    // What is open is not changed underneath it: only Disconnect is live.
    const TConnectPage& page = *w.connectPage;
    const QList<QWidget*> fields{page.cbxCOM,  page.btnRefreshPorts, page.cbxSPEED,
                                 page.chbxTCP, page.edIPaddr,        page.edPort};
    for (const QWidget* field : fields)
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
    QVERIFY(page.btnConnect->isEnabled());

    const QString settings = readFile(app.path("Settings/settings.ini"));
    QVERIFY(settings.contains(QStringLiteral("Theme=dark\r\n")));
    QVERIFY(settings.contains(QStringLiteral("CommunicationType=TCPIP\r\n")));
    QVERIFY(settings.contains(QStringLiteral("ProtocolType=2\r\n")));
    QVERIFY(settings.contains(QStringLiteral("IPAddress=127.0.0.1\r\n")));
    QVERIFY(settings.contains(QStringLiteral("Port=%1\r\n").arg(app.simulator->tcpPort())));

    w.connectPage->btnConnect->click();
    QVERIFY(!w.Connected());
    QVERIFY(!app.dm->currentConnector().Active());
    QCOMPARE(w.statusPanelText(1), QStringLiteral("Not connected."));
    QCOMPARE(w.connectPage->btnConnect->text(), QStringLiteral("Connect"));
    QVERIFY(w.connectPage->btnConnect->isEnabled());
    QVERIFY(!w.page(pgClishe)->isEnabled());
    // The fields are back as the TCP/IP box has them.
    for (const QWidget* field : fields) {
        const bool serialField =
            field == page.cbxCOM || field == page.btnRefreshPorts || field == page.cbxSPEED;
        QCOMPARE(field->isEnabled(), !serialField);
    }

    // And back again on the same window.
    w.connectPage->btnConnect->click();
    QVERIFY(w.Connected());
}

void ConnectionTest::refusedConnectionShowsTheOpenError() {
    TSimAppFixture app;
    app.show();
    app.pointAtSimulator();
    const QString port = app.window->connectPage->edPort->text();
    app.simulator->stop();  // nobody listens on that port any more
    app.window->connectPage->btnConnect->click();
    QVERIFY(!app.window->Connected());
    QCOMPARE(app.messageTexts().size(), 1);
    // The catalogue text, on a second line what was refused and why, and on
    // a third what to do about it.
    QCOMPARE(app.messageTexts().front(),
             QStringLiteral("Client can not connect to the server.\ntcp:127.0.0.1:%1: connection "
                            "refused\nnothing listens there: check the address and the "
                            "register's LAN port")
                 .arg(port));
    QVERIFY(app.dm->err_.LastErrorCode() != 0);
    // The status bar tells the outcome, not " Connecting ... ".
    QCOMPARE(app.window->statusPanelText(1),
             QString::fromStdString(app.dm->err_.LastErrorMessage()));
    QCOMPARE(app.window->windowTitle(), QStringLiteral("Tessel SRB"));
    QCOMPARE(app.window->connectPage->btnConnect->text(), QStringLiteral("Connect"));
    QVERIFY(app.window->connectPage->btnConnect->isEnabled());
    // Nothing was written: the open failed before the identification.
    QVERIFY(!QFile::exists(app.configSettingsFile()));

    // A port text that is no number never reaches the open; the code of the
    // failure before it must not stand for this one.
    app.window->connectPage->edPort->setText(QStringLiteral("x"));
    app.window->connectPage->btnConnect->click();
    QVERIFY(!app.window->Connected());
    QCOMPARE(app.messageTexts().size(), 2);
    QCOMPARE(app.window->statusPanelText(1), QStringLiteral("Not connected."));
}

void ConnectionTest::modelTable_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("ecrModel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("redirectedPage");
    QTest::newRow("LS-37") << "ls 37" << 1 << "Tessel FBH - [LS-37]" << 8 << -1;
    QTest::newRow("LS-90") << "LS 90" << 2 << "Tessel FBH - [LS-90]" << 8 << -1;
    QTest::newRow("QN-12") << "QN 12" << 3 << "Tessel FBH - [QN-12]" << 0
                           << static_cast<int>(pgNone);
    QTest::newRow("unknown") << "ZX 99" << -1 << "Tessel SRB" << 0 << -1;
}

void ConnectionTest::modelTable() {
    QFETCH(QString, model);
    QFETCH(int, ecrModel);
    QFETCH(QString, caption);
    QFETCH(int, keys);
    QFETCH(int, redirectedPage);
    TSimAppFixture app(model.toStdString(), tableWithProbes({pgKeys}));
    app.show();
    app.connect();
    TfmMainSRB& w = *app.window;
    QVERIFY(w.Connected());
    QCOMPARE(ecrModelNumber(w.ecrModel), ecrModel);
    QCOMPARE(w.windowTitle(), caption);
    // The pages hear the model and what it changes.
    QVERIFY(app.probe(pgKeys).ecrModel.has_value());
    QCOMPARE(ecrModelNumber(*app.probe(pgKeys).ecrModel), ecrModel);
    QCOMPARE(app.probe(pgKeys).maxProgrammableKeys, keys);
    const struct {
        int node;
        int page;
    } redirectable[] = {{5, pgItems}, {8, pgKeys}, {9, pgClients}};
    for (const auto& entry : redirectable) {
        const int expected = redirectedPage < 0 ? entry.page : redirectedPage;
        QCOMPARE(w.nodePage(entry.node), expected);
        w.jvtvMain_FBH->setCurrentItem(w.nodeItem(entry.node));
        QCOMPARE(w.currentPage(), expected);
    }
}

void ConnectionTest::identificationFailureAfterAGoodOpen() {
    TSimAppFixture app;
    app.show();
    // The opening reads the identification itself (the status request and
    // two reads of command 90); the window's own command 90 comes fourth.
    for (int i = 0; i < 3; ++i) app.simulator->faults().queue({sim::FaultKind::delay, 0});
    app.simulator->faults().queue({sim::FaultKind::deviceError, -100001});
    app.connect();
    QVERIFY(!app.window->Connected());
    QCOMPARE(app.messageTexts(),
             QStringList{QString::fromStdString(app.dm->err_.get_ErrorMessageByCode(-100001))});
    QVERIFY(!app.dm->currentConnector().Active());
    QCOMPARE(app.window->connectPage->btnConnect->text(), QStringLiteral("Connect"));
    // The open worked, so the connection is remembered all the same.
    QVERIFY(readFile(app.configSettingsFile()).contains(QStringLiteral("CommunicationType=TCPIP")));
}

void ConnectionTest::silentCodesFromTheRegister() {
    TSimAppFixture app;
    app.show();
    app.connect();
    QVERIFY(app.window->Connected());
    for (int code : {-111004, -106000}) {
        app.simulator->faults().queue({sim::FaultKind::deviceError, code});
        const CommandOutcome outcome = runCommand(app.dm->fDevice, 90, {""});
        QCOMPARE(outcome.code, code);
        QVERIFY(!app.window->StatusUpdate(outcome));
    }
    QCOMPARE(app.messageTexts(), QStringList());
    // Any other code speaks.
    app.simulator->faults().queue({sim::FaultKind::deviceError, -111001});
    QVERIFY(!app.window->StatusUpdate(runCommand(app.dm->fDevice, 90, {""})));
    QCOMPARE(app.messageTexts().size(), 1);
}

void ConnectionTest::f5WhileDisconnectedReportsTheDeviceError() {
    TSimAppFixture app(sim::kDefaultModel, tableWithProbes({pgOperators}));
    app.show();
    TfmMainSRB& w = *app.window;
    // A page read as the pages do it: one command, then the status check.
    TProbePage& page = app.probe(pgOperators);
    page.onRead = [&] {
        page.pageShell().StatusUpdate(
            runCommand(page.pageShell().dm().fDevice, 255, {"OperName", 1, ""}));
    };
    w.jvtvMain_FBH->setCurrentItem(w.nodeItem(7));
    QCOMPARE(w.currentPage(), static_cast<int>(pgOperators));
    QCOMPARE(app.messageTexts(), QStringList());
    QTest::keyClick(w.jvtvMain_FBH, Qt::Key_F5);
    QVERIFY(app.dm->err_.LastErrorCode() != 0);
    QCOMPARE(app.messageTexts(),
             QStringList{QString::fromStdString(app.dm->err_.LastErrorMessage())});
}

void ConnectionTest::windowKeepsPaintingWhileTheRegisterIsSlow() {
    TSimAppFixture app;
    app.show();
    app.connect();
    QVERIFY(app.window->Connected());
    // The connection fields are off while connected: a field of our own.
    auto* edit = new QLineEdit(app.window->page(pgClishe));
    edit->show();
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    edit->setFocus();

    int ticks = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // A key typed now arrives through the window system's queue.
        if (ticks++ == 0)
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                app.window->windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                QStringLiteral("a"));
    });
    timer.start();
    app.simulator->faults().queue({sim::FaultKind::delay, 2000});
    std::string answer;
    QVERIFY(app.dm->fDevice.customCommand_cp1251(90, "\t", answer));
    QVERIFY(ticks > 1);
    // Held back while the command waited, typed once it is over.
    QCOMPARE(edit->text(), QString());
    QTRY_COMPARE(edit->text(), QStringLiteral("a"));
}

// A register that goes away mid-session is noticed by the next command.
void ConnectionTest::lostLinkIsNoticedByTheNextCommand_data() {
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << false;
    QTest::newRow("pseudo-terminal") << true;
}

void ConnectionTest::lostLinkIsNoticedByTheNextCommand() {
    QFETCH(bool, serial);
    TAppFixture app;
    app.show();
    sim::SimulatorOptions options;
    options.tcpPort = 0;
    options.pty = serial;
    sim::Simulator simulator(options);
    simulator.start();
    TfmMainSRB& w = *app.window;
    if (serial) {
        // A pseudo-terminal is typed into the port list as it is.
        w.connectPage->cbxCOM->setEditText(QString::fromStdString(simulator.ptyPath()));
    } else {
        w.connectPage->useTcp(QStringLiteral("127.0.0.1"), simulator.tcpPort());
    }
    w.connectPage->btnConnect->click();
    QVERIFY(w.Connected());

    simulator.stop();
    // The Date & Logo page reads the register's clock.
    w.data_Refresh(true);
    QVERIFY(!w.Connected());
    QVERIFY2(w.statusPanelText(1).startsWith(QStringLiteral("Connection lost.")),
             qPrintable(w.statusPanelText(1)));
    QVERIFY(!app.dm->currentConnector().Active());
    QCOMPARE(w.connectPage->btnConnect->text(), QStringLiteral("Connect"));
    QVERIFY(w.connectPage->chbxTCP->isEnabled());
    QVERIFY(!w.page(pgClishe)->isEnabled());
}

// Cancel ends an opening that would wait for seconds: a connect the
// listener never completes, or the register's pause after a connect.
void ConnectionTest::cancelEndsAnOpeningThatWaits_data() {
    QTest::addColumn<bool>("connectHangs");
    QTest::newRow("connect never completes") << true;
    QTest::newRow("pause after the connect") << false;
}

void ConnectionTest::cancelEndsAnOpeningThatWaits() {
    QFETCH(bool, connectHangs);
    test::LoopbackListener listener;
    if (connectHangs) listener.fillBacklog();
    TAppFixture app;
    app.show();
    TfmMainSRB& w = *app.window;
    TConnectPage& page = *w.connectPage;
    page.useTcp(QStringLiteral("127.0.0.1"), listener.port());

    bool busyCursor = false;
    bool onlyCancelLive = false;
    QElapsedTimer sinceCancel;
    QObject::connect(page.btnCancel, &QPushButton::clicked, [&] { sinceCancel.start(); });
    QTimer::singleShot(100, [&] {
        busyCursor = w.cursor().shape() == Qt::BusyCursor;
        onlyCancelLive = page.btnCancel->isVisible() && page.btnCancel->isEnabled() &&
                         !page.btnConnect->isEnabled() && !page.chbxTCP->isEnabled() &&
                         !page.edIPaddr->isEnabled() && !w.jvtvMain_FBH->isEnabled();
        // A real click, through the window system's queue.
        const QPointF at = page.btnCancel->mapTo(&w, page.btnCancel->rect().center());
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                w.windowHandle(), at, w.mapToGlobal(at),
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
                type);
        }
    });
    page.btnConnect->click();
    QVERIFY2(sinceCancel.isValid(), "the click on Cancel did not get through");
    // The wait ends within a slice of the click; anything near the connect
    // limit or the pause means Cancel was not heard.
    QVERIFY2(sinceCancel.elapsed() < 100, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY(busyCursor);
    QVERIFY(onlyCancelLive);
    QVERIFY(!w.Connected());
    QVERIFY(!app.dm->currentConnector().Active());
    QCOMPARE(w.statusPanelText(1), QStringLiteral("The operation is canceled by user."));
    QCOMPARE(app.messageTexts(), QStringList());  // given up, not failed
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(page.btnCancel->isHidden());
    QVERIFY(page.btnConnect->isEnabled());
    QVERIFY(page.edIPaddr->isEnabled());
    QVERIFY(w.jvtvMain_FBH->isEnabled());
}

// A close asked for while a command waits is carried out once it is over;
// one asked for while a connection opens also gives the opening up.
void ConnectionTest::closeDuringAWaitComesAfterIt() {
    TSimAppFixture app;
    app.show();
    app.connect();
    QVERIFY(app.window->Connected());
    app.simulator->faults().queue({sim::FaultKind::delay, 300});
    QTimer::singleShot(50, app.window.get(), &QWidget::close);
    QVERIFY(runCommand(app.dm->fDevice, 90, {""}).succeeded());
    QVERIFY(app.window->isVisible());
    QTRY_VERIFY(!app.window->isVisible());

    test::LoopbackListener listener;
    listener.fillBacklog();
    app.window->show();
    app.window->connectPage->btnConnect->click();  // disconnects
    app.window->connectPage->useTcp(QStringLiteral("127.0.0.1"), listener.port());
    QTimer::singleShot(50, app.window.get(), &QWidget::close);
    QElapsedTimer opening;
    opening.start();
    app.window->connectPage->btnConnect->click();
    QVERIFY2(opening.elapsed() < 1000, "the opening waited for its connect limit");
    QVERIFY(!app.window->Connected());
    QVERIFY(app.window->isVisible());
    QTRY_VERIFY(!app.window->isVisible());
}

QTEST_MAIN(ConnectionTest)
#include "connection_test.moc"
