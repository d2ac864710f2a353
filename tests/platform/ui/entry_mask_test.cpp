/*
 * Checks masked and free entry fields without a window, through typed characters, cursor moves and
 * stored bytes. A table of cases holds key scripts that play() feeds to a new field, after which
 * the shown text and the stored Big5 bytes are compared. The single tests after it cover loading,
 * clearing, cursor mapping and range removal. Positions are counted in two ways: cursor() in
 * bytes, where a Chinese character takes two, and shown positions in characters.
 */
#include "platform/ui/entry_mask.h"

#include <gtest/gtest.h>

#include "platform/text/cp950.h"

namespace go::ui {
namespace {

// Plays keys on a field: plain characters are typed; {BS} {DEL} {L} {R} {HOME} {END} are keys.
void play(EntryMask& field, std::string_view keys) {
    // Going through Big5 and back gives one UTF-16 unit for each character Big5 holds, so the loop
    // can type unit by unit. The variable does not hide the namespace here, because a name before
    // :: is looked up only among namespaces, types and templates.
    const std::u16string text = text::decode(text::encodeFromUtf8(keys));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'{') {
            const size_t close = text.find(u'}', i);
            const std::u16string key = text.substr(i + 1, close - i - 1);
            if (key == u"BS") field.backspace();
            if (key == u"DEL") field.deleteForward();
            if (key == u"L") field.moveLeft();
            if (key == u"R") field.moveRight();
            if (key == u"HOME") field.home();
            if (key == u"END") field.end();
            // Stops on the closing brace, and the loop's ++i steps past it. Every { in a script
            // therefore needs its }.
            i = close;
            continue;
        }
        field.type(text[i]);
    }
}

struct MaskCase {
    const char* name;
    const char* mask;  // empty: a free text field of `width` bytes
    size_t width;
    const char* keys;
    const char* shown;   // UTF-8
    const char* stored;  // UTF-8 of the Big5 bytes
};

// In "date typed with slashes", 115 fills the first group, the slash after it adds nothing, 1 goes
// into the month, the next slash turns it into 01, and 5 stays in the day's first position. In
// "mixed text at the byte limit", abc and four Chinese characters take 3 + 8 = 11 of 12 bytes, so
// the fifth is refused and a blank fills the last byte.
const MaskCase kCases[] = {
    {"date", "999/99/99", 0, "1130205", "113/02/05", "113/02/05"},
    {"date refuses a letter", "999/99/99", 0, "11a3", "113/  /  ", "113/  /  "},
    {"date backspace skips slash", "999/99/99", 0, "11302{BS}{BS}", "113/  /  ", "113/  /  "},
    {"date full refuses more", "999/99/99", 0, "11302059", "113/02/05", "113/02/05"},
    {"date typed with slashes", "999/99/99", 0, "115/1/5", "115/01/5 ", "115/01/5 "},
    {"date slash after a full group", "999/99/99", 0, "115/12/31", "115/12/31", "115/12/31"},
    {"two-digit year with slashes", "99/99/99", 0, "99/1/2", "99/01/2 ", "99/01/2 "},
    {"slash in a full field changes nothing", "999/99/99", 0, "1150105/", "115/01/05", "115/01/05"},
    {"slash only completes digit groups", "(99)9999-9999", 0, "02/2", "(02)2   -    ",
     "(02)2   -    "},
    {"template overwrites", "99/99", 0, "12{HOME}3", "32/  ", "32/  "},
    {"telephone keeps brackets", "(99)9999-9999", 0, "0223456789", "(02)2345-6789",
     "(02)2345-6789"},
    {"sign field", "#####", 0, "-1a2 3", "-12 3", "-12 3"},
    {"upper case", "!!!!!", 0, "ab1c", "AB1C", "AB1C "},
    {"letters only", "AAA", 0, "a1b", "ab", "ab "},
    {"digits refuse Chinese", "999", 0, "王1", "1", "1  "},
    {"upper case keeps Chinese", "!!!!", 0, "王a", "王A", "王A "},
    {"six Chinese in twelve bytes", "", 12, "王小明李四張三", "王小明李四張", "王小明李四張"},
    {"mixed text at the byte limit", "", 12, "abc王小明李四", "abc王小明李", "abc王小明李 "},
    {"insert at home", "", 5, "ab{HOME}X", "Xab", "Xab  "},
    {"backspace a whole Chinese character", "", 6, "王小明{L}{BS}", "王明", "王明  "},
    {"delete a whole Chinese character", "", 4, "王小{HOME}{DEL}", "小", "小  "},
    {"Chinese fills two template positions", "XX-XX", 0, "王小", "王-小", "王-小"},
    {"Chinese cannot straddle a literal", "X-XX", 0, "王a王", "a-王", "a-王"},
    {"password keeps inner and leading blanks", "!!!!!!!!!", 0, " ab c", " AB C", " AB C    "},
    {"end after last character", "99/99", 0, "1{HOME}{END}2", "12/  ", "12/  "},
};

class EntryMaskCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EntryMaskCases, TypedKeysGiveShownTextAndStoredBytes) {
    const MaskCase& c = GetParam();
    EntryMask field = *c.mask ? EntryMask(c.mask) : EntryMask::text(c.width);
    play(field, c.keys);
    // In a field without literals the shown text ends at the last character, while the stored
    // bytes are padded to the full width: "ab" against "ab ".
    EXPECT_EQ(text::decodeToUtf8(text::encode(field.shown())), c.shown);
    EXPECT_EQ(field.stored(), text::encodeFromUtf8(c.stored));
    EXPECT_EQ(field.stored().size(), field.width());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "two-digit year with slashes" becomes two_digit_year_with_slashes. Case names that differ only
// in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Masks, EntryMaskCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) {
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return n;
});

TEST(EntryMask, ChineseIsStoredAsItsBig5Bytes) {
    EntryMask field = EntryMask::text(4);
    field.typeText(u"王小明");
    EXPECT_EQ(field.stored(), "\xA4\xFD\xA4\x70");
}

// The literal is split because a and b are hex digits and would otherwise be read as part of the
// \xC0 escape.
TEST(EntryMask, LoadedValueIsKeptByteForByteUntilEdited) {
    // 0xA3C0 has no Unicode character; a half character at the end is also kept.
    const std::string odd =
        "\xA3\xC0"
        "ab\xA4";
    EntryMask field = EntryMask::text(5);
    field.setStored(odd);
    EXPECT_EQ(field.stored(), odd);
    EXPECT_EQ(field.shown().front(), u'\uFFFD');
}

// The second character would need bytes 3 and 4 of a three-byte field, so it is dropped whole and
// a blank takes the byte left over.
TEST(EntryMask, LoadedValueIsCutOnAWholeCharacter) {
    EntryMask field = EntryMask::text(3);
    field.setStored("\xA4\xFD\xA4\x70");  // two Chinese characters into three bytes
    EXPECT_EQ(field.stored(), "\xA4\xFD ");
}

TEST(EntryMask, ClearRestoresLiterals) {
    EntryMask field("999/99/99");
    field.setStored("113/02/05");
    field.clear();
    EXPECT_EQ(field.stored(), "   /  /  ");
    EXPECT_EQ(field.cursor(), 0u);
}

// Two Chinese characters and ab make 2 + 2 + 1 + 1 = 6 bytes but 4 shown characters. Shown
// position 1 is byte 2, so z lands between the two Chinese characters.
TEST(EntryMask, ShownCursorMapsChineseToOnePosition) {
    EntryMask field = EntryMask::text(8);
    field.typeText(u"王小ab");
    EXPECT_EQ(field.cursor(), 6u);
    EXPECT_EQ(field.shownCursor(), 4u);
    field.setShownCursor(1);
    EXPECT_EQ(field.cursor(), 2u);
    field.type(U'z');
    EXPECT_EQ(field.shown(), u"王z小ab");
}

// The range is half open: shown positions 2 to 5 go. In a template the digits after it stay in
// place, so 05 does not move left.
TEST(EntryMask, RemoveShownRangeInTemplateBlanksOnlyEditablePositions) {
    EntryMask field("999/99/99");
    field.setStored("113/02/05");
    field.removeShown(2, 6);  // "3/02"
    EXPECT_EQ(field.stored(), "11 /  /05");
    EXPECT_EQ(field.cursor(), 2u);
}

TEST(EntryMask, RemoveShownRangeInFreeFieldClosesTheGap) {
    EntryMask field = EntryMask::text(10);
    field.typeText(u"王小明ab");
    field.removeShown(1, 3);
    EXPECT_EQ(field.shown(), u"王ab");
    EXPECT_EQ(field.stored(), text::encode(u"王ab") + std::string(6, ' '));
}

// An empty value and one of nine blanks must both leave the slashes standing; seven typed digits
// then fill the positions around them.
TEST(EntryMask, BlankStoredValueShowsTheLiteralsAndTypingKeepsThem) {
    for (const char* blank : {"", "         "}) {
        EntryMask field("999/99/99");
        field.setStored(blank);
        EXPECT_EQ(field.stored(), "   /  /  ");
        field.typeText(u"1150101");
        EXPECT_EQ(field.stored(), "115/01/01");
    }
    EntryMask phone("(##)####");
    phone.setStored("        ");
    EXPECT_EQ(phone.stored(), "(  )    ");
}

}  // namespace
}  // namespace go::ui
