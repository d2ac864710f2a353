#include "platform/text/char_match.h"

#include <gtest/gtest.h>

#include <string>

using namespace go::text;

namespace {

// Big5 bytes: 垂 ABAB, 市 A5AB, 信 AB48, 台 A578, 北 A55F (trail byte "_"), 民 A5C1, 楊 B7A8,
// 路 B8F4, 小 A470 (trail byte "p"), 許 B35C (trail byte "\").
const std::string kChui = "\xAB\xAB";
const std::string kShi = "\xA5\xAB";
const std::string kXin = "\xAB\x48";
const std::string kTai = "\xA5\x78";
const std::string kBei = "\xA5\x5F";
const std::string kMin = "\xA5\xC1";
const std::string kYang = "\xB7\xA8";
const std::string kLu = "\xB8\xF4";
const std::string kXiao = "\xA4\x70";

struct Case {
    const char* name;
    std::string text;
    std::string typed;
    bool contains;
    bool beginsWith;
};

class CharMatch : public ::testing::TestWithParam<Case> {};

TEST_P(CharMatch, ContainsAndBeginsWithOnWholeCharacters) {
    const Case& c = GetParam();
    EXPECT_EQ(containsChars(c.text, c.typed), c.contains);
    EXPECT_EQ(beginsWithChars(c.text, c.typed), c.beginsWith);
    // Contains is the pattern with a run wildcard on each side, when the typed text holds none.
    if (c.typed.find_first_of("%_") == std::string::npos) {
        EXPECT_EQ(matchesPattern(c.text, "%" + c.typed + "%"), c.contains);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharMatch,
    ::testing::Values(
        // 市信 is A5 AB AB 48: the bytes of 垂 straddle the two characters.
        Case{"chui_in_shixin", kShi + kXin, kChui, false, false},
        Case{"chui_on_its_own_road", "Chiayi " + kChui + kYang + kLu, kChui, true, false},
        Case{"chui_after_shixin", kShi + kXin + kChui + kYang, kChui + kYang, true, false},
        // 北's trail byte is "_": typed 台北 never stands for 台 and any character.
        Case{"taibei_in_taimin", kTai + kMin + kShi, kTai + kBei, false, false},
        Case{"taibei_in_taibei", kTai + kBei + kShi, kTai + kBei, true, true},
        // A typed text that ends in a lead byte ends inside a character of the stored text.
        Case{"ends_in_a_lead_byte", kTai + kBei, kTai + "\xA5", false, false},
        Case{"trail_byte_p_is_no_letter", kXiao + "x", "p", false, false},
        Case{"real_letter_after_a_character", kXiao + "xp", "p", true, false},
        Case{"typed_percent_is_literal", "100% " + kShi, "%", true, false},
        Case{"typed_underscore_is_literal", "a_b", "_", true, false},
        Case{"underscore_is_no_wildcard_in_contains", "ab", "_", false, false},
        Case{"empty_typed_matches_everything", kShi, "", true, true},
        Case{"longer_than_the_text", kShi, kShi + kXin, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharMatch, FindGivesTheFirstCharacterPositionFromAStart) {
    const std::string s = kShi + kXin + kChui + "x" + kChui;
    EXPECT_EQ(findChars(s, kChui), 4u);
    EXPECT_EQ(findChars(s, kChui, 5), 7u);  // 5 is inside 垂: the search goes on at 6
    EXPECT_EQ(findChars(s, kChui, 8), std::string::npos);
}

struct PatternCase {
    const char* name;
    std::string text;
    std::string pattern;
    bool matches;
};

class PatternMatch : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternMatch, PercentAndUnderscoreStandForWholeCharacters) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(matchesPattern(c.text, c.pattern), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMatch,
    ::testing::Values(
        PatternCase{"underscore_is_one_double_byte_character", kTai + kBei, kTai + "_", true},
        PatternCase{"underscore_is_not_one_byte_of_it", kTai + kBei, kTai + "__", false},
        PatternCase{"underscore_is_one_single_byte_character", "a" + kBei, "_" + kBei, true},
        PatternCase{"underscores_across_both_kinds", "a" + kTai + "b", "___", true},
        PatternCase{"percent_spans_characters", kShi + kXin + kChui, "%" + kChui, true},
        PatternCase{"percent_never_splits_a_character", kShi + kXin, "%" + kChui + "%", false},
        PatternCase{"percent_may_be_empty", kShi, "%" + kShi + "%", true},
        PatternCase{"pattern_is_anchored", kShi + kXin, kShi, false},
        PatternCase{"typed_taibei_is_not_a_wildcard", kTai + kMin, kTai + kBei, false},
        PatternCase{"only_percent_matches_empty", "", "%", true},
        PatternCase{"underscore_needs_a_character", "", "_", false},
        PatternCase{"ends_in_a_lead_byte", kTai + kBei, "%" + kTai + "\xA5", false},
        PatternCase{"backtracks_over_repeats", "aab" + kShi + "ab" + kXin, "%ab" + kXin, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
