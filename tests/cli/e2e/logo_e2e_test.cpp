// tessel logo against a register of its own: what it stores is compared
// byte for byte with what was meant to go.

#include "program_test.h"
#include "records/logo_bmp.h"
#include "records/logo_upload.h"

namespace tessel::cli::test {
namespace {

// Helpers that move bytes in and out of files in the test folder and read the logo the simulator
// holds.
class LogoProgram : public OwnRegisterProgramTest {
protected:
    std::string write(const std::string& name, const Bytes& bytes) {
        // The bytes go into a std::string unchanged, so a binary bitmap keeps every byte.
        return file(name, std::string(bytes.begin(), bytes.end()));
    }
    Bytes read(const std::string& name) {
        const std::string text = content(name);
        return Bytes(text.begin(), text.end());
    }
    Bytes storedLogo() { return state().logo; }
};

// A picture with something on it, so a white logo cannot pass for it.
TLogoPicture striped(int width, int height) {
    // Rows 0, 3, 6 and so on are black over the full width: for a height of 120 that makes 40
    // black rows.
    TLogoPicture p(width, height);
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; ++x) p.set(x, y, TLogoPicture::kBlack);
    return p;
}

TEST_F(LogoProgram, LoadSendsTheFileUnchangedAndDeleteSendsWhite) {
    const Bytes logo = writeBmp1(striped(384, 120));
    const RunResult load = tessel({"logo", "load", write("logo.bmp", logo)});
    ASSERT_EQ(load.exitStatus, 0) << load.err;
    // A 384 x 120 bitmap goes up as 108 pieces, with three more commands than pieces.
    EXPECT_EQ(load.out, "pieces 108 (111 commands)\n");
    EXPECT_EQ(storedLogo(), logo);

    const RunResult remove = tessel({"--json", "logo", "delete"});
    ASSERT_EQ(remove.exitStatus, 0) << remove.err;
    // Deleting sends as many pieces as a load. 5822 bytes is a one-bit 384 x 120 bitmap: 48 bytes
    // a row times 120 rows, plus 62 bytes of headers and palette.
    EXPECT_EQ(remove.out, R"({"ok": true, "code": 0, "message": "", "pieces": 108, )"
                          R"("commands": 111, "stopped": false, "bytes": 5822})"
                          "\n");
    EXPECT_EQ(storedLogo(), whiteLogoFile());
    const TBmpFile white = readBmp(storedLogo());
    EXPECT_EQ(white.bitsPerPixel, 1);
    // The stored white file decodes to a blank picture of the full size.
    EXPECT_EQ(white.picture, TLogoPicture(384, 120));
}

TEST_F(LogoProgram, LoadRefusesWhatDoesNotFitOrIsNoBitmap) {
    struct Case {
        const char* name;
        Bytes file;
        const char* said;
    };
    // One pixel too many in either direction is refused, and so is a file whose first bytes are a
    // PNG's rather than a bitmap's.
    const Case cases[] = {
        {"tall.bmp", writeBmp1(striped(384, 121)), "Wrong size. 384 x 121"},
        {"wide.bmp", writeBmp1(striped(385, 120)), "Wrong size. 385 x 120"},
        {"logo.png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "not a bitmap"},
    };
    for (const Case& c : cases) {
        const RunResult load = tessel({"logo", "load", write(c.name, c.file)});
        EXPECT_EQ(load.exitStatus, 2) << c.name;
        EXPECT_NE(load.err.find(c.said), std::string::npos) << load.err;
    }
    // No case reached the register, so nothing was ever stored.
    EXPECT_TRUE(storedLogo().empty());
}

TEST_F(LogoProgram, OnlyTheQn12TakesAWideLogo) {
    const Bytes wide = writeBmp1(striped(576, 120));
    const std::string path = write("wide.bmp", wide);
    // The default simulator refuses a 576-pixel-wide logo as a usage error.
    EXPECT_EQ(tessel({"logo", "load", path}).exitStatus, 2);
    // A second simulator that reports the model QN 12 accepts the same file and stores it as sent.
    sim::SimulatorOptions options;
    options.model = "QN 12";
    sim::Simulator qn12(options);
    qn12.start();
    const RunResult load = tesselAt(qn12.tcpPort(), {"logo", "load", path});
    EXPECT_EQ(load.exitStatus, 0) << load.err;
    EXPECT_EQ(qn12.registerState().snapshot().logo, wide);
    qn12.stop();
}

TEST_F(LogoProgram, ConvertMakesAOneBitLogoOfTheModelsSize) {
    const std::string big = write("big.bmp", writeBmp1(striped(800, 300)));
    struct Case {
        std::vector<std::string> extra;
        int width;
    };
    // With no model, convert makes the logo 384 wide and with QN 12 it makes it 576, both 120
    // high, from an 800 x 300 source.
    const Case cases[] = {{{}, 384}, {{"--model", "QN 12", "--threshold", "100"}, 576}};
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"logo", "convert", big, "-o", "out.bmp"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        // Run without --connect, since converting works on the files alone.
        const RunResult convert = runTessel(arguments, folder);
        ASSERT_EQ(convert.exitStatus, 0) << convert.err;
        const TBmpFile out = readBmp(read("out.bmp"));
        ASSERT_TRUE(out.ok()) << out.error;
        EXPECT_EQ(out.bitsPerPixel, 1);
        EXPECT_EQ(out.picture.width, c.width);
        EXPECT_EQ(out.picture.height, 120);
    }
    // An unknown model name is a usage error.
    EXPECT_EQ(
        runTessel({"logo", "convert", big, "-o", "x.bmp", "--model", "LS 99"}, folder).exitStatus,
        2);
}

}  // namespace
}  // namespace tessel::cli::test
