/*
 * Tests the error catalogue: the code ranges of its groups, finding a group by code, which
 * languages each group covers, and text lookup. English tables serve other covered languages, and
 * uncovered languages or unknown codes get a generic text with the code in brackets. The tests
 * expect a first group for codes 1 to 52, followed by groups inside -1 to -200000 listed downward
 * without overlap. Each English table must be strictly decreasing so the halving search finds
 * every entry. The fixture test checks that the container's last error message follows the same
 * lookup.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "errors/err_container.h"
#include "errors/error_group.h"
#include "errors/error_text.h"
#include "support/test_environment.h"

namespace tessel {
namespace {

// All five languages, for the loops that check full coverage.
constexpr TErrorLanguages kAllLanguages[] = {TErrorLanguages::Bulgarian, TErrorLanguages::English,
                                             TErrorLanguages::Russian, TErrorLanguages::Romanian,
                                             TErrorLanguages::Poland};

TEST(ErrorCatalogue, GroupsRunDownwardWithoutOverlapInsideTheTwoClassifiedAreas) {
    const auto groups = errorGroups();
    // There are 51 groups, and the first one holds the positive codes 1 to 52.
    ASSERT_EQ(groups.size(), 51u);
    EXPECT_EQ(groups.front().lowest, 1);
    EXPECT_EQ(groups.front().highest, 52);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const TErrorGroup& group = groups[i];
        SCOPED_TRACE("group " + std::to_string(group.highest));
        EXPECT_LE(group.lowest, group.highest);
        EXPECT_TRUE(group.supports(TErrorLanguages::English));
        if (i > 0) {
            EXPECT_GE(group.highest, -200000);
            EXPECT_LE(group.highest, -1);
            // Each later group lies wholly below the one before it. Gaps between groups are
            // allowed.
            EXPECT_LT(group.highest, groups[i - 1].lowest) << "overlaps or is out of order";
        }
    }
}

TEST(ErrorCatalogue, EveryGroupIsFoundAtBothEndsOfItsRangeAndNotBeyond) {
    for (const TErrorGroup& group : errorGroups()) {
        SCOPED_TRACE("group " + std::to_string(group.highest));
        EXPECT_EQ(errorGroup_ByCode(group.lowest), &group);
        EXPECT_EQ(errorGroup_ByCode(group.highest), &group);
        // The midpoint is checked as well; for the 1..52 group it is 26.
        EXPECT_EQ(errorGroup_ByCode((group.lowest + group.highest) / 2), &group);
        // The code just outside a range may belong to a neighbour, but never to this group.
        EXPECT_NE(errorGroup_ByCode(group.lowest - 1), &group);
        EXPECT_NE(errorGroup_ByCode(group.highest + 1), &group);
    }
}

TEST(ErrorCatalogue, CodesOutsideEveryRangeBelongToNoGroup) {
    // Codes between groups, past either end of the catalogue, and at the int32 extremes.
    for (std::int32_t code :
         {0, 53, -26, -9999, -10015, -43000, -43150, -99999, -100000, -101017, -101501, -114001,
          -118008, -200000, -200001, std::numeric_limits<std::int32_t>::max(),
          std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(errorGroup_ByCode(code), nullptr) << code;
    }
}

TEST(ErrorCatalogue, LanguageCoverageFollowsTheGroup) {
    // One code from each of four groups whose language coverage differs.
    const TErrorGroup* legacy = errorGroup_ByCode(-150101);
    const TErrorGroup* logo = errorGroup_ByCode(-42003);
    const TErrorGroup* pinPadResults = errorGroup_ByCode(7);
    const TErrorGroup* registration = errorGroup_ByCode(-111004);
    ASSERT_TRUE(legacy && logo && pinPadResults && registration);

    EXPECT_FALSE(legacy->supports(TErrorLanguages::Poland));
    EXPECT_TRUE(legacy->supports(TErrorLanguages::Romanian));
    EXPECT_FALSE(logo->supports(TErrorLanguages::Poland));
    EXPECT_FALSE(pinPadResults->supports(TErrorLanguages::Romanian));
    EXPECT_FALSE(pinPadResults->supports(TErrorLanguages::Poland));
    EXPECT_TRUE(pinPadResults->supports(TErrorLanguages::Russian));
    for (TErrorLanguages language : kAllLanguages) {
        EXPECT_TRUE(registration->supports(language));
    }
    // An uncovered language gives no table. A group may also have no English table at all, as the
    // pin-pad results group shows.
    EXPECT_FALSE(legacy->table(TErrorLanguages::Poland).has_value());
    EXPECT_FALSE(pinPadResults->table(TErrorLanguages::English).has_value());
    EXPECT_TRUE(registration->table(TErrorLanguages::English).has_value());
}

// Only English texts are carried: a supported language gets them, an
// unsupported one the unknown-code text, a gap in a table stays empty.
TEST(ErrorCatalogue, OtherLanguagesFallBackToEnglishWhereTheGroupSupportsThem) {
    // Covered languages fall back to the English text. Uncovered languages and unknown codes get
    // the generic text with the code in brackets. A code inside a group's range but missing from
    // its table gives "", and code 0 is "No error" in any language.
    const struct {
        std::int32_t code;
        TErrorLanguages language;
        const char* text;
    } cases[] = {
        {-111004, TErrorLanguages::Russian, "Registration mode error: PLU code was not found"},
        {-111004, TErrorLanguages::Poland, "Registration mode error: PLU code was not found"},
        {-3, TErrorLanguages::Bulgarian, "Open error"},
        {-150101, TErrorLanguages::Romanian, "Paper end"},
        {-150101, TErrorLanguages::Poland, "General error/Unknown error. [-150101]"},
        {-150050, TErrorLanguages::Romanian, ""},
        {-10002, TErrorLanguages::Russian, "General error/Unknown error. [-10002]"},
        {0, TErrorLanguages::Poland, "No error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorText_ByCode(c.code, c.language), c.text)
            << c.code << " in language " << static_cast<int>(c.language);
    }
}

// The lookup searches the tables by halving, so each must be strictly decreasing;
// a text outside its group's range could never be found.
TEST(ErrorCatalogue, TablesAreSortedUniqueInsideTheirRangeAndEveryTextIsFound) {
    int tables = 0;
    for (const TErrorGroup& group : errorGroups()) {
        const auto table = group.table(TErrorLanguages::English);
        if (!table) continue;
        ++tables;
        SCOPED_TRACE("group " + std::to_string(group.highest));
        ASSERT_FALSE(table->empty());
        for (std::size_t i = 0; i < table->size(); ++i) {
            const TErrorText& entry = (*table)[i];
            // Every entry must lie inside its own group's range, or lookup by code would never
            // reach it.
            EXPECT_TRUE(group.contains(entry.code)) << entry.code;
            EXPECT_FALSE(entry.text.empty()) << entry.code;
            if (i > 0) {
                EXPECT_LT(entry.code, (*table)[i - 1].code) << "unsorted or duplicate";
            }
            EXPECT_EQ(errorText_ByCode(entry.code, TErrorLanguages::English), entry.text);
        }
    }
    // 32 of the 51 groups carry an English table.
    EXPECT_EQ(tables, 32);
}

TEST(ErrorCatalogue, TextOfFindsListedCodesOnlyInAnyPositionOfTheTable) {
    // Four entries in strictly decreasing order, like the real tables.
    constexpr TErrorText kTable[] = {{-1, "one"}, {-2, "two"}, {-5, "five"}, {-9, "nine"}};
    EXPECT_EQ(textOf(kTable, -1), "one");
    EXPECT_EQ(textOf(kTable, -5), "five");
    EXPECT_EQ(textOf(kTable, -9), "nine");
    // Codes above, between and below the entries.
    for (std::int32_t absent : {0, -3, -4, -8, -10}) {
        EXPECT_FALSE(textOf(kTable, absent).has_value()) << absent;
    }
    // An empty table finds nothing.
    EXPECT_FALSE(textOf(TErrorTable{}, -1).has_value());
}

// Keeps the container's folders away from the user's own while a test runs.
class CatalogueInContainer : public ::testing::Test {
protected:
    // Each user-folder variable and XDG_DOCUMENTS_DIR are pointed at a fresh temporary folder. The
    // old value is saved first, as nullopt when it was unset, so TearDown can restore it.
    void SetUp() override {
        home_ = test::makeTempFolder("catalogue-").string();
        std::vector<const char*> names = test::userFolderVariables();
        names.push_back("XDG_DOCUMENTS_DIR");
        for (const char* name : names) {
            saved_.push_back({name, test::environmentValue(name)});
            test::setEnvironment(name, home_);
        }
    }
    void TearDown() override {
        // Restores every saved variable, including those that were unset before.
        for (const auto& [name, value] : saved_) test::setEnvironment(name, value);
        std::filesystem::remove_all(home_);
    }

private:
    std::string home_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(CatalogueInContainer, LastErrorMessageFollowsTheCatalogueAndTheLanguage) {
    TErrContainer err;
    err.setLastErrorCode(-111004);
    EXPECT_EQ(err.LastErrorMessage(), "Registration mode error: PLU code was not found");
    // This code gives an empty message rather than the generic unknown-code text.
    err.setLastErrorCode(-10501);
    EXPECT_EQ(err.LastErrorMessage(), "");
    err.setLastErrorCode(-150101);
    EXPECT_EQ(err.LastErrorMessage(), "Paper end");
    // Changing the language re-texts the stored code at once: Poland is not covered here, so the
    // generic text appears.
    err.setLanguage(TErrorLanguages::Poland);
    EXPECT_EQ(err.LastErrorMessage(), "General error/Unknown error. [-150101]");
    err.setLanguage(TErrorLanguages::English);
    EXPECT_EQ(err.LastErrorMessage(), "Paper end");
}

}  // namespace
}  // namespace tessel
