#!/usr/bin/env python3
"""Checks the skeleton files against the names the game's code asks for, and their structure.

Exit status 1 and a line per fault when anything is missing or broken."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

HEROES = ["天海", "季沧海", "宁红夜", "白泽", "胡桃"]
WEAPONS = ["太刀", "长剑", "阔刀", "火铳", "豌豆五眼铳", "玉米炮"]
KINDS = ["普通僵尸", "伴舞僵尸", "嘟嘟僵尸", "铁桶僵尸", "撑杆跳僵尸", "橄榄球僵尸"]

faults = []


def fault(where, text):
    faults.append("%s: %s" % (where, text))


def load(name):
    path = os.path.join(ASSETS, "skeletons", name + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fault(name, "cannot read: %s" % e)
        return None


def check_structure(name, sk):
    bones = set()
    for b in sk["bones"]:
        if b.get("parent") and b["parent"] not in bones:
            fault(name, "bone %s comes before its parent %s" % (b["name"], b["parent"]))
        bones.add(b["name"])
    slots = {}
    for s in sk["slots"]:
        if s["bone"] not in bones:
            fault(name, "slot %s on missing bone %s" % (s["name"], s["bone"]))
        slots[s["name"]] = s
    if "default" not in sk["skins"]:
        fault(name, "no default skin")
    for skin, per_slot in sk["skins"].items():
        for slot, atts in per_slot.items():
            if slot not in slots:
                fault(name, "skin %s names missing slot %s" % (skin, slot))
            for att, reg in atts.items():
                img = reg.get("image", "")
                svg = os.path.join(ASSETS, img[:-4] + ".svg") if img.endswith(".png") else ""
                if not svg or not os.path.exists(svg):
                    fault(name, "skin %s slot %s: image %s has no SVG source" % (skin, slot, img))
                if reg.get("width", 0) <= 0 or reg.get("height", 0) <= 0:
                    fault(name, "skin %s slot %s: empty region" % (skin, slot))
    for s in sk["slots"]:
        att = s.get("attachment")
        if att and not any(att in sk["skins"][k].get(s["name"], {}) for k in sk["skins"]):
            fault(name, "slot %s shows %s at setup, which no skin holds" % (s["name"], att))
    declared = set(sk.get("events", []))
    for an, a in sk["animations"].items():
        for b, tl in a.get("bones", {}).items():
            if b not in bones:
                fault(name, "%s animates missing bone %s" % (an, b))
            for kind, keys in tl.items():
                times = [k["time"] for k in keys]
                if times != sorted(times):
                    fault(name, "%s %s %s keys out of order" % (an, b, kind))
                if times and times[-1] > a.get("duration", times[-1]) + 1e-6:
                    fault(name, "%s %s keys past the duration" % (an, b))
        for s in a.get("slots", {}):
            if s not in slots:
                fault(name, "%s switches missing slot %s" % (an, s))
        for e in a.get("events", []):
            if e["name"] not in declared:
                fault(name, "%s fires undeclared event %s" % (an, e["name"]))
            if not 0 <= e["time"] <= a.get("duration", 0):
                fault(name, "%s event outside the animation" % an)


def loops_closed(a):
    for tl in a.get("bones", {}).values():
        for keys in tl.values():
            first, last = dict(keys[0]), dict(keys[-1])
            first.pop("time"), last.pop("time")
            if first != last:
                return False
    return True


def need_anim(name, sk, an, loop=None, event=None, count=None):
    a = sk["animations"].get(an)
    if a is None:
        fault(name, "missing animation %s" % an)
        return
    if loop is True and not loops_closed(a):
        fault(name, "%s does not close its loop" % an)
    if event:
        n = sum(1 for e in a.get("events", []) if e["name"] == event)
        if n == 0 or (count is not None and n != count):
            fault(name, "%s has %d %s events" % (an, n, event))


def need_slot(name, sk, slot, attachment):
    s = next((s for s in sk["slots"] if s["name"] == slot), None)
    if s is None:
        fault(name, "missing slot %s" % slot)
        return
    if s.get("attachment") != attachment:
        fault(name, "slot %s does not show %s at setup" % (slot, attachment))
    if not any(attachment in sk["skins"][k].get(slot, {}) for k in sk["skins"]):
        fault(name, "no attachment %s for slot %s" % (attachment, slot))


def check_hero(hero):
    name = "HeroCard_" + hero
    sk = load(name)
    if not sk:
        return
    check_structure(name, sk)
    need_anim(name, sk, "拳头/Animation_Idle", loop=True)
    need_anim(name, sk, "拳头/Animation_Attack", loop=True, event="Event_Attack", count=1)
    need_anim(name, sk, "拳头/Animation_Die")
    need_anim(name, sk, "拳头/Animation_Skill", event="Event_Skill")
    for w in WEAPONS:
        need_anim(name, sk, "%s/Animation_Idle_%s" % (w, w), loop=True)
        need_anim(name, sk, "%s/Animation_Attack_%s" % (w, w), loop=True, event="Event_Attack", count=1)
        need_anim(name, sk, "%s/Animation_Die_%s" % (w, w))
        if w not in sk["skins"]:
            fault(name, "missing skin %s" % w)
        elif not sk["skins"][w]:
            fault(name, "skin %s is empty" % w)
    for e in ("Event_Attack", "Event_Skill"):
        if e not in sk.get("events", []):
            fault(name, "event %s not declared" % e)


def check_zombie(kind):
    sk = load(kind)
    if not sk:
        return
    check_structure(kind, sk)
    if kind == "巨人僵尸":
        need_anim(kind, sk, "MOVE_巨人僵尸", loop=True)
        need_anim(kind, sk, "ATK_巨人僵尸", loop=True, event="Event_Attack")
        need_slot(kind, sk, "阔刀2", "阔刀")
        need_slot(kind, sk, "巨人僵尸/僵尸武器", "巨人僵尸/僵尸武器")
    else:
        for k in KINDS:
            need_anim(kind, sk, "MOVE/MOVE_" + k, loop=True)
            need_anim(kind, sk, "ATK/ATK_" + k, loop=True, event="Event_Attack")
            if "僵尸皮肤/" + k not in sk["skins"]:
                fault(kind, "missing skin 僵尸皮肤/" + k)
        for blade in ("太刀", "长剑", "阔刀"):
            need_slot(kind, sk, blade, blade)
    need_anim(kind, sk, "Death")
    need_anim(kind, sk, "ATK_武器/ATK_武器通用", loop=True, event="Event_Attack")
    if "Event_Attack" not in sk.get("events", []):
        fault(kind, "event Event_Attack not declared")


def main():
    for h in HEROES:
        check_hero(h)
    for k in KINDS + ["巨人僵尸"]:
        check_zombie(k)
    for f in faults:
        print(f)
    print("%d skeletons checked, %d faults" % (len(HEROES) + len(KINDS) + 1, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
