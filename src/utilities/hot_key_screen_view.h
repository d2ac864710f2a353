#pragma once
// The view of the hot-key screen `func_key`: two groups of fields and "回主畫面"; every field is
// written to the catalogue as the focus leaves it.

#include <map>
#include <memory>
#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/screen_window.h"
#include "utilities/hot_key_screen.h"

namespace go::utilities {

class HotKeyScreenView : public ui::ScreenWindow {
    Q_OBJECT
public:
    // `keepAlive` holds the controller's tables (the screen's own workspace) until the view goes.
    HotKeyScreenView(HotKeyScreen& screen, ui::Dialogs& dialogs, std::shared_ptr<void> keepAlive,
                     QWidget* parent = nullptr);

    ui::MaskedEntry* entry(const std::string& field) const { return m_entries.at(field); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ui::MaskedEntry* addField(const std::string& field, ui::EntryMask mask, bool chinese);

    HotKeyScreen& m_screen;
    ui::Dialogs& m_dialogs;
    std::shared_ptr<void> m_keepAlive;
    std::map<std::string, ui::MaskedEntry*> m_entries;
};

}  // namespace go::utilities
