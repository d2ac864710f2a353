/*
 * Adapts the two tool screens to the calls a script makes, passing them on to the same controllers
 * the windows use. The hot-key screen forwards each field call straight to its controller. The
 * catalogue inherits its associations list from the list screen and puts the kinds list in front
 * of it. Both reach their controllers through the shared parts, which have to live as long as the
 * adapter.
 */
#include "utilities/tool_screens_headless.h"

#include "forms/main_table.h"
#include "forms/record_cycle.h"

namespace go::utilities {
namespace {

// Amount fields come before text fields, and fields() reports them in this order.
std::vector<std::string> hotKeyFields() {
    std::vector<std::string> out = HotKeyScreen::amountFields();
    for (const std::string& f : HotKeyScreen::textFields()) out.push_back(f);
    return out;
}

// The name column comes first. The amount columns take caption and mask from HotKeyScreen, so both
// screens label and mask them alike.
std::vector<forms::ListField> catalogueFields() {
    std::vector<forms::ListField> out = {{"item_name", "分會名稱", ui::EntryMask::text(40), true}};
    for (const std::string& f : HotKeyScreen::amountFields())
        out.push_back(
            {f, HotKeyScreen::keyLabel(f), ui::EntryMask(HotKeyScreen::maskOf(f)), false});
    return out;
}

}  // namespace

HotKeyScreenHeadless::HotKeyScreenHeadless(std::shared_ptr<HotKeyScreenParts> parts,
                                           ui::Dialogs& dialogs)
    : m_parts(std::move(parts)), m_dialogs(dialogs) {}

// The last flag is asked of the controller at each call, so a table without a row shows in the
// next answer.
std::vector<forms::HeadlessField> HotKeyScreenHeadless::fields() const {
    std::vector<forms::HeadlessField> out;
    for (const std::string& f : hotKeyFields())
        out.push_back({f, HotKeyScreen::keyLabel(f), HotKeyScreen::maskOf(f), false, true,
                       m_parts->screen->hasRow()});
    return out;
}

std::vector<forms::HeadlessControl> HotKeyScreenHeadless::controls() {
    forms::HeadlessControl back;
    back.caption = forms::captionOf(forms::Button::Return);
    back.enabled = true;
    back.closesScreen = true;
    return {back};
}

std::string HotKeyScreenHeadless::shown(const std::string& field) const {
    return m_parts->screen->shown(field);
}

void HotKeyScreenHeadless::edit(const std::string& field, const std::string& big5) {
    m_parts->screen->edit(field, big5);
}

bool HotKeyScreenHeadless::leave(const std::string& field) {
    // A failed write is shown; the focus moves on as it does on the screen.
    (void)forms::succeeded(m_parts->screen->leave(field), m_dialogs);
    return true;
}

// lists() is empty for this screen, so there is nothing to pick.
void HotKeyScreenHeadless::pick(const std::string& list, size_t index) {
    (void)list;
    (void)index;
}

// parts is not moved into the base: m_screen is initialised after the base and still reads it.
// m_screen is a bare reference, and this class keeps no pointer of its own to parts.
CatalogueScreenHeadless::CatalogueScreenHeadless(std::shared_ptr<CatalogueScreenParts> parts)
    : forms::ListScreenHeadless(*parts->screen, "citem1", catalogueFields(), parts),
      m_screen(*parts->screen) {}

std::vector<forms::HeadlessList> CatalogueScreenHeadless::lists() const {
    forms::HeadlessList kinds{"citem", "總會名稱", {}, false, true, m_screen.kindListEnabled()};
    for (const data::KindRow& k : m_screen.kindList())
        kinds.rows.push_back(k.itemNo + "  " + k.itemName);
    std::vector<forms::HeadlessList> out = {kinds};
    for (forms::HeadlessList& l : forms::ListScreenHeadless::lists()) out.push_back(std::move(l));
    return out;
}

// Only the kinds list is handled here; another list name goes to the base class, which supplies
// the other lists.
void CatalogueScreenHeadless::pick(const std::string& list, size_t index) {
    if (list == "citem") return m_screen.chooseKind(static_cast<int>(index));
    forms::ListScreenHeadless::pick(list, index);
}

}  // namespace go::utilities
