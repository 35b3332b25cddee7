#pragma once
// Every reference to an object or component is a handle: slot index plus generation, and the
// identity of the world that made it. A handle to something destroyed reads as empty.
#include <cstdint>
#include <type_traits>

#include "platform/core/Assert.hpp"

namespace vt {

class Object;
class Component;
class World;

namespace detail {
// Resolves a slot of a live world; nullptr when the world is gone or the generation moved on.
Object* resolveObject(std::uint32_t world, std::uint32_t index, std::uint32_t generation);
Component* resolveComponent(std::uint32_t world, std::uint32_t index, std::uint32_t generation);
}  // namespace detail

struct HandleId {
    std::uint32_t world = 0;  // 0: null
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
};

template <class T>
class Handle {
public:
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    Handle(T* p) { *this = p; }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& o) : id_(o.id()) {}

    Handle& operator=(T* p);

    T* get() const {
        if (id_.world == 0) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return detail::resolveObject(id_.world, id_.index, id_.generation);
        } else {
            // The slot keeps its type for its whole life, so the cast is checked once at creation.
            return static_cast<T*>(detail::resolveComponent(id_.world, id_.index, id_.generation));
        }
    }
    // Only for a handle known to be live; test it (or use get()) where it may not be.
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const HandleId& id() const { return id_; }
    static Handle fromId(HandleId id) {
        Handle h;
        h.id_ = id;
        return h;
    }
    void reset() { id_ = {}; }

private:
    T* live() const {
        T* p = get();
        VT_ASSERT(p, "an empty handle was dereferenced: its target is destroyed or was never set");
        return p;
    }
    HandleId id_;
};

}  // namespace vt
