#pragma once
// A set of handles by alias, as one screen (or the main window and the screens that share it)
// works with them. The workspace owns its handles; closing one lets go of its Table, which the
// Engine closes when no handle has it any more. Buffered changes of a handle that is closed are
// thrown away.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/handle.h"

namespace go::xbase {

class Workspace {
public:
    explicit Workspace(Engine& engine) : m_engine(&engine) {}
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Engine& engine() const { return *m_engine; }

    // Opens table `name` in `dir` under `alias` (default: the table name in lower case, without
    // extension) and selects it. Exists when the alias is taken; the errors of Engine::open.
    // The handle stays owned by the workspace; the pointer is valid until it is closed.
    Result<Handle*> use(const std::string& dir, std::string_view name, std::string_view alias = {},
                        Use use = Use::Shared);
    // The handle of `alias` (ASCII case ignored), or nullptr.
    Handle* find(std::string_view alias) const;
    // Selects `alias`; NotFound when it is not open here.
    Result<Handle*> select(std::string_view alias);
    Handle* current() const { return m_current; }
    void close(std::string_view alias);
    void closeAll();
    std::vector<std::string> aliases() const;

private:
    Engine* m_engine;
    std::vector<std::unique_ptr<Handle>> m_handles;
    Handle* m_current = nullptr;
};

// Reads table `name` of `dir` once: a shared handle under an alias of its own, in the order of
// tag `order` ("" for record order), `visit` called for each visible row until it returns false,
// and the handle closed again. A table another program holds for writing is read read-only,
// between its commits. The errors of Workspace::use and Handle::setOrder.
Status scanOnce(Workspace& workspace, const std::string& dir, std::string_view name,
                std::string_view order,
                const std::function<bool(const RecordView& row, uint32_t recno)>& visit);

}  // namespace go::xbase
