#pragma once
// Opening and closing the subject screen: `subject` of the data directory in the shared workspace
// with table buffering and the controller over it. Closing throws away what is still pending,
// closes the table and packs it, which needs the table for itself: while another screen still
// has it open, the screen says so and the table stays as it is, its deleted rows only hidden
// until a later close packs them.

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "outlay/subject_screen.h"
#include "platform/xbase/workspace.h"

namespace go::outlay {

struct SubjectScreenParts {
    ~SubjectScreenParts();
    xbase::Workspace* ws = nullptr;
    std::string dir;
    xbase::Handle* handle = nullptr;
    std::unique_ptr<forms::EngineMainTable> table;
    std::unique_ptr<SubjectScreen> screen;
};

// The errors of opening `subject`.
Result<std::shared_ptr<SubjectScreenParts>> openSubjectScreen(xbase::Workspace& ws,
                                                              const std::string& dir,
                                                              ui::Dialogs& dialogs);

// "回主畫面": closes the table and packs it; a refused pack is told through `dialogs`, any other
// failure shown in the stop box. The parts hold no table afterwards.
void closeSubjectScreen(SubjectScreenParts& parts, ui::Dialogs& dialogs);

// What the screen says when the table could not be packed because another holder has it.
inline constexpr const char* kPackRefused =
    "會計科目資料表正由其他作業使用中,已刪除的科目將於下次離開本畫面時清除";

}  // namespace go::outlay
