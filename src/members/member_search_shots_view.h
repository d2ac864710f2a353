#pragma once
// The states of the member search, the change query and the browse worth a picture, shot from
// the member screen: each dialog shown inside the main window's area for the picture, then the
// browse over the whole register.

#include <functional>
#include <string>

#include "forms/program.h"

class QImage;

namespace go::members {

class MemberScreenView;

void driveSearchStates(MemberScreenView& view, forms::Program& program,
                       const std::function<void(const std::string& state)>& shoot);

// Paints every member report and label layout over the demo data, as the browse and the change
// query print them, and hands each page to `save` as report_NAME_pN.
using PictureSave = std::function<void(const std::string& name, const QImage& picture)>;
void drawMemberReports(forms::Program& program, const PictureSave& save);

}  // namespace go::members
