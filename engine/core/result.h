// Result<T>: a value or an error text, for input from outside that must never throw past its boundary.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T> class Result {
public:
    static Result Ok(T value) { return Result(std::move(value)); }
    static Result Fail(std::string error) {
        Result r;
        r._error = std::move(error);
        return r;
    }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *_value; }
    T& value() & { return *_value; }
    T&& value() && { return std::move(*_value); }
    const T* operator->() const { return &*_value; }
    T* operator->() { return &*_value; }
    const std::string& error() const { return _error; }

private:
    Result() = default;
    explicit Result(T value) : _value(std::move(value)) {}
    std::optional<T> _value;
    std::string _error;
};

} // namespace engine
