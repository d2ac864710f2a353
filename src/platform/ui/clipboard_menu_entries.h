#pragma once
// The right-click clipboard menu of the text fields: its three entries in order, with their
// status texts and shortcuts. The Qt menu is built from this table.

#include <array>
#include <string_view>

namespace go::ui {

enum class ClipboardCommand { Paste, Copy, Cut };

struct ClipboardMenuEntry {
    ClipboardCommand command;
    std::string_view label;  // UTF-8; the letter in brackets is the access key
    char accessKey;
    std::string_view statusText;
    std::string_view shortcut;  // portable key-sequence text
};

inline constexpr std::array<ClipboardMenuEntry, 3> kClipboardMenu = {{
    {ClipboardCommand::Paste, "貼上(P)", 'P', "貼上剪貼簿中的內容", "Ctrl+V"},
    {ClipboardCommand::Copy, "複製(C)", 'C', "將選定內容複製到剪貼簿中", "Ctrl+C"},
    {ClipboardCommand::Cut, "剪下(T)", 'T', "移除選定內容並將其存入剪貼簿", "Ctrl+X"},
}};

}  // namespace go::ui
