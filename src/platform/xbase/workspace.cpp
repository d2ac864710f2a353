/*
 * Opens tables as handles, finds them again by alias and closes them. Both use and find pass their
 * argument through aliasFor, so an alias is stored and looked up in the same lower-case form. use,
 * select and close keep m_current pointing either at a handle in m_handles or at nothing. scanOnce
 * runs on top of these and closes its handle again before returning.
 */
#include "platform/xbase/workspace.h"

#include "platform/base/file_system.h"

#include "platform/text/big5_text.h"

namespace go::xbase {
namespace {

std::string aliasFor(std::string_view name, std::string_view alias) {
    std::string a(alias.empty() ? name : alias);
    if (alias.empty()) {
        // The test runs on an upper-cased copy, so CITEM.DBF and citem.dbf both lose four
        // characters and end as citem.
        const std::string up = text::upperAscii(a);
        if (up.ends_with(".DBF")) a.resize(a.size() - 4);
        a = fileNameOf(a);
    }
    for (char& c : a)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return a;
}

}  // namespace

Result<Handle*> Workspace::use(const std::string& dir, std::string_view name,
                               std::string_view alias, Use use) {
    const std::string a = aliasFor(name, alias);
    if (find(a)) return exists("alias " + a + " is already in use");
    auto table = m_engine->open(dir, name, use);
    if (!table) return table.status();
    // Each Handle lives on the heap, so pointers handed out earlier stay valid when the vector
    // grows.
    m_handles.push_back(std::make_unique<Handle>(std::move(*table), a));
    m_current = m_handles.back().get();
    return m_current;
}

Handle* Workspace::find(std::string_view alias) const {
    const std::string a = aliasFor({}, alias);
    for (const auto& h : m_handles)
        if (h->alias() == a) return h.get();
    return nullptr;
}

Result<Handle*> Workspace::select(std::string_view alias) {
    Handle* h = find(alias);
    if (!h) return notFound("alias " + std::string(alias) + " is not open");
    m_current = h;
    return h;
}

void Workspace::close(std::string_view alias) {
    Handle* h = find(alias);
    if (!h) return;
    // Cleared before the erase destroys the handle; current() then gives nullptr until the next
    // use or select.
    if (m_current == h) m_current = nullptr;
    std::erase_if(m_handles, [&](const std::unique_ptr<Handle>& p) { return p.get() == h; });
}

void Workspace::closeAll() {
    m_current = nullptr;
    m_handles.clear();
}

std::vector<std::string> Workspace::aliases() const {
    std::vector<std::string> out;
    for (const auto& h : m_handles) out.push_back(h->alias());
    return out;
}

Status scanOnce(Workspace& workspace, const std::string& dir, std::string_view name,
                std::string_view order,
                const std::function<bool(const RecordView& row, uint32_t recno)>& visit) {
    static unsigned serial = 0;
    // The counter is shared by every workspace and grows on each call, so a visit that itself
    // calls scanOnce gets a different alias.
    const std::string alias = "scan_once_" + std::to_string(++serial);
    // Shared, not ReadOnly: a read-only object would keep the screens from opening the table
    // for writing while it lives.
    auto h = workspace.use(dir, name, alias, Use::Shared);
    // Held for writing by another program (or another engine): a read that only looks reads
    // beside it, between its commits.
    if (!h && h.status().code() == StatusCode::Locked && !workspace.engine().isOpen(dir, name))
        h = workspace.use(dir, name, alias, Use::ReadOnly);
    if (!h) return h.status();
    Status s = order.empty() ? Status::ok() : (*h)->setOrder(order);
    // When setOrder fails no row is visited, but the handle is still closed and the failure
    // returned.
    if (s) (*h)->scan(visit);
    workspace.close(alias);
    return s;
}

}  // namespace go::xbase
