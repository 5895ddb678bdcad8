#pragma once
// Deletion that waits for the outermost message handler.
//
// Any call out of the system (to the business object, to the host) can come back in and remove the object
// whose handler is still running. Objects that own windows are therefore held through win::Owned, whose
// deleter retires them: the object loses its windows at once (OnRetire), and it is freed when the
// outermost dispatch on this thread has returned. Outside any dispatch it is freed at once.

#include <memory>
#include <type_traits>

namespace platform {

// Marks one dispatch (window procedure, hook or COM method) on the calling thread.
class DispatchScope {
public:
    DispatchScope() noexcept;
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    static int Depth() noexcept;
};

namespace detail {
using Destroyer = void (*)(void*) noexcept;
void Retire(void* object, Destroyer destroy) noexcept;
}  // namespace detail

template <class T>
concept HasOnRetire = requires(T* object) {
    object->OnRetire();
};

// Takes ownership of object and frees it now or, during a dispatch, when the outermost one ends.
template <class T>
void Retire(T* object) noexcept {
    if (object == nullptr) {
        return;
    }
    if constexpr (HasOnRetire<T>) {
        object->OnRetire();
    }
    detail::Retire(object, [](void* p) noexcept { delete static_cast<T*>(p); });
}

struct RetireDeleter {
    template <class T>
    void operator()(T* object) const noexcept {
        Retire(object);
    }
};

// The owning pointer for objects with windows.
template <class T>
using Owned = std::unique_ptr<T, RetireDeleter>;

template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace platform
