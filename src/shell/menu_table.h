#pragma once
// The main menu `morvel` as data: pads left to right with their access keys, popup entries,
// separators and the picture submenu, each command with the id that the main window's registry
// knows it by. The view builds the menu bar from this table and nothing else.

#include <span>
#include <string_view>

namespace go::shell {

enum class MenuItemKind { Command, Separator, Submenu };

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    std::string_view id;                      // command id (empty for separators and submenus)
    std::string_view label;                   // UTF-8
    char accessKey = 0;                       // the letter in brackets in the label, or 0
    std::span<const MenuItem> children = {};  // Submenu only
};

struct MenuPad {
    std::string_view label;
    char accessKey = 0;
    std::string_view id;  // a pad that runs a command at once; empty for a popup
    std::span<const MenuItem> popup = {};
};

std::span<const MenuPad> mainMenu();

// Command ids the shell itself handles.
namespace commands {
inline constexpr std::string_view kExit = "exit";
inline constexpr std::string_view kCut = "cut";
inline constexpr std::string_view kCopy = "copy";
inline constexpr std::string_view kPaste = "paste";
inline constexpr std::string_view kPasswordChange = "upswd";
inline constexpr std::string_view kChoosePicture = "pict_choose";
inline constexpr std::string_view kResetPicture = "pict_reset";
inline constexpr std::string_view kReorganise = "reorganise";
}  // namespace commands

// The label of the command `id` (for messages), or an empty view.
std::string_view labelOf(std::string_view id);

}  // namespace go::shell
