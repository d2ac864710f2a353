#pragma once
// A list screen together with its table: the handle opened under the table's name in the shared
// workspace, the MainTable over it and the screen's controller; the handle is closed when the
// parts go (the view holds them for as long as it lives).

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::forms {

template <typename Screen>
struct ListScreenParts {
    ListScreenParts(xbase::Workspace& w, xbase::Handle& h, ui::Dialogs& dialogs)
        : ws(w), alias(h.alias()), table(h), screen(table, dialogs) {}
    ~ListScreenParts() { ws.close(alias); }
    ListScreenParts(const ListScreenParts&) = delete;
    ListScreenParts& operator=(const ListScreenParts&) = delete;

    xbase::Workspace& ws;
    std::string alias;
    EngineMainTable table;
    Screen screen;
};

// Opens table `name` of `dir` under its own name, in the order of tag `order` when the table has
// that tag (record order otherwise, or when `order` is empty), with `buffering`, and the screen
// over it, opened. The errors of Workspace::use and Handle::setBuffering.
template <typename Screen>
Result<std::shared_ptr<ListScreenParts<Screen>>> openListScreen(
    xbase::Workspace& ws, const std::string& dir, const std::string& name, const std::string& order,
    xbase::Buffering buffering, ui::Dialogs& dialogs) {
    Result<xbase::Handle*> h = ws.use(dir, name, name);
    if (!h) return h.status();
    Status s = !order.empty() && (*h)->table().orderIndex(order) >= 0 ? (*h)->setOrder(order)
                                                                      : Status::ok();
    if (s) s = (*h)->setBuffering(buffering);
    if (!s) {
        ws.close(name);
        return s;
    }
    auto parts = std::make_shared<ListScreenParts<Screen>>(ws, **h, dialogs);
    parts->screen.open();
    return parts;
}

}  // namespace go::forms
