/*
 * Tests the error container and its helpers. It covers the defaults, how a new code or language
 * re-texts the message at once, and how a detail text follows its code. Folders are placed from
 * the user environment and the program name. Folders are created and probed only on an explicit
 * check. Stored folder paths get one trailing delimiter. Write-access checks are tested, and the
 * log file name follows the program and format. Each fixture test gets its own temporary user
 * folders through TempUserFolders.
 */
#include "errors/err_container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "errors/error_text.h"
#include "support/temp_user_folders.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

class ErrContainer : public ::testing::Test {
protected:
    // Gives each test of this fixture its own temporary user folders.
    TempUserFolders user;
};

// The form every stored folder is expected in: the path plus one trailing "/".
std::string folderText(const fs::path& path) {
    return path.string() + "/";
}

// Sorted, so comparisons do not depend on directory iteration order.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ErrContainer, NewContainerReportsNoError) {
    TErrContainer err;
    EXPECT_EQ(err.LastErrorCode(), 0);
    EXPECT_EQ(err.LastErrorMessage(), "No error");
    EXPECT_EQ(err.Language(), TErrorLanguages::English);
    EXPECT_TRUE(err.RaiseMode());
    EXPECT_FALSE(err.LogFile().LogErrors());
    EXPECT_EQ(err.LogFile().FileFormat(), TLogFileFormats::txt);
    EXPECT_EQ(err.LogFile().RowsCountLimitation(), 2048);
    // Default code page 1251, the same one English selects in the language test below.
    EXPECT_EQ(err.LogFile().CodePage(), 1251);
    EXPECT_TRUE(err.LogFile().AppendFile());
}

TEST_F(ErrContainer, SettingACodeTextsItAtOnce) {
    TErrContainer err;
    // 53 lies outside every catalogue group, so it gets the generic text with the code in
    // brackets.
    err.setLastErrorCode(53);
    EXPECT_EQ(err.LastErrorMessage(), "General error/Unknown error. [53]");
    err.setLastErrorCode(-26);
    EXPECT_EQ(err.LastErrorCode(), -26);
    EXPECT_EQ(err.LastErrorMessage(), "General error/Unknown error. [-26]");
    err.setLastErrorCode(0);
    EXPECT_EQ(err.LastErrorMessage(), "No error");
}

TEST_F(ErrContainer, ADetailTravelsBesideTheCodeUntilTheCodeChanges) {
    TErrContainer err;
    // The detail is kept apart from the catalogue message.
    err.setLastError(-3, "/dev/ttyS9: no such device");
    EXPECT_EQ(err.LastErrorMessage(), "Open error");  // the catalogue text is untouched
    EXPECT_EQ(err.LastErrorDetail(), "/dev/ttyS9: no such device");
    // Reporting the same failure again (as a caller catching it does) keeps it.
    err.setLastErrorCode(-3);
    EXPECT_EQ(err.LastErrorDetail(), "/dev/ttyS9: no such device");
    // Another outcome never inherits it.
    err.setLastErrorCode(-1);
    EXPECT_EQ(err.LastErrorDetail(), "");
    err.setLastError(-3, "x");
    err.setLastErrorCode(0);
    EXPECT_EQ(err.LastErrorDetail(), "");
}

TEST_F(ErrContainer, LanguageSwitchRetextsAndPicksTheCodePage) {
    struct Case {
        TErrorLanguages language;
        std::int32_t codePage;
    };
    // Poland and Romanian select 1250; the other three select 1251.
    const Case cases[] = {{TErrorLanguages::Poland, 1250},
                          {TErrorLanguages::Bulgarian, 1251},
                          {TErrorLanguages::Romanian, 1250},
                          {TErrorLanguages::Russian, 1251},
                          {TErrorLanguages::English, 1251}};
    TErrContainer err;
    err.setLastErrorCode(-26);
    for (const auto& c : cases) {
        err.setLanguage(c.language);
        EXPECT_EQ(err.LogFile().CodePage(), c.codePage) << static_cast<int>(c.language);
        // Messages match the catalogue in the same language, for both the stored code and a code
        // looked up directly.
        EXPECT_EQ(err.LastErrorMessage(), errorText_ByCode(-26, c.language));
        EXPECT_EQ(err.get_ErrorMessageByCode(53), errorText_ByCode(53, c.language));
    }
}

TEST_F(ErrContainer, FoldersFollowTheUserEnvironmentAndTheProgramName) {
    // The program folder's entries and modification time are recorded to show later that nothing
    // is written there.
    const auto program = test::runningProgramPath();
    const auto programFolderBefore = namesIn(program.parent_path());
    const auto programFolderTime = fs::last_write_time(program.parent_path());
    TErrContainer err;
    EXPECT_EQ(err.Folders().AppData(), folderText(user.data()));
    EXPECT_EQ(err.Folders().Personal(), folderText(user.home()));
    EXPECT_EQ(err.Folders().RealApp(), folderText(program.parent_path()));
    // Our own folders are joined with "/", which Windows takes as well.
    EXPECT_EQ(err.Folders().Log(), folderText(user.data()) + "Tessel/SRB/Log/errors_tests/");
    // The log file name is the program name "errors_tests" plus "_log.txt". The same name is the
    // last folder of the log path.
    EXPECT_EQ(err.LogFile().FileName(), "errors_tests_log.txt");

    // With logging off a new container creates and probes nothing.
    EXPECT_FALSE(fs::exists(user.data()));
    EXPECT_TRUE(namesIn(user.home()).empty());
    // No folder has been probed yet, so no access flag is set.
    EXPECT_FALSE(err.AccessTo().LogFolder());
    err.setLastErrorCode(-3);
    EXPECT_FALSE(fs::exists(user.data()));

    // The write tests, when asked for, leave nothing behind, and nothing at
    // all is written next to the program.
    ASSERT_TRUE(err.check_FoldersForAccess());
    EXPECT_TRUE(err.AccessTo().AppDataFolder());
    EXPECT_TRUE(err.AccessTo().PersonalFolder());
    EXPECT_TRUE(err.AccessTo().LogFolder());
    EXPECT_TRUE(fs::is_directory(err.Folders().Log()));
    // Only the "Tessel" chain is created under the data folder, and the probes leave no files in
    // any folder.
    EXPECT_EQ(namesIn(user.data()), std::vector<std::string>{"Tessel"});
    EXPECT_TRUE(namesIn(user.home()).empty());
    EXPECT_TRUE(namesIn(err.Folders().Log()).empty());
    EXPECT_EQ(namesIn(program.parent_path()), programFolderBefore);
    EXPECT_EQ(fs::last_write_time(program.parent_path()), programFolderTime);
}

TEST_F(ErrContainer, DataFolderFallsBackToTheHomeFolder) {
    // Skipped where user folders do not come from XDG variables.
    if (!test::userFoldersFollowXdg()) GTEST_SKIP() << "no XDG folders here";
    const std::string home = user.home().string();
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string appData;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to home plus "/.local/share/". An
    // absolute one is used as given, and the log folder sits under whichever is chosen.
    const Case cases[] = {{std::nullopt, home + "/.local/share/"},
                          {"", home + "/.local/share/"},
                          {"relative/data", home + "/.local/share/"},
                          {user.data().string() + "/", user.data().string() + "/"}};
    for (const auto& c : cases) {
        TempUserFolders::set("XDG_DATA_HOME", c.xdgDataHome);
        TErrContainer err;
        EXPECT_EQ(err.Folders().AppData(), c.appData) << c.xdgDataHome.value_or("(unset)");
        EXPECT_EQ(err.Folders().Log(), c.appData + "Tessel/SRB/Log/errors_tests/");
    }
}

TEST_F(ErrContainer, WithoutAnyUserFolderNothingIsInitialisedOrWritten) {
    if (!test::userFoldersFollowXdg()) GTEST_SKIP() << "the system always knows a user folder";
    // Neither HOME nor XDG_DATA_HOME is set, so no data folder can be found.
    TempUserFolders::set("HOME", std::nullopt);
    TempUserFolders::set("XDG_DATA_HOME", std::nullopt);
    TErrContainer err;
    // Initialising folders fails and leaves them empty. Logging a message and creating the log
    // file then both fail, and no file by the log's name appears.
    EXPECT_FALSE(err.init_Folders());
    EXPECT_EQ(err.Folders().AppData(), "");
    EXPECT_EQ(err.Folders().Log(), "");
    EXPECT_FALSE(err.AccessTo().LogFolder());
    EXPECT_FALSE(err.AccessTo().PersonalFolder());
    EXPECT_FALSE(err.log_Message("nowhere"));
    EXPECT_FALSE(err.create_LogFile(true));
    EXPECT_FALSE(fs::exists(err.LogFile().FileName()));
}

TEST(Folders, EveryStoredFolderEndsWithOneDelimiter) {
    struct Case {
        std::string given;
        std::string stored;
    };
    // A delimiter is added only when missing, "/" stays as is, and an empty path stays empty
    // rather than becoming "/".
    const Case cases[] = {{"/var/log/tessel", "/var/log/tessel/"},
                          {"/var/log/tessel/", "/var/log/tessel/"},
                          {"/", "/"},
                          {"", ""}};
    for (const auto& c : cases) {
        TFolders folders;
        folders.setLog(c.given);
        folders.setAppData(c.given);
        folders.setRealApp(c.given);
        folders.setPersonal(c.given);
        EXPECT_EQ(folders.Log(), c.stored) << c.given;
        EXPECT_EQ(folders.AppData(), c.stored) << c.given;
        EXPECT_EQ(folders.RealApp(), c.stored) << c.given;
        EXPECT_EQ(folders.Personal(), c.stored) << c.given;
    }
}

TEST(AccessTo, WriteTestCreatesTheFolderAndKeepsTheUsersFiles) {
    TempUserFolders user;
    const auto folder = user.root() / "a" / "b";
    // The missing parents a and b are created, and the probe leaves no file behind.
    ASSERT_TRUE(TAccessTo::check_AccessToFolder(folder.string()));
    EXPECT_TRUE(namesIn(folder).empty());

    // A file of the user's own with the obvious test-file name survives.
    std::ofstream(folder / "test.txt") << "mine";
    // A trailing "/" is accepted as well.
    ASSERT_TRUE(TAccessTo::check_AccessToFolder(folder.string() + "/"));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"test.txt"});
    std::ifstream kept(folder / "test.txt");
    // The user's file keeps its contents.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
}

TEST(AccessTo, UnreachableFoldersFailAndSetOnlyTheirOwnFlag) {
    TempUserFolders user;
    const auto blocker = user.root() / "plain_file";
    std::ofstream(blocker) << "x";
    // This path lies under a regular file, so it cannot be created.
    const auto unreachable = (blocker / "sub").string();
    EXPECT_FALSE(TAccessTo::check_AccessToFolder(unreachable));
    // An empty path fails as well.
    EXPECT_FALSE(TAccessTo::check_AccessToFolder(""));

    TAccessTo access;
    access.check_AccessTo(user.root().string(), TFolderTargetType::ftt_Personal);
    access.check_AccessTo(unreachable, TFolderTargetType::ftt_Log);
    // ftt_Unknown sets no flag, even for a writable folder.
    access.check_AccessTo(user.root().string(), TFolderTargetType::ftt_Unknown);
    EXPECT_TRUE(access.PersonalFolder());
    EXPECT_FALSE(access.LogFolder());
    EXPECT_FALSE(access.AppDataFolder());
    EXPECT_FALSE(access.RealAppFolder());
}

TEST(AccessTo, ProgramFolderIsCheckedWithoutCreatingAnything) {
    TempUserFolders user;
    TAccessTo access;
    const auto missing = user.root() / "not_there";
    // The program folder is only checked, never created, so a missing one fails and stays missing.
    access.check_AccessTo(missing.string(), TFolderTargetType::ftt_RealApp);
    EXPECT_FALSE(access.RealAppFolder());
    EXPECT_FALSE(fs::exists(missing));

    access.check_AccessTo(user.root().string(), TFolderTargetType::ftt_RealApp);
    EXPECT_TRUE(access.RealAppFolder());
    // Only the fixture's existing "home" entry remains, so the check wrote nothing.
    EXPECT_EQ(namesIn(user.root()), std::vector<std::string>{"home"});
}

TEST(LogFile, NegativeRowLimitMeansUnlimited) {
    TLogFile file;
    file.setRowsCountLimitation(-5);
    // A negative limit is stored as 0.
    EXPECT_EQ(file.RowsCountLimitation(), 0);
    file.setRowsCountLimitation(3);
    EXPECT_EQ(file.RowsCountLimitation(), 3);
}

TEST(LogFile, NameFollowsTheProgramAndTheFormat) {
    // The ".exe" ending is dropped in either case and spaces are kept. A name without it just gets
    // "_log.txt".
    EXPECT_EQ(TLogFile::logFileNameFor("My Tool.exe"), "My Tool_log.txt");
    EXPECT_EQ(TLogFile::logFileNameFor("Tool.EXE"), "Tool_log.txt");
    EXPECT_EQ(TLogFile::logFileNameFor("tessel-config"), "tessel-config_log.txt");

    struct Case {
        std::string name;
        TLogFileFormats format;
        std::string renamed;
    };
    // A format change rewrites the ending. Setting the format the name already has keeps it, and
    // "journal", with no known ending, is left alone.
    const Case cases[] = {
        {"app_log.txt", TLogFileFormats::csv, "app_log.csv"},
        {"app_log.csv", TLogFileFormats::txt, "app_log.txt"},
        {"app_log.csv", TLogFileFormats::csv, "app_log.csv"},
        // Found case-sensitively, replaced case-insensitively.
        {"app.TXT_log.txt", TLogFileFormats::csv, "app.csv_log.csv"},
        {"APP_LOG.TXT", TLogFileFormats::csv, "APP_LOG.TXT"},
        {"journal", TLogFileFormats::csv, "journal"},
    };
    for (const auto& c : cases) {
        TLogFile file;
        file.setFileName(c.name);
        file.setFileFormat(c.format);
        EXPECT_EQ(file.FileFormat(), c.format);
        EXPECT_EQ(file.FileName(), c.renamed) << c.name;
    }
}

TEST_F(ErrContainer, DefaultFileNameSwitchesBetweenCsvAndTxt) {
    TErrContainer err;
    err.LogFile().setFileFormat(TLogFileFormats::csv);
    // The default name switches its ending with the format, in both directions.
    EXPECT_EQ(err.LogFile().FileName(), "errors_tests_log.csv");
    err.LogFile().setFileFormat(TLogFileFormats::txt);
    EXPECT_EQ(err.LogFile().FileName(), "errors_tests_log.txt");
}

}  // namespace
}  // namespace tessel
