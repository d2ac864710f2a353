/*
 * Drives the browse and change query screens through their public actions in the order a user
 * would. Each choice is made right after its options are shown, so the options are opened again on
 * every pass of a loop.
 */
#include "members/member_print_tour.h"

#include <map>

namespace go::members {

void printEveryBrowseForm(MemberBrowse& browse, const std::string& signInHeader) {
    for (int option = 1; option <= 4; ++option) {
        browse.showRosterOptions();
        browse.chooseOption(option);
    }
    browse.printDataSheet();
    browse.printDirectory();
    for (int option = 1; option <= 2; ++option) {
        browse.showSimpleOptions();
        browse.chooseOption(option);
    }
    browse.openSignIn();
    browse.setSignInHeader(signInHeader);
    browse.confirmSignIn();
    browse.openGeneral();
    browse.preset(1);
    browse.printGeneral();
    for (int option = 1; option <= 6; ++option) {
        browse.showLabelOptions();
        browse.chooseOption(option);
    }
}

void printChangeReports(ChangeQueryScreen& numberQuery, ChangeQueryScreen& monthQuery,
                        const std::vector<ChangeLogRow>& log) {
    std::map<std::string, size_t> changes;
    for (const ChangeLogRow& r : log) ++changes[r.indx];
    std::string most;
    // The map runs in number order and only a greater count replaces the choice, so on a tie the
    // lowest number wins: with five changes each, "0003" is kept over "0007".
    for (const auto& [indx, n] : changes)
        if (most.empty() || n > changes[most]) most = indx;
    if (most.empty()) return;
    numberQuery.setText(ChangeQueryScreen::Field::number, most);
    numberQuery.confirm();
    numberQuery.selectWindowRow(0);
    numberQuery.closeWindow();
    std::string latest;
    // Comparing as text finds the latest date because year, month and day have fixed widths,
    // greatest unit first. "112/05/08" then gives "112" and "05".
    for (const ChangeLogRow& r : log)
        if (r.indx == most && r.cdate > latest) latest = r.cdate;
    // YYY/MM/DD: the year and the month of the latest change.
    monthQuery.setText(ChangeQueryScreen::Field::year, latest.substr(0, 3));
    monthQuery.setText(ChangeQueryScreen::Field::month, latest.substr(4, 2));
    monthQuery.confirm();
}

}  // namespace go::members
