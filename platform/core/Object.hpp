#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Component;
class World;
class Object;

enum class Space { Self, World };

// The transform is part of its object; world pose is derived from the parent chain on demand.
class Transform {
public:
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        bump();
    }
    void setLocalRotation(Quat q) {
        // Products of unit quaternions drift slowly; renormalise only once the drift shows.
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        localRot_ = std::fabs(n - 1.0f) > 1e-5f ? q.normalized() : q;
        bump();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        bump();
    }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta, Space space = Space::Self);
    // Degrees; Self turns about the object's own axes, World about the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self) {
        Quat r = Quat::euler(eulerDegrees);
        if (space == Space::Self) setLocalRotation(localRot_ * r);
        else rotateWorld(r);
    }
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Object* parent() const;
    // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
    void setParent(Object* parent, bool keepWorldPose = true);
    std::size_t childCount() const;
    Object* child(std::size_t i) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    Object* find(std::string_view path) const;  // "A/B" below this transform

    Object& object() const { return *owner_; }
    // Bumped on every change of this or any parent's pose; physics uses it to notice moves.
    std::uint64_t poseVersion() const;

private:
    friend class Object;
    friend class World;
    void changed();
    void rotateWorld(Quat r);
    // A changed transform goes once into the world's change list (World::takeTransformChanges),
    // so physics follows moves without polling every object.
    void bump() {
        ++version_;
        if (!changeNoted_) noteChange();
    }
    void noteChange();
    Object* owner_ = nullptr;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    bool changeNoted_ = false;
};

class Object {
public:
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
    static bool componentDestroying(const Component* c);
    void attach(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool survivesLoad_ = false;
    bool built_ = false;  // hooks start only once its scene or copy is whole
    std::uint64_t seq_ = 0;
    Transform transform_;
    World* world_ = nullptr;
    HandleId id_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<Component*> components_;
};

}  // namespace vt
