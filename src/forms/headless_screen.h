#pragma once
// A screen as a script drives it, without a window: its fields (by the table field or cursor
// column they edit, with the caption shown before them and the entry mask they have now), its
// buttons, options and check boxes (by caption, with enabled and shown flags), its lists, its
// state and the controller's focus target, and the cursors it holds. Each event goes to the
// screen's controller as the view would send it; the focus the user moves (clicking into a
// field) is the driver's own business, the screen only hears of it through enter() and leave().
//
// Texts of fields and list rows are Big5 bytes; names and captions are UTF-8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/cursor.h"

namespace go::forms {

enum class ScreenKey { F2, F3, F4, F5, F6, F7, Enter, Tab, Del, Up, Down };

// "F2" ... "F7", "Enter", "Tab", "Del", "Up", "Down"; empty for any other name.
std::optional<ScreenKey> screenKeyNamed(std::string_view name);

// A caption with its ASCII and full-width blanks removed, as captions are matched.
std::string captionKey(std::string_view utf8);

struct HeadlessField {
    std::string name;     // the field or column it edits; empty when it edits none
    std::string caption;  // UTF-8, the caption shown immediately before it; may be empty
    std::string mask;     // the entry mask it has now (ui/entry_mask.h); empty for free text
    bool multiLine = false;
    bool shown = true;
    bool enabled = false;
};

enum class ControlKind { Button, Option, CheckBox };

struct HeadlessControl {
    std::string caption;  // UTF-8
    ControlKind kind = ControlKind::Button;
    bool shown = true;
    bool enabled = false;
    bool checked = false;       // check boxes and options
    bool closesScreen = false;  // "回主畫面": the driver closes the screen
    std::function<void()> press;
};

struct HeadlessList {
    std::string name;               // the table or field it belongs to
    std::string caption;            // UTF-8; may be empty
    std::vector<std::string> rows;  // Big5, as the list shows them
    bool popup = false;             // a pick list shown for a field, not part of the layout
    bool shown = true;
    bool enabled = true;
};

class HeadlessScreen {
public:
    virtual ~HeadlessScreen() = default;

    // Fields in tab order, controls in the order they stand, lists.
    virtual std::vector<HeadlessField> fields() const = 0;
    virtual std::vector<HeadlessControl> controls() = 0;
    virtual std::vector<HeadlessList> lists() const = 0;

    // The text a field shows now (Big5), and typing that replaced it (in the field's current
    // mask, as fields() gives it). `field` is a field's name, or its caption when it has none.
    virtual std::string shown(const std::string& field) const = 0;
    virtual void edit(const std::string& field, const std::string& big5) = 0;
    // The focus reached a field, and left it; false when the field refused its value.
    virtual void enter(const std::string& field) { (void)field; }
    virtual bool leave(const std::string& field) = 0;
    // A key in a field or a list (by its name); keys a place has no use for do nothing.
    virtual void key(const std::string& where, ScreenKey k) {
        (void)where;
        (void)k;
    }
    // Row `index` (from 0) of list `list` was chosen.
    virtual void pick(const std::string& list, size_t index) = 0;

    // "browse", "append" or "modify" for a record or list screen.
    virtual std::string state() const = 0;
    // Where the controller wants the focus: a field (as for shown()), a control's caption or a
    // list's name; empty when it says nothing.
    virtual std::string focus() const = 0;
    // An edit that closing the screen would throw away.
    virtual bool editing() const = 0;
    // The screen became the front window again.
    virtual void activated() {}
    // A cursor the screen holds (for dumping), or nullptr.
    virtual const xbase::Cursor* cursor(const std::string& name) const {
        (void)name;
        return nullptr;
    }
};

}  // namespace go::forms
