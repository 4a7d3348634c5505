/*
 * Checks the settings that steer signal handling and then the signal container that depends on
 * such settings. A profile is divided into named sections of numbered entries, and the readers for
 * the case flag and the differential suffixes fall back to defaults when an entry is unset. The
 * container is given suffixes, a case flag and the table of known types directly, so its tests
 * need no profile.
 */
#include <db/config.h>
#include <db/signals.h>
#include <fpga/suffix.h>
#include <res/profile.h>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(Profile, UnsetEntriesReadFalseAndEmpty)
{
    // The profile is const, so reading a section that was never set must work without creating it.
    const res::CProfile profile;
    EXPECT_FALSE(db::GetConfig(profile).BoolGet(db::eCaseSensitiveNames));
    EXPECT_EQ("", profile.ConfigurationGet("none").StringGet(1));
    EXPECT_EQ("_P", fpga::GetDefaultSuffix(profile, true));
    EXPECT_EQ("_N", fpga::GetDefaultSuffix(profile, false));
}

TEST(Profile, SectionsHoldWhatIsSet)
{
    res::CProfile profile;
    profile.ConfigurationGet(db::cConfigSection).BoolSet(db::eCaseSensitiveNames, true);
    profile.ConfigurationGet(fpga::cSuffixSection).StringSet(1, "+");
    profile.ConfigurationGet(fpga::cSuffixSection).StringSet(2, "");
    // The flag set through eCaseSensitiveNames reads back under the plain number 4, which ties the
    // enumerator to that number; its neighbour 5 stays unset.
    EXPECT_TRUE(db::GetConfig(profile).BoolGet(4));
    EXPECT_FALSE(db::GetConfig(profile).BoolGet(5));
    EXPECT_EQ("+", fpga::GetDefaultSuffix(profile, true));
    EXPECT_EQ("_N", fpga::GetDefaultSuffix(profile, false));
}

TEST(Signals, NamesCompareAsTheFlagSays)
{
    const db::CLayoutPinSigTypes types;
    db::CSignalContainer withoutCase({"_P", "_N"}, false, types);
    db::CSignalContainer withCase({"_P", "_N"}, true, types);
    for (db::CSignalContainer* signals : {&withoutCase, &withCase}) {
        EXPECT_TRUE(signals->SignalAdd("CLK", "SIGNAL"));
        // Adding a name that exists returns false and changes nothing: the type stays SIGNAL
        // although POWER was offered.
        EXPECT_FALSE(signals->SignalAdd("CLK", "POWER"));
        EXPECT_EQ("SIGNAL", signals->SignalTypeGet("CLK"));
    }
    // With the flag off, clk is the CLK already present, so the count stays at 1. With it on, clk
    // becomes a second signal with its own type, and Clk is still unknown.
    EXPECT_FALSE(withoutCase.SignalAdd("clk", "SIGNAL"));
    EXPECT_EQ("SIGNAL", withoutCase.SignalTypeGet("Clk"));
    EXPECT_TRUE(withCase.SignalAdd("clk", "DIFF"));
    EXPECT_EQ("DIFF", withCase.SignalTypeGet("clk"));
    EXPECT_EQ("", withCase.SignalTypeGet("Clk"));
    EXPECT_EQ(1u, withoutCase.SignalCount());
    EXPECT_EQ(2u, withCase.SignalCount());
    // Type names are matched with case even though this is about the type and not the signal name.
    // The throw must come before anything is stored, so X does not exist afterwards.
    EXPECT_THROW(withCase.SignalAdd("X", "signal"), std::runtime_error);
    EXPECT_FALSE(withCase.SignalExists("X"));
}

TEST(Signals, DifferentialPartnersSwapTheSuffix)
{
    const db::CLayoutPinSigTypes types;
    const db::CSignalContainer signals({"_P", "_N"}, true, types);
    // name, partner
    const struct { const char* name; const char* partner; } cases[] = {
        {"RX_P", "RX_N"}, {"RX_N", "RX_P"}, {"RX", ""}, {"_P", ""}, {"", ""}, {"RX_p", ""},
    };
    // A partner is formed by exchanging the ending, RX_P for RX_N and back. A name without a
    // suffix, one that is nothing but the suffix, or one whose suffix differs in case has no
    // partner. The container holds no signals here, so the partner need not exist.
    for (const auto& c : cases)
        EXPECT_EQ(c.partner, signals.DiffPairPartnerGet(c.name)) << c.name;
    EXPECT_EQ("", db::CSignalContainer({"", ""}, true, types).DiffPairPartnerGet("RX"));
}

TEST(Signals, LayoutTypesAreKnownWithCase)
{
    const db::CLayoutPinSigTypes types;
    EXPECT_TRUE(types.IsPinType("BIDIR"));
    EXPECT_FALSE(types.IsPinType("bidir"));
    EXPECT_TRUE(types.IsSignalType("GROUND"));
    EXPECT_FALSE(types.IsSignalType("INPUT"));
}

}  // namespace
