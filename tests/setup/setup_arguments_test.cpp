/*
 * Checks how the setup program's command line becomes a command with its options, or a refusal
 * with a message. Each test passes a plain list of arguments through `parse`, which adds a fixed
 * day in place of the clock, so no result depends on when the tests run. Accepted lines are
 * compared option by option, refused ones by status code and a part of the message.
 */
#include "setup/setup_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace go::setup {
namespace {

// Differs from the days given in the tests, so a result shows whether the clock or --today was
// used.
const CalendarDate kClock{2026, 12, 21};

Result<SetupCommand> parse(const std::vector<std::string>& args) {
    return parseSetupArguments(args, kClock);
}

TEST(SetupArguments, TheDemoTakesItsDayKindNameAndSize) {
    const Result<SetupCommand> c = parse({"d", "--demo", "--today", "2010-06-01", "--kind", "04",
                                          "--name", "中醫師公會台北市分會", "--members", "9999"});
    ASSERT_TRUE(c.isOk()) << c.status().message();
    const SetupOptions& o = c->options;
    EXPECT_EQ(o.dir, "d");
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.today, (CalendarDate{2010, 6, 1}));
    EXPECT_EQ(o.kind, "04");
    EXPECT_EQ(o.associationName, "中醫師公會台北市分會");
    EXPECT_EQ(o.members, 9999);
    // A demo needs no password, and none is filled in for it.
    EXPECT_FALSE(o.password);
}

TEST(SetupArguments, WithoutOptionsTheClockKind01AndTheUsualSizeHold) {
    const Result<SetupCommand> c = parse({"--password", "abc", "d"});
    ASSERT_TRUE(c.isOk()) << c.status().message();
    EXPECT_EQ(c->options.today, kClock);
    EXPECT_EQ(c->options.kind, "01");
    EXPECT_EQ(c->options.associationName, "");
    EXPECT_EQ(c->options.members, 1500);
    EXPECT_EQ(c->options.password, "abc");
    EXPECT_FALSE(c->help);
    // Help is accepted without a directory, which is otherwise required.
    EXPECT_TRUE(parse({"--help"})->help);
}

TEST(SetupArguments, MistakesAreToldByName) {
    // `told` is a fragment that the message must contain. 2010-02-30 has the right shape but is no
    // day, and 1950-06-01 is a day outside the range. The long name has 28 characters, 56 bytes
    // against the 40 allowed. Without --demo, --today and --members are refused as such, while
    // --kind leads only to the demand for a password.
    const struct {
        std::vector<std::string> args;
        const char* told;
    } cases[] = {
        {{"d", "--demo", "--today", "2010-02-30"},
         "--today takes a day as YYYY-MM-DD, not 2010-02-30"},
        {{"d", "--demo", "--today", "1/6/2010"}, "--today takes a day as YYYY-MM-DD"},
        {{"d", "--demo", "--today", "1950-06-01"}, "from 1960 to 2899"},
        {{"d", "--demo", "--kind", "05"}, "the association kind 05 is not one of 01, 02, 03, 04"},
        {{"d", "--demo", "--kind", "1"}, "the association kind 1 is not one of"},
        {{"d", "--demo", "--members", "0"}, "from 1 to 9999, not 0"},
        {{"d", "--demo", "--members", "10000"}, "from 1 to 9999, not 10000"},
        {{"d", "--demo", "--members", "many"}, "--members takes a whole number, not many"},
        {{"d", "--demo", "--members", "-5"}, "--members takes a whole number, not -5"},
        {{"d", "--demo", "--name", "中華民國台灣省台北市藥師公會會員聯誼會附設研究發展委員會"},
         "bytes in Big5; the catalogue holds 40"},
        {{"d", "--demo", "--name", "台北市藥师公会"}, "has a character that Big5 lacks"},
        {{"d", "--demo", "--name", "  "}, "the association's name is blank"},
        {{"d", "--today", "2010-06-01", "--password", "abc"}, "give --demo too"},
        {{"d", "--members", "20", "--password", "abc"}, "give --demo too"},
        {{"d", "--kind", "04"}, "a password is required"},
        {{"d", "--demo", "--kind"}, "--kind needs a value"},
        {{"d", "--demo", "--colour", "red"}, "unknown option --colour"},
        {{"d", "e", "--demo"}, "one data directory only: d and e"},
        {{"--demo"}, "no data directory given"},
    };
    for (const auto& c : cases) {
        const Result<SetupCommand> parsed = parse(c.args);
        ASSERT_FALSE(parsed.isOk()) << c.told;
        EXPECT_EQ(parsed.status().code(), StatusCode::Invalid) << c.told;
        EXPECT_NE(parsed.status().message().find(c.told), std::string::npos)
            << parsed.status().message();
    }
}

// The list also holds the largest member count and an association name, so the usage has to tell
// these values as well as the options.
TEST(SetupArguments, TheUsageNamesEveryOption) {
    const std::string usage = setupUsage();
    for (const char* option : {"--demo", "--today YYYY-MM-DD", "--kind KK", "--name NAME",
                               "--members N", "--password P", "9999", "台北市藥師公會"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace go::setup
