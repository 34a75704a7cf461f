// The communication settings file a save reads: what it takes and what it refuses.
#include "records/settings_document.h"

#include <gtest/gtest.h>

#include "records/param_transfer.h"

namespace tessel {
namespace {

// The first document carries two ids from the page. The "1" given for DHCPenable arrives as a
// checked flag, while APN[1] keeps its text.
TEST(SettingsDocument, TakesTheSettingsOfThePageAndRefusesAnythingElseWhole) {
    const std::vector<std::string> ids = stepIds(commsReadSteps());
    TParamValues values;
    ASSERT_EQ(settingsDocumentValues(R"({"APN[1]": "internet", "DHCPenable": "1"})", ids, values),
              std::nullopt);
    EXPECT_EQ(values.at("APN[1]").text, "internet");
    EXPECT_TRUE(values.at("DHCPenable").checked);

    const std::pair<const char*, const char*> refused[] = {
        {R"({"APN[1]": )", "the document is no JSON object"},
        {R"(["APN[1]"])", "the document is no JSON object"},
        {R"({"EcrLogNumber": "7"})", "\"EcrLogNumber\" is no communication setting"},
        {R"({"APN[1]": 5})", "\"APN[1]\" is not a text"},
    };
    // Each refused document runs on a copy of the accepted values. Comparing the copy afterwards
    // shows that a refusal changes nothing at all, not even the entries the document did name.
    for (const auto& [document, why] : refused) {
        TParamValues kept = values;
        EXPECT_EQ(settingsDocumentValues(document, ids, kept), why) << document;
        EXPECT_EQ(kept, values) << document;
    }
}

}  // namespace
}  // namespace tessel
