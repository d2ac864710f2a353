#pragma once
// Menu entries are run from the main menu; maintenance entries only by guildoffice-maint.

namespace go::forms {

enum class EntryKind { Menu, Maintenance };

}  // namespace go::forms
