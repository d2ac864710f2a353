#pragma once
// The two replacement screens of the menu: `addr_modi` ("地址名稱替換更新(變更)作業") replaces a
// text by another in the three address fields of every member, `school_name`
// ("畢業學校更新(變更)作業") renames a graduation school. Each has two text fields of up to 60
// bytes (the old and the new text) and the buttons "確定" and "取消". "確定" with both texts
// given (blanks around them aside) runs the change (member_cleanups.h) and closes the screen
// once it was made; "取消" closes it.

#include <string>

#include "address_tools/member_cleanup.h"

namespace go::address_tools {

enum class ReplaceKind { Address, School };

class ReplaceScreen {
public:
    ReplaceScreen(ReplaceKind kind, CleanupContext context);

    static constexpr size_t kTextWidth = 60;
    static constexpr const char* kOldField = "old_name";
    static constexpr const char* kNewField = "new_name";
    static constexpr const char* kConfirm = "確定";
    static constexpr const char* kCancel = "取消";

    ReplaceKind kind() const { return m_kind; }
    const char* screenId() const;
    // UTF-8 texts of the screen.
    const char* caption() const;
    const char* oldLabel() const;
    const char* newLabel() const;

    // The texts as typed (Big5), cut to 60 bytes on a whole character.
    const std::string& oldText() const { return m_old; }
    const std::string& newText() const { return m_new; }
    void editOld(const std::string& big5);
    void editNew(const std::string& big5);

    // "確定" and "取消".
    void confirm();
    void cancel() { m_close = true; }
    bool closeRequested() const { return m_close; }

private:
    ReplaceKind m_kind;
    CleanupContext m_context;
    std::string m_old;
    std::string m_new;
    bool m_close = false;
};

}  // namespace go::address_tools
