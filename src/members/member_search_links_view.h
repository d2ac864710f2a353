#pragma once
// Ties the member screen's 查詢, 異動查詢 and 列印 to the search, the change query and the browse:
// the search and the change query open as modal dialogs over the member screen; a browse opens
// as a working screen of its own in the main window's area, several at once, and 結束瀏覽 moves
// the member screen through its outside move.

#include "forms/program.h"

namespace go::ui {
class Dialogs;
}

namespace go::members {

class MemberScreenView;

void linkMemberScreen(MemberScreenView& view, forms::Program& program, ui::Dialogs& dialogs);

}  // namespace go::members
