#pragma once
// Status and Result<T>: the return values of every call that can fail. Nothing in this program
// throws; a call reports its fault as a code and a message that names the file and the fault.

#include <optional>
#include <string>
#include <utility>

namespace go {

enum class StatusCode {
    Ok,
    NotFound,   // a file, table, field, tag or row that should be there is not
    Corrupt,    // a file is damaged or truncated
    IoError,    // the operating system refused a read, write, rename or delete
    Locked,     // another handle or program holds what exclusive use needs
    Invalid,    // the caller asked for something that cannot be done (bad name, bad value)
    Cancelled,  // the user chose not to go on
    Exists,     // something that must not be overwritten is already there
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(StatusCode code, std::string message) : m_code(code), m_message(std::move(message)) {}

    static Status ok() { return {}; }
    bool isOk() const { return m_code == StatusCode::Ok; }
    explicit operator bool() const { return isOk(); }
    StatusCode code() const { return m_code; }
    const std::string& message() const { return m_message; }

private:
    StatusCode m_code = StatusCode::Ok;
    std::string m_message;
};

inline Status notFound(std::string m) {
    return {StatusCode::NotFound, std::move(m)};
}
inline Status corrupt(std::string m) {
    return {StatusCode::Corrupt, std::move(m)};
}
inline Status ioError(std::string m) {
    return {StatusCode::IoError, std::move(m)};
}
inline Status locked(std::string m) {
    return {StatusCode::Locked, std::move(m)};
}
inline Status invalid(std::string m) {
    return {StatusCode::Invalid, std::move(m)};
}
inline Status cancelled(std::string m = {}) {
    return {StatusCode::Cancelled, std::move(m)};
}
inline Status exists(std::string m) {
    return {StatusCode::Exists, std::move(m)};
}

// A value or the Status that says why there is none. A Result made from an ok Status is a
// programming error; constructors keep that out of reach by taking only failed statuses.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status status) : m_status(std::move(status)) {
        if (m_status.isOk()) m_status = Status(StatusCode::Invalid, "internal: empty result");
    }

    bool isOk() const { return m_value.has_value(); }
    explicit operator bool() const { return isOk(); }
    const Status& status() const { return m_status; }

    T& value() & { return *m_value; }
    const T& value() const& { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }

private:
    std::optional<T> m_value;
    Status m_status;
};

}  // namespace go

// Propagates a failed Status out of the calling function.
#define GO_TRY(expr)                                       \
    do {                                                   \
        ::go::Status go_try_status_ = (expr);              \
        if (!go_try_status_.isOk()) return go_try_status_; \
    } while (0)
