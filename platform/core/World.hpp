#pragma once
// The world owns every object, component, timer, routine and service of one program run, and
// runs the frame in a fixed order:
//   1 start  2 physics (fixedUpdate, forces, step, contacts) x n  3 update  4 timers
//   5 lateUpdate  6 render, after-render  7 destroys, scene load, settings flush.
#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Service.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeInfo.hpp"

namespace vt {

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running, or else the most recently created live one.
    static World* current();
    std::uint32_t id() const { return id_; }

    // Objects. A built object gets its hooks at once (instantiate); the scene loader builds a
    // whole tree unbuilt and then calls activateTree().
    Object& createObject(std::string name, Object* parent = nullptr);
    Object& createObjectUnbuilt(std::string name, Object* parent);
    void activateTree(Object& root);
    Component& addComponent(Object& object, const TypeInfo& type);

    void destroy(Object& object, double delay = 0);
    void destroy(Component& component, double delay = 0);
    void dontDestroyOnLoad(Object& object);

    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

    // Active objects only, in scene order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findFirst() const {
        T* found = nullptr;
        forEachActive([&](Object& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        forEachActive([&](Object& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // The first component of a type known only by name: how a lower layer of the game reaches
    // one of a higher layer without including it.
    Component* findFirstOfType(std::string_view typeName) const;
    // Object by path "/Root/Child", active or not.
    Object* findPath(std::string_view path) const;
    const std::vector<Object*>& roots() const { return roots_; }

    // Frames.
    void step(double frameSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s; }
    Random& random() { return random_; }

    // By-name calls.
    void sendMessage(Object& target, std::string_view method, const Arg& arg = {});
    // Returns false (and logs) when the component's type has no such method.
    bool callMethod(Component& target, std::string_view method, const Arg& arg = {});

    // Timers.
    void invoke(Behaviour& b, std::string_view method, double delay, double repeat = -1);
    void cancelInvoke(const Behaviour& b, std::string_view method);
    void cancelAllInvokes(const Behaviour& b);
    bool isInvoking(const Behaviour& b, std::string_view method) const;
    RoutineId startRoutine(Behaviour& b, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Behaviour& b);
    void scheduleRoutine(std::uint32_t routineId, double seconds, bool realtime);

    // Services, created on first use.
    template <class S>
    S& service() {
        auto it = serviceIndex_.find(std::type_index(typeid(S)));
        if (it != serviceIndex_.end()) return static_cast<S&>(*it->second);
        return addService(std::make_unique<S>(*this));
    }
    template <class S>
    S* findService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(S)));
        return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S>
    S& addService(std::unique_ptr<S> s) {
        static_assert(S::frameSlot != FrameSlot::idle || !detail::declaresFrameHook<S>(),
                      "a service with frame hooks takes a slot of its own in FrameSlot.hpp");
        S& ref = *s;
        addServiceErased(std::type_index(typeid(S)), S::frameSlot, std::move(s));
        return ref;
    }

    // Runs the after-render hooks of the behaviours on a camera's object (the render service calls it).
    void afterRender(Object& cameraObject);
    // Marks every object that does not survive loads (used by scene loads).
    void clearScene();
    // Carries out the destroys marked so far (the frame does this at its end).
    void flushDestroys();

    std::size_t objectCount() const { return liveObjects_; }

    // Objects whose transform changed since the previous call, each once, in order of the first
    // change. Recording starts with the first call (which returns nothing), so a world without
    // a listener pays nothing but a flag.
    std::vector<HandleId> takeTransformChanges();

    // Internal: handle resolution.
    Object* resolveObject(std::uint32_t index, std::uint32_t generation) const;
    Component* resolveComponent(std::uint32_t index, std::uint32_t generation) const;

private:
    friend class Object;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    struct Impl;

    void addServiceErased(std::type_index t, FrameSlot slot, std::unique_ptr<Service> s);
    template <class Fn>
    void forEachActive(Fn&& fn) const {
        for (Object* r : roots_)
            if (!visitActive(*r, fn)) return;
    }
    template <class Fn>
    static bool visitActive(Object& o, Fn& fn) {
        if (!o.activeInHierarchy() || o.isDestroying()) return true;
        if (!fn(o)) return false;
        for (Object* c : o.children())
            if (!visitActive(*c, fn)) return false;
        return true;
    }

    // The frame's phases, in the order step() runs them: the timers live in WorldTimers.cpp, the
    // end of the frame in WorldDestroy.cpp, the rest in WorldFrame.cpp.
    double beginFrame(double frameSeconds);  // returns the frame's scaled step
    void runStarts();
    void runFixedSteps(double dt);
    void runUpdates();
    void runTimers();
    void runLateUpdates();
    void runRenderHooks();
    void endFrame();

    template <int Phase>
    void runPhase();
    void runTimerQueue(bool realtime);
    bool resumeRoutine(std::uint32_t id, Routine::Handle h);
    template <class Hook>
    void eachService(Hook hook);

    void onActiveChanged(Object& o, bool nowActive);
    void onEnabledChanged(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void markDestroy(Object& o);
    void markDestroy(Component& c);
    void setParent(Object& child, Object* parent);
    void noteTransformChange(Object& o);

    std::uint32_t id_;
    Time time_;
    Random random_;
    std::vector<Object*> roots_;
    std::size_t liveObjects_ = 0;
    std::unique_ptr<Impl> impl_;
    std::unordered_map<std::type_index, Service*> serviceIndex_;
};

}  // namespace vt
