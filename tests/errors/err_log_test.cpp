/*
 * Tests how TErrContainer writes its log file: which calls produce a line, the txt and csv line
 * layouts, the row limit, line-end handling, code pages, rewrite versus append mode, and how
 * failures show up as false results or as ETesselError. The ErrLog fixture declares
 * TempUserFolders before the container, so the folders exist before the container is constructed.
 * The fixture reads the log back through the container's own folder and file name. Every line must
 * end with CR LF: fileLines splits on that pair and flags any tail that lacks it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "errors/err_container.h"
#include "errors/error_exception.h"
#include "errors/log_lines.h"
#include "support/temp_user_folders.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// Matches a stamp shaped dd.dd.dddd dd:dd:dd. Tests place it between escaped brackets for txt
// lines and between quotes for csv lines.
const std::string kStamp = R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)";

class ErrLog : public ::testing::Test {
protected:
    // Builds the path the container itself uses, its log folder joined with the log file's name,
    // so the tests follow any change made through setLog.
    fs::path logPath() const { return fs::path(err.Folders().Log()) / err.LogFile().FileName(); }

    std::string fileBytes() const {
        std::ifstream in(logPath(), std::ios::binary);
        // Reads the whole file in binary mode so CR LF pairs reach the checks unchanged. A missing
        // file yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The container creates the folder only when it writes a log itself.
    void writeFile(const std::string& bytes) const {
        fs::create_directories(logPath().parent_path());
        // Binary mode keeps the given line ends byte for byte, which the line-end test depends on.
        std::ofstream(logPath(), std::ios::binary) << bytes;
    }

    // The file's lines, each of which must end with CR LF.
    std::vector<std::string> fileLines() const {
        const auto bytes = fileBytes();
        std::vector<std::string> lines;
        std::string::size_type start = 0;
        while (start < bytes.size()) {
            const auto end = bytes.find("\r\n", start);
            // Example: the bytes "a\r\nb" give "a". The search for "b" then finds no CR LF, the
            // expectation records a failure and the loop stops, so the result is just "a".
            EXPECT_NE(end, std::string::npos) << "unterminated line in " << bytes;
            if (end == std::string::npos) break;
            lines.push_back(bytes.substr(start, end - start));
            // Skips both bytes of the CR LF.
            start = end + 2;
        }
        return lines;
    }

    TempUserFolders user;
    TErrContainer err;
};

TEST_F(ErrLog, LogErrorsWritesOneLinePerNonZeroCode) {
    // With setLogErrors on, setLastErrorCode itself writes a line for each non-zero code.
    err.LogFile().setLogErrors(true);
    err.setLastErrorCode(0);
    // Code 0 writes nothing and does not even create the file.
    EXPECT_FALSE(fs::exists(logPath()));

    err.setLastErrorCode(-26);
    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line carries the [ErrorCode:-26] tag followed by the unknown-error fallback text with
    // the code in brackets.
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex(R"(\[)" + kStamp +
                             R"(\]\[ErrorCode:-26\]: General error/Unknown error\. \[-26\])")))
        << lines[0];

    // Setting -26 again is not collapsed into the earlier line, and the 0 after it adds nothing,
    // so the file holds two lines.
    err.setLastErrorCode(-26);
    err.setLastErrorCode(0);
    EXPECT_EQ(fileLines().size(), 2u);
}

TEST_F(ErrLog, LineFormatsOfEveryMethod) {
    // Code 53 is outside every group, so its text is the unknown-error fallback. Both the by-code
    // and last-error cases below reuse that text.
    err.setLastErrorCode(53);
    struct Case {
        TLogFileFormats format;
        std::function<bool()> log;
        std::string pattern;
    };
    // The quotes inside the message are kept as they are in csv, not doubled.
    const std::string message = R"(He said "hi")";
    const std::string unknown53 = R"(General error/Unknown error\. \[53\])";
    const Case cases[] = {
        {TLogFileFormats::txt, [&] { return err.log_Message(message); },
         R"(\[)" + kStamp + R"(\]: He said "hi")"},
        {TLogFileFormats::csv, [&] { return err.log_Message(message); },
         "\"" + kStamp + R"(";"He said "hi"";)"},
        // The given code goes beside the current text, not the code's own text.
        {TLogFileFormats::txt, [&] { return err.log_MessageByCode(-7); },
         R"(\[)" + kStamp + R"(\]\[ErrorCode:-7\]: )" + unknown53},
        {TLogFileFormats::csv, [&] { return err.log_MessageByCode(-7); },
         "\"" + kStamp + R"(";"ErrorCode:-7";")" + unknown53 + "\";"},
        {TLogFileFormats::txt, [&] { return err.log_LastError(); },
         R"(\[)" + kStamp + R"(\]\[ErrorCode:53\]: )" + unknown53},
        {TLogFileFormats::csv, [&] { return err.log_LastError(); },
         "\"" + kStamp + R"(";"ErrorCode:53";")" + unknown53 + "\";"},
    };
    for (const auto& c : cases) {
        err.LogFile().setFileFormat(c.format);
        // Rewrite mode replaces the file on each call, so after each case the file holds only the
        // line just logged.
        err.LogFile().setAppendFile(false);
        // Each method returns true once its line is written.
        ASSERT_TRUE(c.log());
        const auto lines = fileLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.pattern))) << lines[0];
    }
}

TEST_F(ErrLog, ExceptionLogGoesToTheGivenFolderUnderTheSameName) {
    const auto other = user.root() / "other" / "deeper";
    // The target folder does not exist yet, and both levels of it must be created.
    ASSERT_TRUE(err.log_Exception_Ex(other.string(), "boom"));
    std::ifstream in(other / err.LogFile().FileName(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The whole file is matched, CR LF included, so exactly one line was written there.
    EXPECT_TRUE(std::regex_match(bytes, std::regex(R"(\[)" + kStamp + R"(\]: boom\r\n)"))) << bytes;
    // The usual log folder gets no file.
    EXPECT_FALSE(fs::exists(logPath()));
}

TEST_F(ErrLog, LastErrorWithCodeZeroWritesNothing) {
    // The last code is still 0: the method reports success without creating a file.
    EXPECT_TRUE(err.log_LastError());
    EXPECT_FALSE(fs::exists(logPath()));
}

// While the old rows are fewer than a positive limit, none are dropped. Once they reach it, the
// oldest are cut so that the result stays below the limit, with the new row always kept. Example:
// limit 3 with 7 old rows leaves old 7 plus new, two rows. A limit of 0 means no cut.
TEST_F(ErrLog, RowLimitKeepsTheNewestRowsBelowTheLimit) {
    struct Case {
        std::int32_t limit;
        int existing;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {3, 2, {"old 1", "old 2", "new"}},
        {3, 3, {"old 3", "new"}},
        {3, 7, {"old 7", "new"}},
        {0, 4, {"old 1", "old 2", "old 3", "old 4", "new"}},
        // A limit of 1 still keeps the row just logged.
        {1, 1, {"new"}},
    };
    for (const auto& c : cases) {
        std::string existing;
        // Old rows have no stamp, so the stripping below leaves them as they are.
        for (int i = 1; i <= c.existing; ++i) existing += "old " + std::to_string(i) + "\r\n";
        writeFile(existing);
        err.LogFile().setRowsCountLimitation(c.limit);
        ASSERT_TRUE(err.log_Message("new"));
        auto lines = fileLines();
        for (auto& line : lines) {
            // Cuts the stamp prefix of the new row so that it compares as just its message.
            const auto message = line.find("]: ");
            if (message != std::string::npos) line = line.substr(message + 3);
        }
        EXPECT_EQ(lines, c.kept) << "limit " << c.limit << ", " << c.existing << " rows";
    }
}

// LF, CR and CR LF are each read as one line end. fileLines would flag any end other than CR LF,
// so passing means every old line was rewritten with CR LF.
TEST_F(ErrLog, ExistingLinesAreReadWithAnyLineEndAndRewrittenWithCrLf) {
    writeFile("one\ntwo\rthree\r\n");
    ASSERT_TRUE(err.log_Message("four"));
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "three");
}

TEST_F(ErrLog, FileIsWrittenInTheLanguagesCodePage) {
    struct Case {
        TErrorLanguages language;
        std::string message;
        std::string bytes;
    };
    const Case cases[] = {
        {TErrorLanguages::Russian, "Ошибка", "\xCE\xF8\xE8\xE1\xEA\xE0"},
        {TErrorLanguages::Poland, "Błąd",
         "B\xB3\xB9"
         "d"},
        {TErrorLanguages::SerbianLatin, "čćđšž", "\xE8\xE6\xF0\x9A\x9E"},
        {TErrorLanguages::SerbianCyrillic, "љњџђћ", "\x9A\x9C\x9F\x90\x9E"},
    };
    for (const auto& c : cases) {
        // Each language's message is written as UTF-8 in the source and must reach the file as the
        // byte string listed for that language.
        err.setLanguage(c.language);
        // Rewrite mode first, so the file holds only this language's line.
        err.LogFile().setAppendFile(false);
        ASSERT_TRUE(err.log_Message(c.message));
        const auto first = fileBytes();
        EXPECT_TRUE(first.ends_with("]: " + c.bytes + "\r\n")) << first;

        // Appending decodes the old line in the same code page: it comes back unchanged.
        err.LogFile().setAppendFile(true);
        ASSERT_TRUE(err.log_Message(c.message));
        // The first write stays a byte-for-byte prefix of the file after the append.
        EXPECT_TRUE(fileBytes().starts_with(first));
    }
}

TEST_F(ErrLog, RewriteModeDeletesTheOldFileFirst) {
    writeFile("old 1\r\nold 2\r\n");
    err.LogFile().setAppendFile(false);
    // The two existing rows vanish because rewrite mode removes the file before the new row goes
    // in.
    ASSERT_TRUE(err.log_Message("new"));
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("]: new"));
}

TEST_F(ErrLog, UnusableFolderOrFileFailsWithoutWriting) {
    // Even root cannot create a folder below a plain file.
    const auto blocker = user.root() / "plain_file";
    std::ofstream(blocker) << "x";
    const auto log = err.Folders().Log();
    // Points the log folder below a regular file, so no folder can be made there and every method
    // below must return false instead of throwing.
    err.Folders().setLog((blocker / "log").string());
    EXPECT_FALSE(err.log_Message("lost"));
    EXPECT_FALSE(err.log_Exception_Ex((blocker / "log").string(), "lost"));
    // A non-zero code, so log_LastError really tries to write instead of returning early as it
    // does for 0.
    err.setLastErrorCode(-26);
    EXPECT_FALSE(err.log_LastError());
    EXPECT_FALSE(err.log_MessageByCode(-26));

    // A "file" that cannot be deleted for a rewrite: a folder with content.
    err.Folders().setLog(log);
    fs::create_directories(logPath() / "inside");
    err.LogFile().setAppendFile(false);
    EXPECT_FALSE(err.log_Message("lost"));
    // The folder and its content are still there: the failed delete stopped the write.
    EXPECT_TRUE(fs::is_directory(logPath() / "inside"));
}

TEST_F(ErrLog, FailuresRaiseWithTheMethodNamedInFront) {
    // The log "file" is a folder: it can be neither read nor written.
    fs::create_directories(logPath());
    err.setLastErrorCode(-26);
    struct Case {
        std::string method;
        std::function<void()> log;
    };
    const Case cases[] = {
        {"log_Message", [&] { err.log_Message("x"); }},
        {"log_MessageByCode", [&] { err.log_MessageByCode(-1); }},
        {"log_LastError", [&] { err.log_LastError(); }},
        {"log_Exception_Ex", [&] { err.log_Exception_Ex(err.Folders().Log(), "x"); }},
        {"log_LastError",
         [&] {
             // With logging on, setLastErrorCode writes through log_LastError, so its failure is
             // reported under that name.
             err.LogFile().setLogErrors(true);
             err.setLastErrorCode(-5);
         }},
    };
    for (const auto& c : cases) {
        try {
            c.log();
            ADD_FAILURE() << c.method << " did not raise";
        } catch (const ETesselError& e) {
            // The prefix is compared byte for byte, its spelling included.
            const std::string prefix = "Exception in \"TErrContainer." + c.method + "\" metod: ";
            EXPECT_TRUE(std::string(e.what()).starts_with(prefix)) << e.what();
            EXPECT_GT(std::string(e.what()).size(), prefix.size()) << e.what();
        }
    }
    // The code was stored before the log write failed.
    EXPECT_EQ(err.LastErrorCode(), -5);
}

TEST_F(ErrLog, UnknownCodePageRaisesBeforeTouchingTheFile) {
    writeFile("kept\r\n");
    // Selects a code page the logger is expected to reject. The throw must come before rewrite
    // mode deletes the file, so the old content survives.
    err.LogFile().setCodePage(437);
    err.LogFile().setAppendFile(false);
    EXPECT_THROW(err.log_Message("x"), ETesselError);
    EXPECT_EQ(fileBytes(), "kept\r\n");
}

TEST_F(ErrLog, CreateLogFileProbesTheLogFolderAndTruncatesOnlyOnRequest) {
    // Creates the missing file empty and records that the log folder is accessible.
    ASSERT_TRUE(err.create_LogFile(false));
    EXPECT_TRUE(err.AccessTo().LogFolder());
    EXPECT_EQ(fileBytes(), "");

    writeFile("kept\r\n");
    // With false an existing file keeps its content; with true it is emptied.
    ASSERT_TRUE(err.create_LogFile(false));
    EXPECT_EQ(fileBytes(), "kept\r\n");
    ASSERT_TRUE(err.create_LogFile(true));
    EXPECT_EQ(fileBytes(), "");
}

TEST(LogLines, CsvFieldsAreQuotedAsTheyAre) {
    // Each field is wrapped in quotes and followed by ';'. Quotes inside are not doubled, and a
    // ';' inside stays.
    EXPECT_EQ(to_CSVField(""), "\"\";");
    EXPECT_EQ(to_CSVField("a;\"b\""), "\"a;\"b\"\";");
    // formatLogLine joins the stamp, the ErrorCode tag and the message as three such fields.
    EXPECT_EQ(formatLogLine(TLogFileFormats::csv, "01.02.2024 03:04:05", -100001, "x"),
              "\"01.02.2024 03:04:05\";\"ErrorCode:-100001\";\"x\";");
}

}  // namespace
}  // namespace tessel
