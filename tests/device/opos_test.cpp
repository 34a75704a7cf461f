/*
 * Tests the device's OPOS property table. Linking a model rebuilds the table from a fixed
 * catalogue. Each added property is filed into the integer, boolean or string collection according
 * to its value text. Clearing empties all three collections.
 */
#include <gtest/gtest.h>

#include "device/fiscal_device.h"
#include "device/models/srb_tk_81r.h"

namespace tessel {
namespace {

using enum TMayUseAfter;
using enum TRWType;

TEST(OposTable, LinkingTheModelFillsItFromTheCatalogue) {
    TFiscalDevice fd;
    // A stale entry added before linking must be gone afterwards.
    fd.opos_AddProperties(7, "Stale", "text", "1.0", mua_Always, rwt_ReadWrite);
    TSRB_TK_81R model;
    model.setFCore(&fd);
    // Linking again must rebuild, not append.
    model.init_fCore();

    const TProps& props = fd.OPOS().Props();
    // Exact counts of 78 booleans, 44 integers and no strings. They show that the stale string
    // entry was dropped and that linking twice did not duplicate the catalogue.
    ASSERT_EQ(props.bValues().Count(), 78);
    ASSERT_EQ(props.iValues().Count(), 44);
    EXPECT_EQ(props.sValues().Count(), 0);

    // Index 0 holds the catalogue's first boolean. Its fields come over as listed, with dCode 1.
    const TBItem& first = props.bValues().GetItem(0);
    EXPECT_EQ(first.Name, "AutoDisable");
    EXPECT_FALSE(first.Value);
    EXPECT_EQ(first.Version, "1.3");
    EXPECT_EQ(first.UseAfter, mua_NotSupported);
    EXPECT_EQ(first.Mutability, rwt_ReadWrite);
    EXPECT_EQ(first.dCode, 1);
    EXPECT_TRUE(props.bValues().GetItem(18).Value) << "CapCompareFirmwareVersion is True";
    const TBItem& xReport = props.bValues().GetItem(77);
    EXPECT_EQ(xReport.Name, "CapXReport");
    EXPECT_FALSE(xReport.Value) << "its value text is \"false\"";

    const TIItem& dataCount = props.iValues().GetItem(0);
    EXPECT_EQ(dataCount.Name, "DataCount");
    EXPECT_EQ(dataCount.Value, 0);
    EXPECT_EQ(dataCount.UseAfter, mua_NotSupported);
    EXPECT_EQ(props.iValues().GetItem(43).Name, "ReservedWord");
    // Linking also sets the table's version text.
    EXPECT_EQ(fd.OPOS().Version(), "1.0.0.0");
}

TEST(OposTable, TheValueTextPicksTheCollection) {
    struct Case {
        const char* value;
        char kind;  // 'i', 'b' or 's'
        std::int32_t integer;
        bool flag;
    };
    // Expected filing: whole numbers that fit 32 bits become integers. "true" and "false" in any
    // case become booleans. Other numbers, such as decimals or 3000000000, become booleans that
    // are true when nonzero. Anything else, including "" and "1e", stays a string with its text
    // kept.
    const Case cases[] = {
        {"abc", 's', 0, false}, {"-5", 'i', -5, false},       {"0", 'i', 0, false},
        {"true", 'b', 0, true}, {"FALSE", 'b', 0, false},     {"2.5", 'b', 0, true},
        {"0.0", 'b', 0, false}, {"3000000000", 'b', 0, true}, {"", 's', 0, false},
        {"1e", 's', 0, false},
    };
    for (const Case& c : cases) {
        TROPOS opos;
        ASSERT_TRUE(opos.AddProperty(4, "P", c.value, "1.6", mua_Open, rwt_ReadWrite)) << c.value;
        const TProps& props = opos.Props();
        EXPECT_EQ(props.iValues().Count(), c.kind == 'i' ? 1 : 0) << c.value;
        EXPECT_EQ(props.bValues().Count(), c.kind == 'b' ? 1 : 0) << c.value;
        EXPECT_EQ(props.sValues().Count(), c.kind == 's' ? 1 : 0) << c.value;
        const TOPItem* item = nullptr;
        if (c.kind == 'i') {
            EXPECT_EQ(props.iValues().GetItem(0).Value, c.integer) << c.value;
            item = &props.iValues().GetItem(0);
        } else if (c.kind == 'b') {
            EXPECT_EQ(props.bValues().GetItem(0).Value, c.flag) << c.value;
            item = &props.bValues().GetItem(0);
        } else {
            EXPECT_EQ(props.sValues().GetItem(0).Value, c.value);
            item = &props.sValues().GetItem(0);
        }
        // Whatever collection is picked, the code, name, version and access fields are kept as
        // given.
        EXPECT_EQ(item->dCode, 4);
        EXPECT_EQ(item->Name, "P");
        EXPECT_EQ(item->Version, "1.6");
        EXPECT_EQ(item->UseAfter, mua_Open);
        EXPECT_EQ(item->Mutability, rwt_ReadWrite);
    }
}

TEST(OposTable, ClearEmptiesEveryCollection) {
    TFiscalDevice fd;
    // One property of each kind: "1" as integer, "True" as boolean, "x" as string.
    fd.opos_AddProperties(1, "a", "1", "", mua_Open, rwt_ReadOnly);
    fd.opos_AddProperties(1, "b", "True", "", mua_Open, rwt_ReadOnly);
    fd.opos_AddProperties(1, "c", "x", "", mua_Open, rwt_ReadOnly);
    fd.oposProperties_Clear();
    const TProps& props = fd.OPOS().Props();
    EXPECT_EQ(props.iValues().Count() + props.bValues().Count() + props.sValues().Count(), 0);
}

}  // namespace
}  // namespace tessel
