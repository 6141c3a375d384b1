// Singlton<T>: a plain singleton made on first access and kept for the life of the process.
#pragma once
#include <memory>

namespace Base {

template <class T> class Singlton {
public:
    /// Creates T with its parameterless constructor on first use.
    static T& Instance() {
        if (!_instance)
            _instance = std::make_unique<T>();
        return *_instance;
    }
    /// Tests only: drops the instance so the next access builds a fresh one.
    static void ResetInstance() { _instance.reset(); }

private:
    static inline std::unique_ptr<T> _instance;
};

} // namespace Base
