/*
 * Builds the text by a depth-first walk: dumpTree starts at each root, putObject writes one
 * object, then its components, then goes down into its children, and all of them append to the
 * same string. The small put helpers turn values into text that is exact, so comparing two dumps
 * as strings compares the values themselves. References are written as object paths or as a word
 * for their state, never as ids, which lets dumps from two different worlds be compared.
 */
#include "TreeDump.hpp"

#include <cstdio>
#include <type_traits>

#include "FuzzTypes.hpp"
#include "platform/core/World.hpp"

namespace vt::fuzz {

namespace {

// Hexadecimal floats: exact, and -0 differs from 0.
void put(std::string& out, float f) {
    char buf[48];
    // A double holds every float exactly, so nothing is rounded on the way to text; 0.5 comes out
    // as 0x1p-1.
    std::snprintf(buf, sizeof buf, "%a", double(f));
    out += buf;
}

// Reads n floats in a row from v. Callers pass the address of a value's first member, so the
// members must lie next to each other in the order they are dumped.
void put(std::string& out, const float* v, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        put(out, v[i]);
    }
    out += ']';
}

template <class T>
void putRef(std::string& out, const Handle<T>& h) {
    // An id with world 0 was never set and gives "none"; one that was set but no longer resolves
    // gives "dead", so a lost target can't pass for an empty field. A component is written as the
    // path of its object.
    if (h.id().world == 0)
        out += "none";
    else if (T* t = h.get()) {
        if constexpr (std::is_same_v<T, Object>)
            out += t->path();
        else
            out += t->object().path();
    } else
        out += "dead";
}

void putProbe(std::string& out, const FuzzProbe& p) {
    out += " flag=" + std::to_string(p.flag) + " count=" + std::to_string(p.count) + " speed=";
    put(out, p.speed);
    // The byte count in front keeps free text apart from the fields after it: a title of "a size="
    // is written as 7:a size= and can't be read as the next field.
    out += " title=" + std::to_string(p.title.size()) + ":" + p.title + " size=";
    put(out, &p.size.x, 2);
    out += " offset=";
    put(out, &p.offset.x, 3);
    out += " turn=";
    put(out, &p.turn.x, 4);
    out += " tint=";
    put(out, &p.tint.r, 4);
    out += " mode=" + std::to_string(int(p.mode)) + " target=";
    putRef(out, p.target);
    out += " marker=";
    putRef(out, p.marker);
    out += " peer=";
    putRef(out, p.peer);
    out += " targets=[";
    for (const auto& t : p.targets) {
        putRef(out, t);
        out += ';';
    }
    out += "] weights=[";
    for (float w : p.weights) {
        put(out, w);
        out += ';';
    }
    out += "] names=[";
    for (const auto& n : p.names) out += std::to_string(n.size()) + ":" + n + ";";
    out += ']';
}

void putObject(std::string& out, const Object& o, int depth) {
    // Two spaces a level, and one more for components below: at depth 2 an object has 4 spaces and
    // its components 5.
    out.append(std::size_t(depth) * 2, ' ');
    out += std::to_string(o.name().size()) + ":" + o.name() + " tag=" + std::to_string(o.tag().size()) + ":" +
           o.tag() + " layer=" + std::to_string(o.layer()) + " self=" + std::to_string(o.activeSelf()) +
           " hierarchy=" + std::to_string(o.activeInHierarchy()) +
           " survives=" + std::to_string(o.dontDestroyOnLoad()) + " pos=";
    const Vec3 p = o.transform().localPosition();
    const Quat q = o.transform().localRotation();
    const Vec3 s = o.transform().localScale();
    put(out, &p.x, 3);
    out += " rot=";
    put(out, &q.x, 4);
    out += " scale=";
    put(out, &s.x, 3);
    out += '\n';
    for (const Component* c : o.components()) {
        out.append(std::size_t(depth) * 2 + 1, ' ');
        out += c->type().name + " enabled=" + std::to_string(c->enabled());
        // Component types outside these three get their type name and enabled flag only.
        if (auto* probe = dynamic_cast<const FuzzProbe*>(c))
            putProbe(out, *probe);
        else if (auto* marker = dynamic_cast<const FuzzMarker*>(c))
            out += " note=" + marker->note;
        else if (auto* needs = dynamic_cast<const FuzzNeeds*>(c)) {
            out += " target=";
            putRef(out, needs->target);
        }
        out += '\n';
    }
    for (const Object* child : o.children()) putObject(out, *child, depth + 1);
}

}  // namespace

std::string dumpTree(const World& world) {
    std::string out;
    for (const Object* root : world.roots()) putObject(out, *root, 0);
    return out;
}

}  // namespace vt::fuzz
