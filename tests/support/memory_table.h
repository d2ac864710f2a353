#pragma once
// A MainTable over rows in memory with row buffering, for controller tests. Like a table handle it
// points at a physical row, which stays current after it is deleted; moves skip deleted rows. The
// buffer holds the changes of the current row until writeRow(); an appended row exists only in
// the buffer until then. Moves can be made to fail (moveFault, failOneMove), as when the row being
// left cannot be written.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/main_table.h"

namespace go::testing_support {

class MemoryTable final : public forms::MainTable {
public:
    using Row = std::map<std::string, std::string, std::less<>>;

    explicit MemoryTable(std::vector<Row> rows = {}) {
        for (auto& r : rows) m_rows.push_back({std::move(r), false});
        placeAtTop();
    }

    bool isEmpty() const override { return firstLive(0, +1) == end(); }
    Status goTop() override {
        if (Status f = fault(); !f) return f;
        placeAtTop();
        return Status::ok();
    }
    Status goBottom() override {
        if (Status f = fault(); !f) return f;
        int last = firstLive(end() - 1, -1);
        m_cur = last < 0 ? end() : last;
        m_bof = false;
        return Status::ok();
    }
    Status skip(int n) override {
        if (Status f = fault(); !f) return f;
        m_bof = false;
        const int dir = n < 0 ? -1 : 1;
        for (int k = 0; k < (n < 0 ? -n : n); ++k) {
            int at = firstLive(m_cur + dir, dir);
            if (at < 0) {
                m_bof = true;
                m_cur = firstLive(0, +1);
                return Status::ok();
            }
            m_cur = at;
            if (m_cur == end()) return Status::ok();
        }
        return Status::ok();
    }
    bool isEof() const override { return !m_pendingAppend && m_cur >= end(); }
    bool isBof() const override { return m_bof; }
    uint32_t recno() const override {
        return m_pendingAppend ? static_cast<uint32_t>(end() + 1)
                               : static_cast<uint32_t>(m_cur + 1);
    }

    uint32_t count() const override {
        uint32_t n = 0;
        for (int i = 0; i < end(); ++i) n += live(i) ? 1 : 0;
        return n;
    }
    uint32_t place() const override {
        if (m_pendingAppend || isEof() || !live(m_cur)) return 0;
        uint32_t n = 0;
        for (int i = 0; i <= m_cur; ++i) n += live(i) ? 1 : 0;
        return n;
    }

    Status gotoRecno(uint32_t recno) override {
        if (Status f = fault(); !f) return f;
        const int i = static_cast<int>(recno) - 1;
        if (i < 0 || i >= end() || !live(i)) return notFound("no row " + std::to_string(recno));
        m_cur = i;
        m_bof = false;
        return Status::ok();
    }

    std::string get(std::string_view field) const override {
        auto b = m_buffer.find(field);
        if (b != m_buffer.end()) return b->second;
        if (m_pendingAppend || isEof()) return {};
        const Row& r = m_rows[static_cast<size_t>(m_cur)].values;
        auto it = r.find(field);
        return it == r.end() ? std::string() : it->second;
    }
    Status put(std::string_view field, std::string_view value) override {
        m_buffer[std::string(field)] = std::string(value);
        return Status::ok();
    }
    Status appendBlank() override {
        m_buffer.clear();
        m_pendingAppend = true;
        return Status::ok();
    }
    Status writeRow() override {
        if (m_pendingAppend) {
            m_rows.push_back({m_buffer, false});
            m_pendingAppend = false;
            m_cur = end() - 1;
        } else if (!isEof()) {
            for (auto& [k, v] : m_buffer) m_rows[static_cast<size_t>(m_cur)].values[k] = v;
        }
        m_buffer.clear();
        ++writes;
        return Status::ok();
    }
    Status revertRow() override {
        m_buffer.clear();
        if (m_pendingAppend) {
            m_pendingAppend = false;
            m_cur = end();
        }
        return Status::ok();
    }
    Status deleteRow() override {
        if (!isEof()) m_rows[static_cast<size_t>(m_cur)].deleted = true;
        m_buffer.clear();
        return Status::ok();
    }

    // Rows that fail the filter are hidden like deleted ones.
    Status setFilter(std::function<bool(const Row&)> f) {
        m_filter = std::move(f);
        return goTop();
    }

    // The written, undeleted rows (the filter does not apply).
    std::vector<Row> written() const {
        std::vector<Row> out;
        for (const auto& r : m_rows)
            if (!r.deleted) out.push_back(r.values);
        return out;
    }
    int writes = 0;
    // When set, every move fails with it and leaves the pointer where it was.
    std::optional<Status> moveFault;
    // Fails only the n-th move from now (1: the next one) with `s`.
    void failOneMove(int n, Status s) {
        m_oneFaultAt = m_moves + n;
        m_oneFault = std::move(s);
    }

private:
    struct Stored {
        Row values;
        bool deleted;
    };
    int end() const { return static_cast<int>(m_rows.size()); }
    Status fault() {
        ++m_moves;
        if (moveFault) return *moveFault;
        return m_moves == m_oneFaultAt ? m_oneFault : Status::ok();
    }
    void placeAtTop() {
        m_cur = firstLive(0, +1);
        m_bof = false;
    }
    // The first undeleted row from `from` in direction dir: end() past the last, -1 before the
    // first.
    int firstLive(int from, int dir) const {
        for (int i = from; i >= 0 && i < end(); i += dir)
            if (live(i)) return i;
        return dir > 0 ? end() : -1;
    }
    bool live(int i) const {
        const Stored& s = m_rows[static_cast<size_t>(i)];
        return !s.deleted && (!m_filter || m_filter(s.values));
    }
    std::vector<Stored> m_rows;
    std::function<bool(const Row&)> m_filter;
    Row m_buffer;
    bool m_pendingAppend = false;
    int m_cur = 0;
    bool m_bof = false;
    int m_moves = 0;
    int m_oneFaultAt = 0;
    Status m_oneFault;
};

}  // namespace go::testing_support
