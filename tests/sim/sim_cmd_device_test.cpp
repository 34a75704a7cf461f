/*
 * Runs the simulated register's device commands through the RegisterTest fixture and checks each
 * answer. The commands covered are identification (90), named parameters (255), operator passwords
 * (101), the clock (61 and 62), serial number and fiscalization (91 and 72), the diagnostic report
 * (71) and the logo upload (202). Each test gets a newly built fixture, so a value written by one
 * command is seen only by later commands of the same test. Answers are checked as text fields,
 * numeric codes, status bits, or through the register's snapshot and update.
 */
#include <gtest/gtest.h>

#include "register_fixture.h"
#include "util/base64.h"

namespace tessel::sim::test {
namespace {

using DeviceTest = RegisterTest;

// The trailing separator shapes command 90's answer: with "#\t" the test expects 11 fields, field
// 0 "0" and the model at index 3; with a lone TAB it expects 9 fields, with the model at index 1.
TEST_F(DeviceTest, IdentificationReadsOfTheHost) {
    const Fields first = run(90, "#\t");
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first[0], "0");
    EXPECT_EQ(first[3], "TK-81 R");
    const Fields second = run(90, "\t");
    ASSERT_EQ(second.size(), 9u);
    EXPECT_EQ(second[1], "TK-81 R");
    // Without a TAB the host splits at TAB, comma and blank and reads no code.
    const std::string plain = decodeCodePage(execute(90, "").data, kCodePage1251);
    // rfind from position 0 is a prefix test, so the decoded answer must begin with the model
    // followed by a comma.
    EXPECT_EQ(plain.rfind("TK-81 R,", 0), 0u) << plain;
    EXPECT_EQ(plain.find('\t'), std::string::npos);
}

// Builds the fixture from a RegisterConfig whose first member is the model text, so identification
// reports "QN 12" instead of "TK-81 R".
class ModelTest : public RegisterTest {
protected:
    ModelTest() : RegisterTest(RegisterConfig{"QN 12"}) {}
};

TEST_F(ModelTest, ReportsTheConfiguredModelAndItsOperatorPasswords) {
    EXPECT_EQ(run(90, "#\t").at(3), "QN 12");
    EXPECT_EQ(run(255, "OperPasw\t0\t\t").at(1), "0001");
}

// Unknown code 99 answers -112000 and sets bits 1 and 5 of status byte 0. The next command, 74,
// must see status byte 0 back at 0x80, so the error bits do not outlive the answer that raised
// them.
TEST_F(DeviceTest, UnknownCommandRaisesTheInvalidCommandBits) {
    const Execution e = execute(99, "");
    EXPECT_EQ(e.code, -112000);
    EXPECT_TRUE((e.status[0] >> 1) & 1) << "# Command code is invalid";
    EXPECT_TRUE((e.status[0] >> 5) & 1) << "general error";
    for (std::uint8_t b : e.status) EXPECT_TRUE(b & 0x80) << "bit 7 is always 1";
    EXPECT_EQ(execute(74, "").status[0], 0x80) << "the next answer is clean again";
}

// Command 255 takes name, index and value, each ending in a TAB. An empty value reads, and the
// stored value comes back in field 1; a non-empty value writes and answers 0.
TEST_F(DeviceTest, NamedParametersReadWriteAndRefuse) {
    EXPECT_EQ(run(255, "DaylightSavingMinutes\t\t\t"), (Fields{"0", "60"}));
    EXPECT_EQ(code(255, "DaylightSavingMinutes\t\t0\t"), 0);
    EXPECT_EQ(run(255, "daylightsavingminutes\t\t\t").at(1), "0") << "names are case-insensitive";
    EXPECT_EQ(code(255, "APN\t1\tinternet\t"), 0);
    EXPECT_EQ(run(255, "APN\t1\t\t").at(1), "internet");
    // Writing index 1 leaves index 0 empty; index 2 is refused further down, so APN has two slots.
    EXPECT_EQ(run(255, "APN\t0\t\t").at(1), "");
    EXPECT_EQ(code(255, "LAN_IP\t\t \t"), 0) << "one blank is a value";
    EXPECT_EQ(run(255, "LAN_IP\t\t\t").at(1), " ");
    EXPECT_EQ(code(255, "ComPortBaudRate\t0\t9600\t"), 0);
    EXPECT_EQ(code(255, "KeyNDB_forbidden\t0\t1\t"), 0);
    EXPECT_EQ(run(255, "KeyNDB_forbidden\t\t\t").at(1), "1") << "no index is index 0";
    // A factory value read without any earlier write: index 7 of DPxx_PluCode gives "8".
    EXPECT_EQ(run(255, "DPxx_PluCode\t7\t\t").at(1), "8");

    struct Case {
        const char* parameters;
        std::int32_t code;
    };
    const Case refused[] = {
        {"NoSuchParameter\t\t\t", -100004},
        {"\t\t\t", -112101},
        {"APN\t2\t\t", -112202},  // index past the last
        {"APN\tx\t\t", -112202},
        {"PrnQuality\t\t21\t", -112203},  // out of range
        {"SDC_Buyer_checks\t\t2\t", -112203},
        {"ComPortBaudRate\t0\t9601\t", -112203},
        {"LAN_IP\t\t1234567890123456\t", -112203},
        {"BthVersion\t\t9\t", -104003},    // the register's own values
        {"OperPasw\t0\t1234\t", -104003},  // passwords change through 101 only
        {"IDnumber\t\tAB1234\t", -104003},
    };
    // The parameter text goes into the failure message, so a failing case names itself.
    for (const Case& c : refused) EXPECT_EQ(code(255, c.parameters), c.code) << c.parameters;
    // The refused PrnQuality write of 21 left the factory value "1" in place.
    EXPECT_EQ(run(255, "PrnQuality\t\t\t").at(1), "1");
}

// Command 101 takes operator number, old password and new password. OperPasw is indexed from 0, so
// operator 3's password is read back at index 2.
TEST_F(DeviceTest, OperatorPasswordChangeChecksOldAndUniqueness) {
    EXPECT_EQ(code(101, "3\t3\t4711\t"), 0);
    EXPECT_EQ(run(255, "OperPasw\t2\t\t").at(1), "4711");
    EXPECT_EQ(code(101, "3\t3\t5\t"), -102002) << "the old password changed";
    // Operator 4's old password is right here, yet the new one is refused with -120001 because it
    // is already in use.
    EXPECT_EQ(code(101, "4\t4\t4711\t"), -120001) << "operator 3 has it";
    // A nine-digit password and one with a letter are both refused with -112203.
    EXPECT_EQ(code(101, "4\t4\t123456789\t"), -112203);
    EXPECT_EQ(code(101, "4\t4\t12a\t"), -112203);
    // Operator 31 is outside the accepted range, and a missing new-password field gives -112103.
    EXPECT_EQ(code(101, "31\t1\t2\t"), -112201);
    EXPECT_EQ(code(101, "4\t4\t"), -112103);
    // None of the refused attempts changed operator 4, whose password at index 3 still reads "4".
    EXPECT_EQ(run(255, "OperPasw\t3\t\t").at(1), "4");
}

// Clock text is DD-MM-YY HH:MM:SS with an optional " DST" suffix, and the test expects the first
// read to be 05-07-24 14:03:09 in summer time. A December time reads back without the suffix. A
// March time written with the suffix keeps it while DaylightSavingMinutes is non-zero (factory
// 60).
TEST_F(DeviceTest, ClockSetAndReadWithSummerTimeSuffix) {
    EXPECT_EQ(run(62, ""), (Fields{"0", "05-07-24 14:03:09 DST"}));
    ASSERT_EQ(code(61, "31-12-23 23:59:58\t"), 0);
    EXPECT_EQ(run(62, "").at(1), "31-12-23 23:59:58");
    ASSERT_EQ(code(61, "26-03-23 03:00:00 DST\t"), 0);
    EXPECT_EQ(run(62, "").at(1), "26-03-23 03:00:00 DST");
    ASSERT_EQ(code(255, "DaylightSavingMinutes\t\t0\t"), 0);
    EXPECT_EQ(run(62, "").at(1), "26-03-23 03:00:00") << "no suffix without automatic summer time";
    // 30 February is refused as an invalid date, and a command with no fields at all gets -112101.
    EXPECT_EQ(code(61, "30-02-23 10:00:00\t"), -112201);
    EXPECT_EQ(code(61, ""), -112101);
}

// Fiscalization (72) needs the serial number set by 91 first. Bit 2 of status byte 4 tracks the
// serial number, and bit 3 of byte 5 tracks fiscalization.
TEST_F(DeviceTest, SerialNumberOnceThenFiscalization) {
    EXPECT_EQ(code(72, "AB1234\t1234\t"), -102003) << "no serial number yet";
    EXPECT_FALSE(statusBit(4, 2));
    // "AB12" is refused while "AB1234" is accepted, so the form of the number is checked before it
    // is stored.
    EXPECT_EQ(code(91, "AB12\t"), -102016);
    EXPECT_EQ(code(91, "\t"), -102003);
    ASSERT_EQ(code(91, "AB1234\t"), 0);
    EXPECT_TRUE(statusBit(4, 2)) << "Serial number and number of FM are set";
    EXPECT_EQ(code(91, "ZZ9999\t"), -104003) << "accepted once only";
    EXPECT_EQ(run(255, "IDnumber\t\t\t").at(1), "AB1234");
    EXPECT_EQ(run(90, "\t").at(7), "AB1234");

    // Fiscalization must name the stored serial number: "ZZ9999" gets -102018 even though the PIN
    // is given.
    EXPECT_EQ(code(72, "ZZ9999\t1234\t"), -102018);
    EXPECT_EQ(code(72, "AB1234\t\t"), -112202) << "an empty SAM PIN";
    EXPECT_FALSE(statusBit(5, 3));
    EXPECT_EQ(run(255, "Fiscalized\t\t\t").at(1), "0");
    ASSERT_EQ(code(72, "AB1234\t1234\t"), 0);
    EXPECT_TRUE(statusBit(5, 3)) << "Device is fiscalized";
    EXPECT_EQ(run(255, "Fiscalized\t\t\t").at(1), "1");
    // A second fiscalization of an already fiscalized register is refused with -110105.
    EXPECT_EQ(code(72, "AB1234\t1234\t"), -110105);
}

// The diagnostic report adds exactly one journal document, and argument 1 is refused. Setting
// paperEnd straight in the state raises the status bits, and the report is then refused with
// -112006.
TEST_F(DeviceTest, DiagnosticReportNeedsPaper) {
    const std::size_t before = reg_.snapshot().journal.size();
    EXPECT_EQ(code(71, "0\t"), 0);
    EXPECT_EQ(reg_.snapshot().journal.size(), before + 1);
    EXPECT_EQ(code(71, "1\t"), -112201);
    reg_.update([](RegisterState& s) { s.paperEnd = true; });
    EXPECT_TRUE(statusBit(2, 0)) << "# End of paper";
    EXPECT_TRUE(statusBit(0, 5)) << "general error";
    EXPECT_EQ(code(71, "0\t"), -112006);
}

// The 110-byte bitmap goes out in pieces of 54, 54 and 2 bytes. After each piece, field 1 is
// hexadecimal text of the running byte sum. After the first piece it is 66 ('B') + 77 ('M') + 52 ×
// 0x11 (884) = 1027, that is 0x403.
TEST_F(DeviceTest, LogoUploadKeepsARunningChecksumAndStoresTheBitmap) {
    Bytes bmp(110, 0x11);
    bmp[0] = 'B';
    bmp[1] = 'M';
    ASSERT_EQ(code(202, "START\t"), 0);
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < bmp.size(); at += 54) {
        const ByteView piece =
            ByteView(bmp).subspan(at, std::min<std::size_t>(54, bmp.size() - at));
        for (auto b : piece) sum += b;
        const Fields answer = run(202, encodeBase64(piece) + "\t");
        ASSERT_EQ(answer.at(0), "0");
        EXPECT_EQ(std::stoul(answer.at(1), nullptr, 16), sum) << "sum of every byte so far";
    }
    // STOPP reports the same total, but the logo is stored only by UPDATE; RESTART afterwards
    // still answers 0.
    EXPECT_EQ(std::stoul(run(202, "STOPP\t").at(1), nullptr, 16), sum);
    EXPECT_TRUE(reg_.snapshot().logo.empty()) << "stored only on UPDATE";
    ASSERT_EQ(code(202, "UPDATE\t"), 0);
    EXPECT_EQ(reg_.snapshot().logo, bmp);
    EXPECT_EQ(code(202, "RESTART\t"), 0);
}

// Upload commands are accepted only after START. The stopped upload "ABC" lacks the bitmap start,
// so UPDATE fails with -101010. A second UPDATE then finds no upload and gets -101003, and no logo
// is stored.
TEST_F(DeviceTest, LogoUploadRefusals) {
    EXPECT_EQ(code(202, "QUJD\t"), -101003) << "a piece before START";
    EXPECT_EQ(code(202, "STOPP\t"), -101003);
    ASSERT_EQ(code(202, "START\t"), 0);
    EXPECT_EQ(code(202, "QU=D\t"), -101010) << "not Base64";
    EXPECT_EQ(code(202, "QUJD\t"), 0);  // "ABC": no bitmap header
    EXPECT_EQ(code(202, "STOPP\t"), 0);
    EXPECT_EQ(code(202, "UPDATE\t"), -101010);
    EXPECT_EQ(code(202, "UPDATE\t"), -101003);
    EXPECT_TRUE(reg_.snapshot().logo.empty());
}

}  // namespace
}  // namespace tessel::sim::test
