// The settings file read when the window first shows: where it lives, the
// port, speed, address and port fields, and the keys a TCP port out of range
// leaves alone.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "app/pages/connect_page.h"
#include "support/app_fixture.h"

using namespace tessel;
using tessel::testing::TAppFixture;

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void readAtStart_data();
    void readAtStart();
    void unusableKeysKeepTheModelsValuesAndAreNamed();
    void noSettingsFileMeansNothingLoaded_data();
    void noSettingsFileMeansNothingLoaded();
    void settingsFileLocation_data();
    void settingsFileLocation();
};

void SettingsTest::readAtStart_data() {
    QTest::addColumn<QStringList>("portList");  // empty: the built-in "COM 1" ... "COM 20"
    QTest::addColumn<QString>("program");       // the [Program] lines
    QTest::addColumn<QString>("port");          // selected entry, empty for none
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("tcpPort");
    const QStringList longForm{"COM 003", "COM 007"};
    QTest::newRow("short text, long list")
        << longForm << "COMPort=COM 7\r\nBaudRate=57600\r\nPort=4001\r\nIPAddress=10.1.2.3"
        << "COM 007"
        << "57600"
        << "10.1.2.3"
        << "4001";
    // A port that is not in the list leaves the first one selected, silently.
    QTest::newRow("long text, short list") << QStringList() << "COMPort=COM 007\r\nBaudRate=9600"
                                           << "COM 1"
                                           << "9600"
                                           << "192.168.0.1"
                                           << "3999";
    const QStringList devices{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"};
    QTest::newRow("COM n is the device of COMn") << devices << "COMPort=COM 3"
                                                 << "/dev/ttyS2"
                                                 << "115200"
                                                 << "192.168.0.1"
                                                 << "3999";
    QTest::newRow("COM n without its device") << devices << "COMPort=COM 9"
                                              << "/dev/ttyS0"
                                              << "115200"
                                              << "192.168.0.1"
                                              << "3999";
    QTest::newRow("device path that is gone") << devices << "COMPort=/dev/ttyACM4"
                                              << "/dev/ttyS0"
                                              << "115200"
                                              << "192.168.0.1"
                                              << "3999";
    QTest::newRow("Windows blank in the text") << longForm << "COMPort=COM 3\r\nBaudRate=2400"
                                               << "COM 003"
                                               << "2400"
                                               << "192.168.0.1"
                                               << "3999";
    QTest::newRow("device path") << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}
                                 << "COMPort=/dev/ttyUSB0"
                                 << "/dev/ttyUSB0"
                                 << "115200"
                                 << "192.168.0.1"
                                 << "3999";
    QTest::newRow("speed not in the list") << longForm << "COMPort=COM 3\r\nBaudRate=12345"
                                           << "COM 003"
                                           << ""
                                           << "192.168.0.1"
                                           << "3999";
    // The reading ends at the port: the speed before it counts, the address
    // after it keeps the value in use, and so does the port itself.
    QTest::newRow("TCP port above 65535")
        << longForm << "COMPort=COM 7\r\nBaudRate=4800\r\nPort=70000\r\nIPAddress=10.9.9.9"
        << "COM 007"
        << "4800"
        << "127.0.0.1"
        << "3999";
}

void SettingsTest::readAtStart() {
    QFETCH(QStringList, portList);
    QFETCH(QString, program);
    QFETCH(QString, port);
    QFETCH(QString, speed);
    QFETCH(QString, address);
    QFETCH(QString, tcpPort);
    TAppFixture app;
    QVERIFY(QDir().mkpath(app.path("Settings")));
    {
        QFile file(app.path("Settings/settings.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("[DeviceDepended]\r\nProtocolType=2\r\n[Program]\r\n"
                    "CommunicationType=TCPIP\r\n" +
                    program + "\r\n")
                       .toUtf8());
    }
    // No serial devices here, so the list keeps what it holds.
    app.dm->misc.comPorts().setRootDirectory(app.path("no-devices").toStdString());
    TConnectPage& page = *app.window->connectPage;
    if (!portList.isEmpty()) {
        page.cbxCOM->clear();
        page.cbxCOM->addItems(portList);
    }
    app.show();
    QCOMPARE(page.cbxCOM->currentText(), port);
    QCOMPARE(page.cbxCOM->currentIndex() < 0, port.isEmpty());
    QCOMPARE(page.cbxSPEED->currentText(), speed);
    QCOMPARE(page.edIPaddr->text(), address);
    QCOMPARE(page.edPort->text(), tcpPort);
    // The check box stays as the person left it; connecting decides.
    QVERIFY(!page.chbxTCP->isChecked());
    QCOMPARE(app.messageTexts(), QStringList());
}

// A file written by hand or by another tool: no protocol type, a code page
// we cannot convert to and a port out of range. The model's protocol, code
// page and status table stay, and the window says which keys it skipped.
void SettingsTest::unusableKeysKeepTheModelsValuesAndAreNamed() {
    TAppFixture app;
    QVERIFY(QDir().mkpath(app.path("Settings")));
    {
        QFile file(app.path("Settings/settings.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[DeviceDepended]\r\nCodePage=866\r\n[Program]\r\nPort=99999\r\n");
    }
    app.dm->misc.comPorts().setRootDirectory(app.path("no-devices").toStdString());
    TLowLevel& lowLevel = app.dm->fDevice.dd().LowLevel();
    const std::string coverText = lowLevel.get_sBytesDescription(0, 6);
    app.show();
    QCOMPARE(lowLevel.ProtocolType(), TPacketFormat::protocol_Type2);
    QCOMPARE(app.dm->fDevice.dd().CodePage(), 1251u);
    QCOMPARE(lowLevel.get_sBytesDescription(0, 6), coverText);
    QVERIFY(!lowLevel.get_sBytesCheckingFor(0, 6, lowLevel.errorCheckType()));
    QCOMPARE(app.window->statusPanelText(1),
             QStringLiteral("settings.ini: could not read CodePage, Port; the default is used"));
    QCOMPARE(app.messageTexts(), QStringList());
}

void SettingsTest::noSettingsFileMeansNothingLoaded_data() {
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("no settings folder") << false;
    QTest::newRow("settings folder without the file") << true;
}

// Looking for the file creates nothing, and the page keeps what it showed.
void SettingsTest::noSettingsFileMeansNothingLoaded() {
    QFETCH(bool, withFolder);
    TAppFixture app;
    if (withFolder) QVERIFY(QDir().mkpath(app.path("Settings")));
    app.dm->misc.comPorts().setRootDirectory(app.path("no-devices").toStdString());
    app.show();
    QCOMPARE(QFileInfo::exists(app.path("Settings")), withFolder);
    QVERIFY(!QFileInfo::exists(app.path("Settings/settings.ini")));
    const TConnectPage& page = *app.window->connectPage;
    QCOMPARE(page.edPort->text(), QStringLiteral("3999"));
    QCOMPARE(page.edIPaddr->text(), QString());
    QCOMPARE(page.cbxCOM->currentText(), QStringLiteral("COM 2"));
    QCOMPARE(page.cbxSPEED->currentText(), QStringLiteral("115200"));
}

void SettingsTest::settingsFileLocation_data() {
    QTest::addColumn<QString>("existing");    // there at start: a file, a folder (ends in /), none
    QTest::addColumn<bool>("configHomeSet");  // XDG_CONFIG_HOME, else ~/.config
    QTest::addColumn<QString>("used");        // the file read and written
    QTest::newRow("./Settings holds a file")
        << "Settings/settings.ini" << true << "Settings/settings.ini";
    QTest::newRow("./Settings without a file")
        << "Settings/" << true << "config/tessel/settings.ini";
    QTest::newRow("the configuration folder holds one")
        << "config/tessel/settings.ini" << true << "config/tessel/settings.ini";
    QTest::newRow("none yet") << "" << true << "config/tessel/settings.ini";
    QTest::newRow("no XDG_CONFIG_HOME") << "" << false << ".config/tessel/settings.ini";
}

void SettingsTest::settingsFileLocation() {
    QFETCH(QString, existing);
    QFETCH(bool, configHomeSet);
    QFETCH(QString, used);
    TAppFixture app;  // HOME, XDG_CONFIG_HOME and the working folder are its own
    if (!configHomeSet) ::unsetenv("XDG_CONFIG_HOME");
    if (!existing.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(app.path(existing)).path()));
        if (!existing.endsWith('/')) {
            QFile file(app.path(existing));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Program]\r\nIPAddress=127.0.0.5\r\n");
        }
    }
    app.dm->misc.comPorts().setRootDirectory(app.path("no-devices").toStdString());
    app.show();
    if (existing == used) QCOMPARE(app.window->connectPage->edIPaddr->text(), "127.0.0.5");

    app.dm->fDevice.TCPIP().setAddress("127.0.0.9");
    QVERIFY(app.dm->settings_Save_ToFile());
    QFile file(app.path(used));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("IPAddress=127.0.0.9"));
    for (const QString& other :
         {QStringLiteral("Settings/settings.ini"), QStringLiteral("config/tessel/settings.ini"),
          QStringLiteral(".config/tessel/settings.ini")}) {
        if (other != used) QVERIFY2(!QFile::exists(app.path(other)), qPrintable(other));
    }
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
