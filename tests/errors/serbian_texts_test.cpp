/*
 * Tests the Serbian texts. Each code is read in both Latin and Cyrillic script, and codes without
 * a Serbian entry fall back to the English text. serbianTables is checked for order and for having
 * only codes that English also lists. TErrorLanguages must keep fixed numeric values, and a
 * TErrContainer must re-read its current error text when its language changes.
 */
#include "errors/serbian_texts.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "errors/err_container.h"
#include "errors/error_text.h"
#include "support/temp_user_folders.h"

namespace tessel {
namespace {

TEST(SerbianErrorTexts, CodesReadInSerbianInBothScripts) {
    struct Case {
        std::int32_t code;
        const char* latin;
        const char* cyrillic;
    };
    const Case cases[] = {
        {0, "Nema greške", "Нема грешке"},
        {-6, "Isteklo je vreme čekanja.", "Истекло је време чекања."},
        {-23000, "Nema internet veze.", "Нема интернет везе."},
        {-10529, "CSV datoteka nije u formatu (\"\";\"\";\"\";)",
         "CSV датотека није у формату (\"\";\"\";\"\";)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorText_ByCode(c.code, TErrorLanguages::SerbianLatin), c.latin) << c.code;
        EXPECT_EQ(errorText_ByCode(c.code, TErrorLanguages::SerbianCyrillic), c.cyrillic) << c.code;
    }
}

TEST(SerbianErrorTexts, CodesWithoutSerbianTextFallBackToEnglish) {
    // These codes return whatever English gives, including the empty text of the unlisted codes
    // -10501 and -22.
    for (std::int32_t code : {-150600, -112100, -112299, -10501, -22}) {
        const std::string english = errorText_ByCode(code, TErrorLanguages::English);
        EXPECT_EQ(errorText_ByCode(code, TErrorLanguages::SerbianLatin), english) << code;
        EXPECT_EQ(errorText_ByCode(code, TErrorLanguages::SerbianCyrillic), english) << code;
    }
    // Outside every group, and in a group that carries no texts.
    EXPECT_EQ(errorText_ByCode(-99999, TErrorLanguages::SerbianLatin),
              "Opšta greška/Nepoznata greška. [-99999]");
    EXPECT_EQ(errorText_ByCode(-10005, TErrorLanguages::SerbianCyrillic),
              "Општа грешка/Непозната грешка. [-10005]");
}

TEST(SerbianErrorTexts, EverySerbianCodeHasAnEnglishText) {
    // Each table must be non-empty and strictly descending by code, which rules out both unsorted
    // and doubled entries.
    for (const TErrorTable& table : serbianTables()) {
        ASSERT_FALSE(table.empty());
        for (std::size_t i = 0; i < table.size(); ++i) {
            const TErrorText& entry = table[i];
            SCOPED_TRACE(entry.code);
            if (i > 0) {
                EXPECT_LT(entry.code, table[i - 1].code) << "out of order or doubled";
            }
            // Each Serbian code must fall in a group that has English texts and be listed there
            // with a non-empty text.
            const TErrorGroup* group = errorGroup_ByCode(entry.code);
            ASSERT_NE(group, nullptr) << "stray code";
            ASSERT_NE(group->englishTexts, nullptr) << "stray code";
            const auto english = textOf(group->englishTexts(), entry.code);
            ASSERT_TRUE(english) << "stray code";
            EXPECT_FALSE(english->empty());
            EXPECT_FALSE(entry.text.empty());
            // Every text has Serbian words, so its Cyrillic form differs.
            EXPECT_NE(serbianText(entry.code, TSerbianScript::Cyrillic), entry.text);
        }
    }
}

TEST(SerbianErrorTexts, ExistingLanguageValuesKeepTheirNumbers) {
    // Stored in settings and passed to registers: never renumbered.
    EXPECT_EQ(static_cast<int>(TErrorLanguages::Bulgarian), 0);
    EXPECT_EQ(static_cast<int>(TErrorLanguages::English), 1);
    EXPECT_EQ(static_cast<int>(TErrorLanguages::Russian), 2);
    EXPECT_EQ(static_cast<int>(TErrorLanguages::Romanian), 3);
    EXPECT_EQ(static_cast<int>(TErrorLanguages::Poland), 4);
    EXPECT_EQ(static_cast<int>(TErrorLanguages::SerbianLatin), 5);
    EXPECT_EQ(static_cast<int>(TErrorLanguages::SerbianCyrillic), 6);
}

TEST(SerbianErrorTexts, ContainerRetextsTheCurrentErrorWhenTheLanguageChanges) {
    // The folders are created before the container, as in the log tests.
    TempUserFolders user;
    TErrContainer err;
    err.setLastErrorCode(-6);
    err.setLanguage(TErrorLanguages::SerbianCyrillic);
    // LastErrorMessage follows the new language without the code being set again, and
    // get_ErrorMessageByCode uses the current language too.
    EXPECT_EQ(err.LastErrorMessage(), "Истекло је време чекања.");
    EXPECT_EQ(err.get_ErrorMessageByCode(-23000), "Нема интернет везе.");
    err.setLanguage(TErrorLanguages::SerbianLatin);
    EXPECT_EQ(err.LastErrorMessage(), "Isteklo je vreme čekanja.");
    err.setLanguage(TErrorLanguages::English);
    EXPECT_EQ(err.LastErrorMessage(), "Timeout expired.");
}

}  // namespace
}  // namespace tessel
