#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace base {

// What went wrong, for callers that branch on it, and a sentence for the log.
struct Error {
    enum class Code {
        Unknown,
        InvalidArgument,
        NotFound,
        IoError,
        ParseError,
        BadData,
        Unsupported,
        Cancelled,
        Timeout,
        Network,
        Num
    };

    Code code = Code::Unknown;
    std::string message;

    static Error Make(Code code, std::string message) { return Error{code, std::move(message)}; }
};

// A value or an Error, shaped like C++23 std::expected. Reading the value of a failed result
// (or the error of a successful one) is a bug and asserts.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return std::get<T>(m_state);
    }
    const T& value() const& {
        assert(ok());
        return std::get<T>(m_state);
    }
    T&& value() && {
        assert(ok());
        return std::get<T>(std::move(m_state));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const {
        assert(!ok());
        return std::get<Error>(m_state);
    }

    T value_or(T fallback) const& { return ok() ? std::get<T>(m_state) : std::move(fallback); }

private:
    std::variant<T, Error> m_state;
};

// A result that carries no value: success or an Error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const {
        assert(m_failed);
        return m_error;
    }

private:
    Error m_error;
    bool m_failed = false;
};

using Status = Result<void>;

inline Status Ok() { return {}; }

}  // namespace base
