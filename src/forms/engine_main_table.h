#pragma once
// MainTable over a table engine handle: the working screens' main table (row buffering), the
// list screens' tables (table buffering) and the directly written tables (no buffering).

#include <string>

#include "forms/main_table.h"
#include "platform/xbase/handle.h"

namespace go::forms {

class EngineMainTable final : public MainTable {
public:
    explicit EngineMainTable(xbase::Handle& handle) : m_h(handle) {}

    xbase::Handle& handle() { return m_h; }

    bool isEmpty() const override { return m_h.count() == 0; }
    Status goTop() override { return m_h.goTop(); }
    Status goBottom() override { return m_h.goBottom(); }
    Status skip(int n) override { return m_h.skip(n); }
    bool isEof() const override { return m_h.eof(); }
    bool isBof() const override { return m_h.bof(); }
    uint32_t recno() const override { return m_h.recno(); }
    uint32_t count() const override { return m_h.count(); }
    uint32_t place() const override {
        if (m_h.eof() || m_h.onAppendedRow()) return 0;
        const uint32_t current = m_h.recno();
        uint32_t seen = 0, found = 0;
        m_h.scan([&](const xbase::RecordView&, uint32_t recno) {
            ++seen;
            if (recno != current) return true;
            found = seen;
            return false;
        });
        return found;
    }
    Status gotoRecno(uint32_t recno) override { return m_h.gotoRecno(recno); }

    std::string get(std::string_view field) const override {
        auto v = m_h.text(field);
        return v ? std::move(*v) : std::string();
    }
    Status put(std::string_view field, std::string_view value) override {
        return m_h.putString(field, value);
    }
    Status appendBlank() override { return m_h.appendBlank(); }
    Status writeRow() override { return m_h.write(); }
    Status revertRow() override {
        const bool appended = m_h.onAppendedRow();
        m_h.revert();
        if (!appended) return Status::ok();
        // A dropped append leaves the pointer past the last row, where the cycle expects it.
        GO_TRY(m_h.goBottom());
        return m_h.skip(1);
    }
    Status deleteRow() override {
        GO_TRY(m_h.markDeleted());
        return m_h.buffering() == xbase::Buffering::Table ? m_h.writeAll() : m_h.write();
    }

private:
    xbase::Handle& m_h;
};

}  // namespace go::forms
