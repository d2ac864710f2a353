#pragma once
// The states of the subject and outlay screens worth a picture, for the screenshot tool: a new
// row with its pick list open, and the roll-over, search and browse windows. A window of its own
// is pictured inside the main window, framed with its title, so that one picture shows both.

#include <functional>
#include <string>

namespace go::outlay {

class SubjectScreenView;
class OutlayScreenView;

using Shoot = std::function<void(const std::string& state)>;

void driveSubjectScreenStates(SubjectScreenView& view, const Shoot& shoot);
void driveOutlayScreenStates(OutlayScreenView& view, const Shoot& shoot);

}  // namespace go::outlay
