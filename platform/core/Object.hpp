/*
 * Holds the state of one node in the scene tree, while adding components and changes to the active
 * state go through the world it points to. The constructor is private, so objects come from World,
 * and Transform, also a friend, reads the parent and child links directly to derive world poses.
 * Component lookups scan the object's own list in order and pass over entries that are being
 * destroyed.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Transform.hpp"

namespace vt {

class Component;
class World;

class Object {
public:
    // Children point to their parent and the transform to its owner by address, so a copy would
    // leave those links on the original.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    HandleId handleId() const { return id_; }
    Handle<Object> handle() const { return Handle<Object>::fromId(id_); }
    bool isDestroying() const { return destroying_; }
    // "/Root/Child/Leaf"
    std::string path() const;

    const std::vector<Component*>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        // The cast also matches base classes of the component, and the first match in list order
        // wins.
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !componentDestroying(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !componentDestroying(c)) out.push_back(t);
        return out;
    }
    // Depth first over this object and its descendants; includeInactive as in the editor.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T& addComponent();
    Component& addComponent(const struct TypeInfo& type);

    const std::vector<Object*>& children() const { return children_; }
    Object* parent() const { return parent_; }
    bool dontDestroyOnLoad() const { return survivesLoad_; }

private:
    friend class World;
    friend class Transform;
    Object() = default;
    // Kept out of line because Component is incomplete here, yet the templates above need its
    // destroying flag.
    static bool componentDestroying(const Component* c);
    void attach(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Combines the object's own flag with its parent's; setActive calls the world only when this
    // would change.
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool survivesLoad_ = false;
    bool built_ = false;  // hooks start only once its scene or copy is whole
    std::uint64_t seq_ = 0;
    Transform transform_;
    World* world_ = nullptr;
    HandleId id_;
    Object* parent_ = nullptr;
    // The order is the sibling order that siblingIndex reports. The pointers don't own, so
    // dropping the list frees no child.
    std::vector<Object*> children_;
    std::vector<Component*> components_;
};

}  // namespace vt
