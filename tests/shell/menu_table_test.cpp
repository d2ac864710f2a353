// The rules every main menu keeps, whatever its entries: ids unique and known by name, access keys
// unique where they are pressed and shown in their labels, every pad and submenu leading somewhere,
// separators only between entries.
#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace go::shell {
namespace {

struct Command {
    std::string path;  // pad and submenu labels down to the entry, for messages
    // Views into the menu's own text, not copies; only the path is built here and owned.
    std::string_view id, label;
};

// Walks depth first and adds to `out` in menu order. Separators are passed over, and a submenu
// adds no command of its own, only its label to the path of those inside it.
void collect(std::span<const MenuItem> items, const std::string& path, std::vector<Command>& out) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::Command)
            out.push_back({path + " / " + std::string(item.label), item.id, item.label});
        if (item.kind == MenuItemKind::Submenu)
            collect(item.children, path + " / " + std::string(item.label), out);
    }
}

// Every command of the menu: the pads that run one at once and the entries of every popup.
std::vector<Command> allCommands() {
    std::vector<Command> out;
    for (const MenuPad& pad : mainMenu()) {
        // A pad that runs a command at once has no popup, so its label serves as both path and
        // label.
        if (!pad.id.empty()) out.push_back({std::string(pad.label), pad.id, pad.label});
        collect(pad.popup, std::string(pad.label), out);
    }
    return out;
}

// The key must stand in brackets, so for 'X' a label has to contain "(X)"; the same letter
// elsewhere in the text does not count. The comparison is case-sensitive.
bool showsKey(std::string_view label, char key) {
    return label.find(std::string("(") + key + ")") != std::string_view::npos;
}

TEST(MainMenu, EveryCommandHasAnIdOfItsOwnThatFindsItsLabel) {
    const std::vector<Command> commands = allCommands();
    ASSERT_FALSE(commands.empty());
    // From id to the path where it was first met, so a duplicate can be reported with both places.
    std::map<std::string_view, std::string> seen;
    for (const Command& c : commands) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(c.id.empty());
        EXPECT_FALSE(c.label.empty());
        // emplace leaves an existing entry alone and returns it, so `at` points to the earlier
        // command when `added` is false.
        const auto [at, added] = seen.emplace(c.id, c.path);
        EXPECT_TRUE(added) << c.id << " is also " << at->second;
        EXPECT_EQ(labelOf(c.id), c.label);
    }
    // Pads and submenus that only open a list have empty ids, so a plain search for "" could match
    // one of them and return its label.
    EXPECT_TRUE(labelOf("").empty());
    EXPECT_TRUE(labelOf("no_such_command").empty());
}

TEST(MainMenu, TheShellsOwnCommandsAreInTheMenu) {
    std::set<std::string_view> ids;
    // The ids are views into the menu's text, so they stay valid after the temporary vector of
    // commands is gone.
    for (const Command& c : allCommands()) ids.insert(c.id);
    for (std::string_view id : {commands::kExit, commands::kCut, commands::kCopy, commands::kPaste,
                                commands::kPasswordChange, commands::kChoosePicture,
                                commands::kResetPicture, commands::kReorganise})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

TEST(MainMenu, EachPadRunsACommandOrOpensAPopupThatLeadsSomewhere) {
    ASSERT_FALSE(mainMenu().empty());
    for (const MenuPad& pad : mainMenu()) {
        SCOPED_TRACE(std::string(pad.label));
        // Comparing the two empty() results makes this an exclusive or: it fails when both are set
        // and when neither is.
        EXPECT_NE(pad.id.empty(), pad.popup.empty()) << "a command or a popup, not both or none";
        // Every submenu holds at least one command, at any depth.
        std::vector<std::pair<std::string, std::span<const MenuItem>>> open = {
            {std::string(pad.label), pad.popup}};
        // A work list instead of recursion: each submenu found is checked and then pushed, so
        // nested ones get their turn at any depth.
        while (!open.empty()) {
            // Copied, not bound by reference, because pop_back destroys the element on the next
            // line.
            const auto [path, items] = open.back();
            open.pop_back();
            for (const MenuItem& item : items) {
                if (item.kind != MenuItemKind::Submenu) continue;
                const std::string inner = path + " / " + std::string(item.label);
                // Collected through all deeper levels, so a submenu holding only separators or
                // empty submenus counts as leading nowhere.
                std::vector<Command> reached;
                collect(item.children, inner, reached);
                EXPECT_FALSE(reached.empty()) << inner << " leads nowhere";
                // A submenu opens a list and runs nothing, so an id on it could not lead to a
                // command.
                EXPECT_TRUE(item.id.empty()) << inner;
                open.push_back({inner, item.children});
            }
        }
    }
}

TEST(MainMenu, SeparatorsStandOnlyBetweenEntries) {
    std::vector<std::pair<std::string, std::span<const MenuItem>>> lists;
    for (const MenuPad& pad : mainMenu()) lists.push_back({std::string(pad.label), pad.popup});
    // The list grows while it is walked, as submenus are appended below. That is why it goes by
    // index and asks for the size on each turn.
    for (size_t i = 0; i < lists.size(); ++i) {
        // A copy, since the push_back below may move the vector's elements.
        const auto [path, items] = lists[i];
        for (size_t k = 0; k < items.size(); ++k) {
            const bool separator = items[k].kind == MenuItemKind::Separator;
            if (items[k].kind == MenuItemKind::Submenu)
                lists.push_back({path + " / " + std::string(items[k].label), items[k].children});
            if (!separator) continue;
            EXPECT_NE(k, 0u) << path << ": a separator first";
            EXPECT_NE(k + 1, items.size()) << path << ": a separator last";
            // The first item has none before it. For entry, separator, separator, entry the check
            // fails at k = 2, where the item before is a separator as well.
            if (k > 0) {
                EXPECT_NE(items[k - 1].kind, MenuItemKind::Separator) << path << ": two in a row";
            }
        }
    }
}

TEST(MainMenu, AccessKeysAreUniqueWhereTheyArePressedAndShownInTheirLabels) {
    std::map<char, std::string_view> pads;
    for (const MenuPad& pad : mainMenu()) {
        SCOPED_TRACE(std::string(pad.label));
        // An assertion, because a pad without a key would make the label and uniqueness checks
        // below meaningless.
        ASSERT_NE(pad.accessKey, 0) << "every pad is reached from the keyboard";
        EXPECT_TRUE(showsKey(pad.label, pad.accessKey));
        const auto [at, added] = pads.emplace(pad.accessKey, pad.label);
        EXPECT_TRUE(added) << pad.accessKey << " is also the key of " << at->second;
        // Within one popup a key opens one entry.
        std::map<char, std::string_view> entries;
        // The map starts empty for each pad, so two popups may use the same key; only one of them
        // is open when it is pressed.
        for (const MenuItem& item : pad.popup) {
            // A key is optional inside a popup, and separators pass through here as well.
            if (item.accessKey == 0) continue;
            EXPECT_TRUE(showsKey(item.label, item.accessKey)) << item.label;
            const auto [other, fresh] = entries.emplace(item.accessKey, item.label);
            EXPECT_TRUE(fresh) << item.label << " and " << other->second;
        }
    }
}

}  // namespace
}  // namespace go::shell
