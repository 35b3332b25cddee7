"""Small builders for scene-file objects, components and UI elements, and the JSON writer.

Every builder returns plain dicts in the scene-file format (docs/scene-format.md), so the scene
scripts read as the tree they write.
"""
import json
import math
import os

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(TOP, "content")
# Generators read committed content from CONTENT and write under OUT; the drift check sets
# VORTREL_CONTENT_OUT to a temporary folder so that a test never writes into the source tree.
OUT = os.environ.get("VORTREL_CONTENT_OUT") or CONTENT

LAYER_MAP = 8      # seen only by the map camera
LAYER_VEHICLE = 9
LAYER_GROUND = 10
# The tag of what hangs in the air by design (pickups that hover): the content tests let it float.
AIRBORNE = "Airborne"


def r(v, digits=3):
    """Rounds numbers (and lists of them) so the files stay short and stable."""
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    if isinstance(v, float):
        v = round(v, digits)
        return 0 if v == 0 else (int(v) if v == int(v) else v)
    return v


def obj(name, *, pos=None, rot=None, scale=None, tag=None, layer=None, active=None,
        comps=None, children=None, **extra):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = r(pos)
    if rot is not None:
        o["rotation"] = r(rot, 2)
    if scale is not None:
        o["scale"] = r(scale)
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    for k, v in fields.items():
        c[k] = r(v) if isinstance(v, (float, list, tuple)) else v
    return c


def mesh(kind, material, shadows=True):
    c = comp("MeshRenderer", mesh=kind, material=material)
    if not shadows:
        c["castShadows"] = False
    return c


def box_collider(size=None, trigger=False, center=None):
    c = comp("BoxCollider")
    if trigger:
        c["isTrigger"] = True
    if size is not None:
        c["size"] = r(size)
    if center is not None:
        c["center"] = r(center)
    return c


def solid(name, pos, size, material, rot=None, kind="Box", collide=True, shadows=True):
    """A visible primitive; with `collide` a static box collider of the same size."""
    comps = [mesh(kind, material, shadows)]
    if collide:
        comps.append(box_collider())
    return obj(name, pos=pos, rot=rot, scale=size, comps=comps)


def heading_yaw(dx, dz):
    """Yaw in degrees that turns the forward axis (z) towards (dx, dz)."""
    return math.degrees(math.atan2(dx, dz))


# ---- UI ------------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=None):
    """A RectTransform: anchored at one point with a size, or stretched over the parent with
    margins (left, bottom, right, top)."""
    if stretch is not None:
        left, bottom, right, top = stretch
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                    anchoredPosition=[(left - right) / 2, (bottom - top) / 2],
                    sizeDelta=[-(left + right), -(bottom + top)])
    c = comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor),
             anchoredPosition=list(pos), sizeDelta=list(size))
    c["pivot"] = list(pivot if pivot is not None else anchor)
    return c


def icon(name, sprite, size, color="#ffffff", pos=(0, 0)):
    """A picture inside a control; it lets the pointer through to the control."""
    return obj(name, comps=[rect((0.5, 0.5), pos, size), image(color, sprite, raycast=False)])


def image(color, sprite=None, raycast=True):
    c = comp("Image", color=color)
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


ALIGN = ["UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
         "LowerLeft", "LowerCenter", "LowerRight"]


def text(value, size, color="#ffffff", align="MiddleCenter", bold=True):
    # The text's alignment is stored by its number in the scene file.
    return comp("Text", text=value, fontSize=size, color=color, alignment=ALIGN.index(align), bold=bold)


def label(name, value, size, anchor=(0.5, 0.5), pos=(0, 0), box=(300, 60), color="#ffffff",
          align="MiddleCenter", active=None):
    return obj(name, active=active, comps=[rect(anchor, pos, box), text(value, size, color, align)])


def binding(target, method, arg=None, component=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    if component is not None:
        b["component"] = component
    return b


def button(name, caption, anchor, pos, size, color, on_click, shortcut=None, text_color="#ffffff",
           font=34, active=None, extra_comps=None, children=None, pivot=None, sprite="rounded rect",
           main=False, back=False, navigable=True):
    """A pressable plate with its caption as a child text. `main` gives it the keyboard and pad
    focus when its screen appears, `back` makes Escape (the pad's B) press it; `navigable=False`
    keeps the focus off it (driving controls, where the arrows steer)."""
    btn = comp("Button", onClick=on_click)
    if shortcut:
        btn["shortcut"] = shortcut
    if main:
        btn["mainButton"] = True
    if back:
        btn["backButton"] = True
    if not navigable:
        btn["navigable"] = False
    comps = [rect(anchor, pos, size, pivot), image(color, sprite), btn] + (extra_comps or [])
    kids = []
    if caption:
        kids.append(obj("Label", comps=[rect(stretch=(0, 0, 0, 0)), text(caption, font, text_color)]))
    return obj(name, active=active, comps=comps, children=kids + (children or []))


def panel(name, color, children, active=None, stretch=(0, 0, 0, 0), anchor=None, pos=(0, 0),
          size=(100, 100), extra_comps=None):
    comps = [rect(stretch=stretch) if anchor is None else rect(anchor, pos, size)]
    if color:
        comps.append(image(color))
    return obj(name, active=active, comps=comps + (extra_comps or []), children=children)


# ---- writing -------------------------------------------------------------------------------

def _compact(v):
    return json.dumps(v, separators=(",", ":"), ensure_ascii=False)


def _write(v, out, indent, depth):
    flat = _compact(v)
    if len(flat) + indent * depth <= 110 or not isinstance(v, (dict, list)) or not v:
        out.append(flat)
        return
    pad = " " * (indent * (depth + 1))
    end = " " * (indent * depth)
    if isinstance(v, dict):
        out.append("{\n")
        items = list(v.items())
        for i, (k, x) in enumerate(items):
            out.append(pad + json.dumps(k) + ": ")
            _write(x, out, indent, depth + 1)
            out.append(",\n" if i + 1 < len(items) else "\n")
        out.append(end + "}")
    else:
        out.append("[\n")
        for i, x in enumerate(v):
            out.append(pad)
            _write(x, out, indent, depth + 1)
            out.append(",\n" if i + 1 < len(v) else "\n")
        out.append(end + "]")


def dumps(v):
    out = []
    _write(v, out, 1, 0)
    return "".join(out) + "\n"


def write_text(relpath, body):
    """Writes one generated file under OUT; every generator writes through here."""
    path = os.path.join(OUT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # newline="\n": the same bytes on every platform, or the check sees drift that is not there.
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(body)
    return path


def write_content(relpath, data, header):
    lines = ["// " + line if line else "//" for line in header.strip().splitlines()]
    return write_text(relpath, "".join(line + "\n" for line in lines) + dumps(data))
