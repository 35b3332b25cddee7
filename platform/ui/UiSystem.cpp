/*
 * Flattens the visible canvases into a list of elements, back to front, and feeds mouse, touch,
 * navigation and shortcut input to the controls in it. The list is built anew for each query, so a
 * change made by one handler is seen by the next hit test. A pointer keeps its target by handle
 * from press to release, and the focus lives on between frames in focus_, with inView_ remembering
 * which buttons the last refresh saw. beginFrame runs the feeds in a fixed order, and keysTaken_
 * tells the shortcuts which keys navigation has already used.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace vt {

namespace {

// The first match that is enabled and not being destroyed, or nullptr. The dynamic_cast lets a
// base such as Selectable find whichever control the object carries.
template <class T>
T* enabledComponent(const Object& o) {
    for (Component* c : o.components())
        if (auto* t = dynamic_cast<T*>(c); t && t->enabled() && !t->isDestroying()) return t;
    return nullptr;
}

// Root index, then sibling indices: compares as scene order.
std::vector<int> sceneOrderKey(const World& world, const Object& o) {
    std::vector<int> key;
    const Object* top = &o;
    // Indices are gathered from the object upwards and reversed below, so the keys compare from
    // the root down: {0, 2} sorts before its child {0, 2, 1}, and both before {1}.
    for (; top->parent(); top = top->parent()) key.push_back(top->transform().siblingIndex());
    const auto& roots = world.roots();
    key.push_back(int(std::find(roots.begin(), roots.end(), top) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// Ignores case, so "escape" matches "Escape". The casts matter: tolower is undefined for a
// negative char.
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The root counts as inside itself. A null root gives false for every object, so callers test for
// a dialog before asking.
bool inside(const Object& o, const Object* root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// A control takes the pointer even when its own image and text have raycastTarget off.
bool takesPointer(const UiElement& e) {
    return (e.image && e.image->raycastTarget) || (e.text && e.text->raycastTarget) || e.selectable;
}

}  // namespace

// Canvases that are already active are collected here; addCanvas ignores one it holds, so a second
// report of the same canvas does no harm.
UiSystem::UiSystem(World& world) : world_(world), input_(world.service<Input>()) {
    for (Canvas* c : world.findAll<Canvas>())
        if (c->isActiveAndEnabled()) addCanvas(*c);
}

void UiSystem::addCanvas(Canvas& canvas) {
    for (const auto& h : canvases_)
        if (h.get() == &canvas) return;
    // Handles of canvases that are gone are dropped whenever a new one comes in, so the list does
    // not grow with each scene.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

Vec2 UiSystem::screenSize() const { return {float(input_.screenWidth()), float(input_.screenHeight())}; }

Vec2 UiSystem::screenToCanvas(const Canvas& canvas, Vec2 p) const {
    // At scale 1.5 the screen point (300, 150) is the canvas point (200, 100).
    const float s = canvas.scaleFor(input_.screenWidth(), input_.screenHeight());
    return {p.x / s, p.y / s};
}

std::vector<Canvas*> UiSystem::visibleCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> list;
    for (const auto& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled()) list.push_back({c, sceneOrderKey(world_, c->object())});
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (auto& e : list) out.push_back(e.canvas);
    return out;
}

// Walks each canvas depth first, a parent before its children and siblings in order. What draws on
// top therefore comes later, and code that wants the topmost element reads the list in reverse.
std::vector<UiElement> UiSystem::elements() const {
    std::vector<UiElement> out;
    const int w = input_.screenWidth(), h = input_.screenHeight();
    for (Canvas* canvas : visibleCanvases()) {
        const float scale = canvas->scaleFor(w, h);
        UiFrame root;
        root.local = {0, 0, float(w) / scale, float(h) / scale};
        // The lambda gets itself as `self` because it has no name to recurse by. `control` is the
        // nearest control at or above the object, and `clip` the viewport area it is cut to, or
        // null outside any viewport.
        auto walk = [&](auto& self, Object& o, const UiFrame& parent, Selectable* control, bool isRoot,
                        const Rect* clip) -> void {
            if (!o.activeInHierarchy() || o.isDestroying()) return;
            if (!isRoot && enabledComponent<Canvas>(o)) return;  // drawn as a canvas of its own
            // The canvas's own object keeps the whole-screen frame; a RectTransform on it is not
            // applied.
            UiFrame frame = parent;
            if (!isRoot)
                if (auto* rt = enabledComponent<RectTransform>(o)) frame = rt->place(parent);
            UiElement e;
            e.object = &o;
            e.canvas = canvas;
            e.canvasRect = frame.canvasRect();
            if (clip) {
                // Scrolled out of its viewport: gone, with everything it holds.
                if (!overlaps(*clip, e.canvasRect)) return;
                e.clipped = true;
                e.clip = *clip;
            }
            e.screenRect = e.canvasRect.scaled(scale);
            e.scale = scale;
            e.image = enabledComponent<Image>(o);
            e.text = enabledComponent<Text>(o);
            e.selectable = enabledComponent<Selectable>(o);
            if (e.selectable) {
                // Labels and icons below a control inherit it, so a press on them reaches the
                // control. It is passed by value, so a nested control takes over for its own
                // subtree and not for its siblings.
                control = e.selectable;
                e.tint = e.selectable->tint();
            }
            e.control = control;
            out.push_back(e);
            const ScrollView* view = enabledComponent<ScrollView>(o);
            const RectTransform* content = view ? view->content.get() : nullptr;
            Rect inner;
            // Nested viewports narrow each other: an outer one spanning 0 to 100 and an inner one
            // spanning 60 to 160 leave 60 to 100 for the children.
            if (view) inner = clip ? intersection(*clip, e.canvasRect) : e.canvasRect;
            for (Object* c : o.children()) {
                // Only the content child is shifted; its siblings under the viewport stay put. The
                // content is first placed without the shift to measure it. The shift then goes
                // into the offset, which is added after scaling, so it stays in canvas units
                // whatever the parent's scale.
                UiFrame from = frame;
                if (content && &content->object() == c && !content->isDestroying())
                    from.offset = from.offset + view->scrollShift(e.canvasRect, content->place(frame).canvasRect());
                self(self, *c, from, control, false, view ? &inner : clip);
            }
        };
        walk(walk, canvas->object(), root, nullptr, true, nullptr);
    }
    return out;
}

// Reading in reverse finds the topmost dialog, and one nested in another wins over it, being
// listed later. Inactive objects are not in the list, so a closed dialog cannot match.
const Object* UiSystem::openDialog(const std::vector<UiElement>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (enabledComponent<Modal>(*it->object)) return it->object;
    return nullptr;
}

UiSystem::Hit UiSystem::hitTest(Vec2 screenPoint) const {
    Hit hit;
    const std::vector<UiElement> list = elements();
    const Object* dialog = openDialog(list);
    // An open dialog covers the whole screen as far as presses go.
    hit.over = dialog != nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const UiElement& e = *it;
        if (dialog && !inside(*e.object, dialog)) continue;
        const Vec2 p{screenPoint.x / e.scale, screenPoint.y / e.scale};
        if (!takesPointer(e) || !e.canvasRect.contains(p) || (e.clipped && !e.clip.contains(p))) continue;
        hit.over = true;
        if (!e.control) return hit;  // a background swallows the pointer
        // A control that cannot be worked lets the search go on to what lies beneath, but `over`
        // stays true, so the point still counts as being on the UI.
        if (e.control->isInteractable()) {
            hit.control = e.control;
            return hit;
        }
    }
    return hit;
}

Selectable* UiSystem::selectableAt(Vec2 screenPoint) const { return hitTest(screenPoint).control; }
bool UiSystem::isOverUi(Vec2 screenPoint) const { return hitTest(screenPoint).over; }

bool UiSystem::pointerOverUi() const {
    // A pointer that went down on a control still counts as over the UI after sliding off it, as
    // when a slider is dragged past its end.
    if (mouseDown_ && mouse_.target) return true;
    for (const Pointer& p : touches_)
        if (p.target) return true;
    if (isOverUi(input_.pointerPosition())) return true;
    for (const Touch& t : input_.touches())
        if (isOverUi(t.position)) return true;
    return false;
}

namespace {
// The control's point and rectangle in its canvas's units.
void controlSpace(const Selectable& s, Vec2 screenPoint, Vec2 screen, Vec2& point, Rect& rect) {
    float scale = 1;
    if (const Canvas* c = canvasOf(s.object())) scale = c->scaleFor(int(screen.x), int(screen.y));
    point = {screenPoint.x / scale, screenPoint.y / scale};
    rect = uiFrameOf(s.object(), screen).canvasRect();
}
}  // namespace

void UiSystem::down(Pointer& p) {
    Selectable* t = hitTest(p.position).control;
    p.target = t;
    if (!t) return;
    // A count and not a flag, since two fingers may rest on one control: it goes to 2, and held()
    // stays true until both have lifted. It is raised before pointerDown, so handlers already see
    // the control as held.
    ++t->pointerHolds_;
    Vec2 point;
    Rect rect;
    controlSpace(*t, p.position, screenSize(), point, rect);
    t->pointerDown(point, rect);
}

void UiSystem::up(Pointer& p) {
    Selectable* t = p.target.get();
    p.target.reset();
    // A control that is gone or switched off gets no release and no click.
    if (!t || !t->isActiveAndEnabled()) return;
    // The count can be 0 here if the control was switched off and on again during the press, since
    // onDisable clears it; it must not go negative.
    if (t->pointerHolds_ > 0) --t->pointerHolds_;
    // Settled before pointerUp, whose handlers may move or hide things. Only a release over the
    // same control counts, so sliding from one button to another clicks neither.
    const bool over = hitTest(p.position).control == t;
    t->pointerUp(over);
}

void UiSystem::drag(Pointer& p) {
    Selectable* t = p.target.get();
    // Checked each time, because the control may have been switched off since the press began.
    if (!t || !t->draggable() || !t->isInteractable()) return;
    Vec2 point;
    Rect rect;
    controlSpace(*t, p.position, screenSize(), point, rect);
    t->pointerDrag(point, rect);
}

void UiSystem::feedMouse() {
    // Checked besides pointerReleased(), so a press also ends when the pointer is no longer held
    // but no release was reported.
    const bool held = input_.pointerHeld();
    mouse_.position = input_.pointerPosition();
    // Up before down, so an up and a new down in one frame are both seen; a down and up in
    // one frame is a click.
    if (mouseDown_ && (input_.pointerReleased() || !held)) {
        mouseDown_ = false;
        up(mouse_);
    }
    if (input_.pointerPressed() && !mouseDown_) {
        // Set even when a touch takes the press. mouse_.target is then empty, and the later drag
        // and up do nothing.
        mouseDown_ = true;
        // A phone's front end mirrors its first touch into the pointer; the touch counts.
        if (input_.touches().empty()) down(mouse_);
    }
    if (mouseDown_ && !held) {
        mouseDown_ = false;
        up(mouse_);
    }
    if (mouseDown_) drag(mouse_);
}

void UiSystem::feedTouches() {
    const std::vector<Touch> list = input_.touches();
    auto find = [&](int id) -> const Touch* {
        for (const Touch& t : list)
            if (t.id == id) return &t;
        return nullptr;
    };
    // Touches ended by the first loop may still be in `list`. Without this record the second loop
    // would take such a touch for a new tap and press the control again.
    std::vector<int> lifted;
    for (std::size_t i = 0; i < touches_.size();) {
        const Touch* t = find(touches_[i].id);
        if (t && t->phase != Touch::Phase::Ended) {
            ++i;
            continue;
        }
        lifted.push_back(touches_[i].id);
        // Taken out of touches_ before the handlers run. The index stays where it is, because
        // erase moves the next pointer into its place.
        Pointer p = touches_[i];
        touches_.erase(touches_.begin() + std::ptrdiff_t(i));
        // A touch that vanished without an Ended phase is let go at its last known position.
        if (t) p.position = t->position;
        up(p);
    }
    for (const Touch& t : list) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Pointer& p) { return p.id == t.id; });
        if (it != touches_.end()) {
            it->position = t.position;
            Pointer p = *it;
            drag(p);
            continue;
        }
        if (std::find(lifted.begin(), lifted.end(), t.id) != lifted.end()) continue;
        Pointer p{t.id, t.position, {}};
        down(p);
        if (t.phase == Touch::Phase::Ended) up(p);  // a tap inside one frame
        else touches_.push_back(p);
    }
}

void UiSystem::feedShortcuts() {
    const std::vector<std::string> keys = input_.keysPressedThisFrame();
    for (const std::string& key : keys) {
        // A Return or Escape that navigation has used this frame must not press a second button.
        if (std::any_of(keysTaken_.begin(), keysTaken_.end(), [&](const std::string& k) { return sameKey(k, key); }))
            continue;
        // Built again for each key, since the press for the key before may have opened or closed a
        // dialog.
        const std::vector<UiElement> list = elements();
        const Object* dialog = openDialog(list);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (dialog && !inside(*it->object, dialog)) continue;
            auto* b = dynamic_cast<Button*>(it->selectable);
            if (b && !b->shortcut.empty() && sameKey(b->shortcut, key) && b->isInteractable()) {
                press(*b);
                // One key presses one button, the topmost that matches. Going on would also read a
                // list that the handlers may have made stale.
                break;
            }
        }
    }
}

void UiSystem::beginFrame() {
    // A control switched off while held lets go without a press.
    auto prune = [](Pointer& p) {
        // Only the target is dropped. The pointer still counts as down, so the same finger does
        // not start a new press on whatever now lies under it.
        if (Selectable* t = p.target.get(); t && !t->isActiveAndEnabled()) p.target.reset();
    };
    prune(mouse_);
    for (Pointer& p : touches_) prune(p);
    feedMouse();
    feedTouches();
    // Emptied before navigation fills it again; otherwise a key taken once would stay blocked for
    // shortcuts in later frames.
    keysTaken_.clear();
    feedNavigation();
    feedShortcuts();
}

// ---- keyboard and pad focus -------------------------------------------------------------------

namespace {
Vec2 centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// The buttons of the list that the pointer would reach at their centre, back to front, whether
// they can be worked now or not; with `workable`, only those that can be.
std::vector<const UiElement*> buttonsInView(const std::vector<UiElement>& list, const Object* dialog, Vec2 screen,
                                            bool workable) {
    // The results point into `list`, so the caller must keep that alive while using them.
    std::vector<const UiElement*> out;
    for (const UiElement& e : list) {
        auto* b = dynamic_cast<Button*>(e.selectable);
        if (!b || !b->navigable || b->onClick.empty()) continue;  // a hold-only control has nothing to press
        if (workable && !b->isInteractable()) continue;
        if (dialog && !inside(*e.object, dialog)) continue;
        const Vec2 c = centre(e.screenRect);
        // Written as a negated test so that a NaN size is refused along with zero.
        if (!(e.screenRect.width > 0) || !(e.screenRect.height > 0)) continue;
        if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) continue;
        // Whatever takes the pointer above its centre covers it; controls that cannot be worked
        // let the pointer through, and so the focus.
        bool covered = false;
        // Stops at the element itself, so only what comes later in the list, and thus on top, can
        // cover it.
        for (auto it = list.rbegin(); it != list.rend() && &*it != &e; ++it) {
            const UiElement& above = *it;
            if (dialog && !inside(*above.object, dialog)) continue;
            if (!takesPointer(above) || !above.screenRect.contains(c)) continue;
            if (above.control == b) continue;  // its own labels and icons
            if (above.control && !above.control->isInteractable()) continue;
            covered = true;
            break;
        }
        if (!covered) out.push_back(&e);
    }
    return out;
}
// Reading order: the highest row (tops within half a button's height make one row), then the
// left-most in it.
const UiElement* readingFirst(const std::vector<const UiElement*>& list) {
    // Stays null for an empty list, which leaves the caller without a seat.
    const UiElement* first = nullptr;
    for (const UiElement* e : list) {
        if (!first) {
            first = e;
            continue;
        }
        const float top = e->screenRect.y + e->screenRect.height;
        const float firstTop = first->screenRect.y + first->screenRect.height;
        // Two buttons 40 high have a slack of 20: tops at 500 and 515 share a row and the smaller
        // x wins, while a top at 530 beats 500 outright.
        const float slack = 0.5f * std::min(e->screenRect.height, first->screenRect.height);
        if (top > firstTop + slack || (std::fabs(top - firstTop) <= slack && e->screenRect.x < first->screenRect.x))
            first = e;
    }
    return first;
}
}  // namespace

std::vector<Button*> UiSystem::focusCandidates() const {
    const std::vector<UiElement> list = elements();
    std::vector<Button*> out;
    // The cast holds because buttonsInView lists only elements whose selectable is a Button.
    for (const UiElement* e : buttonsInView(list, openDialog(list), screenSize(), true))
        out.push_back(static_cast<Button*>(e->selectable));
    return out;
}

Button* UiSystem::focused() const { return focus_.get(); }

// Gives screen pixels. Without a focus it returns false and leaves `out` as it was.
bool UiSystem::focusRect(Rect& out) const {
    const Button* b = focus_.get();
    if (!b) return false;
    float scale = 1;
    const Vec2 screen = screenSize();
    if (const Canvas* c = canvasOf(b->object())) scale = c->scaleFor(int(screen.x), int(screen.y));
    out = uiFrameOf(b->object(), screen).canvasRect().scaled(scale);
    return true;
}

// Tries in turn a main button that has just appeared, the present focus if it can still be worked,
// the topmost main button, and the first unguarded button in reading order. When none fits, the
// focus is cleared.
void UiSystem::refreshFocus() {
    const std::vector<UiElement> list = elements();
    const Object* dialog = openDialog(list);
    // Includes buttons that cannot be worked, so a main button greyed out for a while and then
    // restored is not mistaken for one that has just appeared.
    const std::vector<const UiElement*> inView = buttonsInView(list, dialog, screenSize(), false);
    std::vector<const UiElement*> candidates;
    for (const UiElement* e : inView)
        if (e->selectable->isInteractable()) candidates.push_back(e);
    auto wasInView = [&](const Selectable* s) {
        return std::any_of(inView_.begin(), inView_.end(), [&](const Handle<Button>& h) { return h.get() == s; });
    };
    const Button* now = focus_.get();
    const UiElement* seat = nullptr;
    // A main button that has just come into view takes the focus: its screen has appeared.
    for (auto it = candidates.rbegin(); it != candidates.rend() && !seat; ++it)
        if ((*it)->selectable->mainButton && !wasInView((*it)->selectable)) seat = *it;
    const bool kept = std::any_of(candidates.begin(), candidates.end(),
                                  [&](const UiElement* e) { return e->selectable == now; });
    if (!seat && !kept) {
        for (auto it = candidates.rbegin(); it != candidates.rend() && !seat; ++it)
            if ((*it)->selectable->mainButton) seat = *it;
        std::vector<const UiElement*> unguarded;
        for (const UiElement* e : candidates)
            if (!e->selectable->guarded) unguarded.push_back(e);
        if (!seat) seat = readingFirst(unguarded);
    }
    if (seat) focus_ = static_cast<Button*>(seat->selectable);
    else if (!kept) focus_.reset();
    // Replaced only at the end, because wasInView must compare with what the previous refresh saw.
    inView_.clear();
    for (const UiElement* e : inView) inView_.push_back(static_cast<Button*>(e->selectable));
}

void UiSystem::moveFocus(int dx, int dy) {
    const Button* from = focus_.get();
    if (!from) return;
    const std::vector<UiElement> list = elements();
    const std::vector<const UiElement*> candidates = buttonsInView(list, openDialog(list), screenSize(), true);
    const UiElement* here = nullptr;
    for (const UiElement* e : candidates)
        if (e->selectable == from) here = e;
    // A focus that is covered or cannot be worked gives no place to start from.
    if (!here) return;
    const Vec2 c = centre(here->screenRect);
    const UiElement* best = nullptr;
    float bestScore = 0;
    for (const UiElement* e : candidates) {
        if (e == here) continue;
        const Vec2 q = centre(e->screenRect);
        // One of dx and dy is 0, so `along` is the distance in the pressed direction and `across`
        // the one to the side. For Right, a button 100 right and 30 up scores 100 + 2 * 30 = 160
        // and loses to one 150 straight ahead.
        const float along = (q.x - c.x) * float(dx) + (q.y - c.y) * float(dy);
        const float across = std::fabs((q.x - c.x) * float(dy) + (q.y - c.y) * float(dx));
        if (along <= 0.5f) continue;  // not that way
        // Nearest that way, a step aside counting twice a step ahead: a button straight
        // ahead wins over a closer one far off to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    if (best) focus_ = static_cast<Button*>(best->selectable);
}

void UiSystem::feedNavigation() {
    const std::vector<NavPress> presses = input_.navigationPresses();
    for (NavPress p : presses) {
        // Done for each press, since the one before may have changed the screen. With no focus
        // yet, this seats one and a direction press then moves on from there.
        refreshFocus();
        switch (p) {
            case NavPress::Up: moveFocus(0, 1); break;  // screen y goes up
            case NavPress::Down: moveFocus(0, -1); break;
            case NavPress::Left: moveFocus(-1, 0); break;
            case NavPress::Right: moveFocus(1, 0); break;
            case NavPress::Submit:
                if (Button* b = focus_.get(); b && b->isInteractable()) {
                    // Recorded only when a button is pressed, so a Return that finds no focus
                    // still reaches the shortcuts.
                    keysTaken_.push_back("Return");
                    press(*b);
                }
                break;
            case NavPress::Cancel: {
                const std::vector<Button*> candidates = focusCandidates();
                // The topmost back button wins. With none in view, Escape is not taken and
                // feedShortcuts can use it.
                for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
                    if (!(*it)->backButton) continue;
                    keysTaken_.push_back("Escape");
                    press(**it);
                    break;
                }
                break;
            }
        }
    }
}

bool UiSystem::press(Button& button) {
    if (!button.isInteractable()) {
        Log::warning("UI press: the button on " + button.object().path() + " is not active and interactable");
        return false;
    }
    // UiSystem is a friend of Selectable and not of Button, where these overrides are protected,
    // so the calls go through the base.
    Selectable& s = button;
    s.pointerDown({}, {});
    // Button::pointerUp checks isInteractable() again, so a pointerDown handler that switches the
    // button off prevents the click.
    s.pointerUp(true);
    return true;
}

}  // namespace vt
