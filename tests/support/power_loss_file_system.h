#pragma once
// A file system in memory that can lose power. Every file keeps what is durable apart from what
// was written since its last sync, and the folder keeps its names apart from the creations,
// renames and removals since its last folder sync. At the chosen changing call the power goes:
// from then on every call fails with IoError, and image() is what a restart would find: each
// write since the last sync kept, dropped or torn (kept for a run of its 512-byte sectors and
// not the rest), and of the name changes since the last folder sync only the first few, in
// order. Paths are plain strings; one flat namespace stands for the folders a test uses.
// Locks are granted (one process).

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/base/file_system.h"

namespace go::testing_support {

class PowerLossFileSystem final : public FileSystem {
public:
    // The files as a restart finds them: path -> bytes.
    using Image = std::map<std::string, std::string>;

    PowerLossFileSystem() = default;
    explicit PowerLossFileSystem(const Image& image) {
        for (const auto& [path, bytes] : image) {
            auto node = std::make_shared<Node>();
            node->durable = node->current = bytes;
            m_names[path] = m_durableNames[path] = node;
        }
    }

    // The power goes at the n-th changing call from now (1 = the next one); the seed picks what
    // of the unsynced writes survives.
    void cutPowerAt(uint64_t n, uint32_t seed) {
        m_cutAt = m_calls + n;
        m_rng.seed(seed);
    }
    bool powerLost() const { return m_lost; }
    // What a restart finds: after a power loss the surviving state, otherwise everything.
    Image image() const {
        if (!m_lost) {
            Image now;
            for (const auto& [path, node] : m_names) now[path] = node->current;
            return now;
        }
        return m_afterLoss;
    }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;
    Status rename(const std::string& from, const std::string& to) override {
        if (Status s = change("rename " + from); !s) return s;
        auto it = m_names.find(from);
        if (it == m_names.end()) return ioError("cannot rename " + from + ": no such file");
        m_names[to] = it->second;
        m_names.erase(from);
        m_log.push_back({from, to, nullptr});
        return Status::ok();
    }
    Status remove(const std::string& path) override {
        if (Status s = change("remove " + path); !s) return s;
        if (m_names.erase(path)) m_log.push_back({path, "", nullptr});
        return Status::ok();
    }
    bool exists(const std::string& path) override {
        return !m_lost && (m_names.count(path) || isDirectory(path));
    }
    bool isDirectory(const std::string& path) override {
        if (m_lost) return false;
        const std::string prefix = path.ends_with("/") ? path : path + "/";
        for (const auto& [name, node] : m_names)
            if (name.starts_with(prefix)) return true;
        return path == "." || m_dirs.count(path);
    }
    Status makeDirectory(const std::string& path) override {
        m_dirs.insert({path, true});
        return Status::ok();
    }
    Result<std::vector<std::string>> list(const std::string& dir) override {
        if (m_lost) return ioError("power lost");
        std::vector<std::string> names;
        const std::string prefix = dir == "." ? "" : (dir.ends_with("/") ? dir : dir + "/");
        for (const auto& [name, node] : m_names) {
            if (!name.starts_with(prefix)) continue;
            const std::string rest = name.substr(prefix.size());
            if (rest.find('/') == std::string::npos) names.push_back(rest);
        }
        return names;
    }
    Status syncDirectory(const std::string& dir) override {
        if (Status s = change("sync " + dir); !s) return s;
        m_durableNames = m_names;
        m_log.clear();
        return Status::ok();
    }
    Result<std::unique_ptr<File>> openLocked(const std::string& path) override {
        return open(path, m_names.count(path) ? OpenMode::ReadWrite : OpenMode::Create);
    }

private:
    friend class PowerLossFile;
    struct Write {
        uint64_t offset;
        std::string bytes;  // empty with `truncateTo` set: a truncation
        bool truncate = false;
        uint64_t truncateTo = 0;
    };
    struct Node {
        std::string durable, current;
        std::vector<Write> pending;
    };
    struct NameChange {
        std::string from, to;        // to empty: removed; from empty: created as `to`
        std::shared_ptr<Node> node;  // the node created
    };

    // Counts a changing call; cuts the power when it is the chosen one.
    Status change(const std::string& what) {
        if (m_lost) return ioError("power lost before " + what);
        if (++m_calls == m_cutAt) {
            loseNow();
            return ioError("power lost at " + what);
        }
        return Status::ok();
    }

    static void apply(std::string& bytes, const Write& w) {
        if (w.truncate) {
            bytes.resize(static_cast<size_t>(w.truncateTo));
            return;
        }
        if (bytes.size() < w.offset + w.bytes.size()) bytes.resize(w.offset + w.bytes.size());
        bytes.replace(static_cast<size_t>(w.offset), w.bytes.size(), w.bytes);
    }

    void loseNow() {
        m_lost = true;
        // Names: the durable ones and the first few of the changes since.
        std::map<std::string, std::shared_ptr<Node>> names = m_durableNames;
        const size_t kept = m_log.empty() ? 0 : m_rng() % (m_log.size() + 1);
        for (size_t i = 0; i < kept; ++i) {
            const NameChange& c = m_log[i];
            if (c.from.empty()) {
                names[c.to] = c.node;
            } else if (c.to.empty()) {
                names.erase(c.from);
            } else if (auto it = names.find(c.from); it != names.end()) {
                names[c.to] = it->second;
                names.erase(c.from);
            }
        }
        // Contents: each unsynced write kept, dropped or torn at a sector boundary.
        std::map<Node*, std::string> survived;
        for (const auto& [path, node] : names) {
            if (survived.count(node.get())) continue;
            std::string bytes = node->durable;
            for (const Write& w : node->pending) {
                switch (m_rng() % 3) {
                    case 0:
                        break;  // dropped
                    case 1:
                        apply(bytes, w);
                        break;
                    default: {
                        if (w.truncate) break;
                        Write part = w;
                        const uint64_t end = w.offset + w.bytes.size();
                        const uint64_t cut = (w.offset / 512 + 1 + m_rng() % 4) * 512;
                        if (cut < end) part.bytes.resize(static_cast<size_t>(cut - w.offset));
                        apply(bytes, part);
                    }
                }
            }
            survived[node.get()] = bytes;
        }
        for (const auto& [path, node] : names) m_afterLoss[path] = survived[node.get()];
    }

    std::map<std::string, std::shared_ptr<Node>> m_names, m_durableNames;
    std::map<std::string, bool> m_dirs;
    std::vector<NameChange> m_log;
    uint64_t m_calls = 0, m_cutAt = 0;
    bool m_lost = false;
    std::mt19937 m_rng;
    Image m_afterLoss;
};

class PowerLossFile final : public File {
public:
    PowerLossFile(PowerLossFileSystem& fs, std::shared_ptr<PowerLossFileSystem::Node> node,
                  bool writable)
        : m_fs(fs), m_node(std::move(node)), m_writable(writable) {}
    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        if (m_fs.m_lost) return ioError("power lost");
        const std::string& b = m_node->current;
        if (offset >= b.size()) return size_t{0};
        const size_t got = std::min<size_t>(n, b.size() - static_cast<size_t>(offset));
        std::copy_n(b.data() + offset, got, static_cast<char*>(buffer));
        return got;
    }
    Status writeAt(uint64_t offset, const void* data, size_t n) override {
        if (!m_writable) return ioError("opened read only");
        if (Status s = m_fs.change("write"); !s) return s;
        PowerLossFileSystem::Write w{offset, std::string(static_cast<const char*>(data), n)};
        PowerLossFileSystem::apply(m_node->current, w);
        m_node->pending.push_back(std::move(w));
        return Status::ok();
    }
    Result<uint64_t> size() override {
        if (m_fs.m_lost) return ioError("power lost");
        return static_cast<uint64_t>(m_node->current.size());
    }
    Status truncate(uint64_t size) override {
        if (!m_writable) return ioError("opened read only");
        if (Status s = m_fs.change("truncate"); !s) return s;
        PowerLossFileSystem::Write w{0, {}, true, size};
        PowerLossFileSystem::apply(m_node->current, w);
        m_node->pending.push_back(std::move(w));
        return Status::ok();
    }
    Status sync() override {
        if (Status s = m_fs.change("sync"); !s) return s;
        m_node->durable = m_node->current;
        m_node->pending.clear();
        return Status::ok();
    }

private:
    PowerLossFileSystem& m_fs;
    std::shared_ptr<PowerLossFileSystem::Node> m_node;
    bool m_writable;
};

inline Result<std::unique_ptr<File>> PowerLossFileSystem::open(const std::string& path,
                                                               OpenMode mode) {
    if (m_lost) return ioError("power lost before opening " + path);
    if (mode == OpenMode::Create) {
        if (Status s = change("create " + path); !s) return s;
        auto it = m_names.find(path);
        if (it == m_names.end()) {
            auto node = std::make_shared<Node>();
            m_names[path] = node;
            m_log.push_back({"", path, node});
            return std::unique_ptr<File>(new PowerLossFile(*this, node, true));
        }
        // Emptied in place: a truncation not yet durable.
        PowerLossFileSystem::Write w{0, {}, true, 0};
        apply(it->second->current, w);
        it->second->pending.push_back(std::move(w));
        return std::unique_ptr<File>(new PowerLossFile(*this, it->second, true));
    }
    auto it = m_names.find(path);
    if (it == m_names.end()) return notFound("file not found: " + path);
    return std::unique_ptr<File>(new PowerLossFile(*this, it->second, mode == OpenMode::ReadWrite));
}

}  // namespace go::testing_support
