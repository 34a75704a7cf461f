// The journal's text file: its exact bytes, and an earlier file that stays
// whole until a new one is complete.
#include "records/journal_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_environment.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode so that the BOM and the LF line ends are compared byte for byte.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text is a UTF-8 BOM followed by each line ended with LF; empty input gives just the BOM.
// Dropping the carets keeps the line width: "^T^O^T^A^L  123" and "TOTAL       123" are both 15
// characters, and the 5 removed carets come back as spaces before "123".
TEST(JournalFile, HoldsABomAndLfEndedLinesWithoutCarets) {
    EXPECT_EQ(journalFileText({}), "\xEF\xBB\xBF");
    EXPECT_EQ(journalFileText({"^T^O^T^A^L  123", "\tŠećer\t1.000", ""}),
              "\xEF\xBB\xBF"
              "TOTAL       123\n\tŠećer\t1.000\n\n");
    // Lines the view has already processed stay as they are.
    EXPECT_EQ(journalFileText({"TOTAL       123"}), journalFileText({"^T^O^T^A^L  123"}));
}

// Each test gets its own folder, named after the process id, with the target already holding
// "earlier". TearDown removes the whole folder.
class JournalFileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        std::ofstream(target, std::ios::binary) << "earlier";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder =
        fs::temp_directory_path() / ("tessel_ej_" + std::to_string(test::processId()));
    fs::path target = folder / "ej.txt";
};

// Appending does not touch the target. A writer dropped without commit leaves the target as it was
// and no other entry in the folder. Only commit replaces the content, in the same format as
// journalFileText.
TEST_F(JournalFileWriter, TheEarlierFileStaysUntilTheNewOneIsCommitted) {
    {
        TJournalFileWriter writer(target);
        ASSERT_TRUE(writer.good());
        EXPECT_TRUE(writer.append("^A  1"));
        EXPECT_EQ(contentOf(target), "earlier");
        // Dropped without a commit: an interrupted run.
    }
    EXPECT_EQ(contentOf(target), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    TJournalFileWriter writer(target);
    EXPECT_TRUE(writer.append("^A  1"));
    EXPECT_TRUE(writer.append("b"));
    EXPECT_TRUE(writer.commit());
    EXPECT_EQ(contentOf(target),
              "\xEF\xBB\xBF"
              "A   1\nb\n");
}

// The parent folder does not exist, so the writer is not good and every later call reports
// failure.
TEST_F(JournalFileWriter, AFileThatCannotBeWrittenSaysSo) {
    TJournalFileWriter writer(folder / "missing" / "ej.txt");
    EXPECT_FALSE(writer.good());
    EXPECT_FALSE(writer.append("a"));
    EXPECT_FALSE(writer.commit());
}

}  // namespace
}  // namespace tessel
