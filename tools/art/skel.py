"""Skeleton files: rigs, skins and key-pose animations written as the game's skeleton JSON."""
import json


class Rig:
    """Bones (parents first) and slots (draw order, back to front)."""

    def __init__(self):
        self.bones = []
        self.slots = []

    def bone(self, name, parent=None, x=0.0, y=0.0, rot=0.0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = round(x, 4)
        if y:
            b["y"] = round(y, 4)
        if rot:
            b["rotation"] = round(rot, 2)
        self.bones.append(b)
        return self

    def slot(self, name, bone, attachment=None):
        s = {"name": name, "bone": bone, "color": "ffffffff"}
        if attachment is not None:
            s["attachment"] = attachment
        self.slots.append(s)
        return self

    def bone_names(self):
        return [b["name"] for b in self.bones]


def region(image, reg, rot=0.0):
    """A region attachment from the (x, y, w, h) a part writer returns; rot turns it."""
    x, y, w, h = reg
    r = {"image": image, "x": x, "y": y, "width": w, "height": h}
    if rot:
        # the drawing's centre turns with the region around the bone origin
        import math
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        r["x"], r["y"] = round(x * c - y * s, 4), round(x * s + y * c, 4)
        r["rotation"] = round(rot, 2)
    return r


def anim(duration, keys, events=(), loop=True, slots=None):
    """An animation from key poses.

    keys: list of (time, pose); a pose maps a bone to its rotation offset (number) and
    "bone.t" to its translation offset (x, y). Bones missing from a pose are at 0 there.
    loop: the first pose is repeated at the duration, so the cycle closes.
    events: list of (time, name).
    """
    keys = list(keys)
    if loop and keys[-1][0] < duration - 1e-6:
        keys.append((duration, keys[0][1]))
    rot_bones, tr_bones = set(), set()
    for _, pose in keys:
        for k in pose:
            (tr_bones if k.endswith(".t") else rot_bones).add(k[:-2] if k.endswith(".t") else k)
    bones = {}
    for b in sorted(rot_bones | tr_bones):
        tl = {}
        if b in rot_bones:
            tl["rotate"] = [{"time": round(t, 4), "angle": round(float(p.get(b, 0.0)), 2)} for t, p in keys]
        if b in tr_bones:
            tl["translate"] = [{"time": round(t, 4), "x": round(p.get(b + ".t", (0, 0))[0], 4),
                                "y": round(p.get(b + ".t", (0, 0))[1], 4)} for t, p in keys]
        bones[b] = tl
    a = {"duration": duration, "bones": bones}
    if slots:
        a["slots"] = slots
    if events:
        a["events"] = [{"time": round(t, 4), "name": n} for t, n in events]
    return a


def add(*poses):
    """Sum of poses (rotations add, translations add)."""
    out = {}
    for p in poses:
        for k, v in p.items():
            if k.endswith(".t"):
                o = out.get(k, (0.0, 0.0))
                out[k] = (o[0] + v[0], o[1] + v[1])
            else:
                out[k] = out.get(k, 0.0) + v
    return out


def skeleton_json(name, rig, skins, animations, events):
    data = {
        "name": name,
        "bones": rig.bones,
        "slots": rig.slots,
        "skins": skins,
        "events": list(events),
        "animations": animations,
    }
    return json.dumps(data, ensure_ascii=False, indent=1) + "\n"
