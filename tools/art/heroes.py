"""The five heroes: one shared rig facing right, a look per hero, the animation set."""
import math

from svglib import (INK, capsule, circle, ellipse, light, mix, part, poly, rrect, shade, smooth, star)
from skel import Rig, add, anim, region, skeleton_json
import weapons

SKIN = "#f8d5b4"
SKIN_SH = "#eab394"

# Each hero: palette, hair style, outfit and accessory.
HEROES = {
    "天海": dict(dir="tianhai", hair="#23345e", style="topknot", eyes="calm",
               top="#3b78d8", trim="#f5f7fb", belt="#f5f7fb", pants="#26355c", shoes="#3a2a24",
               sleeve="#f5f7fb", acc="headband", acc_col="#f5f7fb", robe=0.0),
    "季沧海": dict(dir="jicanghai", hair="#2a2628", style="spiky", eyes="fierce",
                top="#d8372e", trim="#45454f", belt="#2f2f36", pants="#45454f", shoes="#26262c",
                sleeve="#d8372e", acc="wraps", acc_col="#f0ead8", robe=0.0),
    "宁红夜": dict(dir="ninghongye", hair="#231a26", style="long", eyes="lashes",
                top="#c4213f", trim="#1f1a24", belt="#1f1a24", pants="#1f1a24", shoes="#c4213f",
                sleeve="#1f1a24", acc="ribbon", acc_col="#e8344f", robe=0.0),
    "白泽": dict(dir="baize", hair="#eef0f8", style="sage", eyes="smile",
               top="#fbfbf6", trim="#f0b429", belt="#f0b429", pants="#e8e4d8", shoes="#c7922a",
               sleeve="#fbfbf6", acc="circlet", acc_col="#f0b429", robe=0.17),
    "胡桃": dict(dir="hutao", hair="#6b3a24", style="twintails", eyes="happy",
               top="#8a4b2c", trim="#ff9130", belt="#ff9130", pants="#5a3322", shoes="#ff9130",
               sleeve="#8a4b2c", acc="hat", acc_col="#7a4226", robe=0.0),
}

HEAD_C = (0.02, 0.21)   # head centre in the head bone (the neck)
HEAD_R = 0.2


def _hp(ang, rm):
    a = math.radians(ang)
    return (HEAD_C[0] + HEAD_R * rm * math.cos(a), HEAD_C[1] + HEAD_R * rm * math.sin(a))


# ---------------------------------------------------------------- head
def draw_face(c, h):
    hx, hy = HEAD_C
    c.shape(ellipse(hx, hy, HEAD_R * 1.04, HEAD_R), SKIN, sh=SKIN_SH)
    # blush
    for x in (hx + 0.03, hx + 0.17):
        c.flat(ellipse(x, hy - 0.07, 0.032, 0.018), "#ff8a8a", opacity=0.55)
    ex = [hx + 0.06, hx + 0.15]
    ey = hy - 0.0
    e = h["eyes"]
    if e == "smile":
        for x in ex:
            c.line([(x - 0.025, ey - 0.005), (x, ey + 0.02), (x + 0.025, ey - 0.005)], INK, 3.5, smooth_it=True)
    else:
        for x in ex:
            c.flat(ellipse(x, ey, 0.022, 0.033), INK)
            c.dot(x + 0.008, ey + 0.012, 0.009, "#ffffff")
        if e == "calm":
            for x in ex:
                c.line([(x - 0.025, ey + 0.06), (x + 0.025, ey + 0.06)], INK, 3)
        elif e == "fierce":
            c.line([(ex[0] - 0.03, ey + 0.07), (ex[0] + 0.025, ey + 0.045)], INK, 4.5)
            c.line([(ex[1] - 0.025, ey + 0.045), (ex[1] + 0.03, ey + 0.07)], INK, 4.5)
            c.line([(hx + 0.12, hy + 0.1), (hx + 0.16, hy + 0.06)], "#c0505a", 2.5)
        elif e == "lashes":
            for x in ex:
                c.line([(x + 0.015, ey + 0.03), (x + 0.04, ey + 0.045)], INK, 3)
        elif e == "happy":
            for x in ex:
                c.dot(x - 0.008, ey - 0.012, 0.006, "#ffffff")
    # mouth
    mx, my = hx + 0.115, hy - 0.085
    if e in ("happy", "fierce"):
        grin = [(mx + 0.038 * math.cos(a), my + 0.012 - 0.038 * math.sin(a))
                for a in [i * math.pi / 8 for i in range(9)]]
        c.shape(poly(grin), "#c2394a", sh=None, ow=2.5)
        c.flat(ellipse(mx, my - 0.012, 0.018, 0.01), "#ff8f9a")
    else:
        c.line([(mx - 0.03, my + 0.01), (mx, my - 0.008), (mx + 0.03, my + 0.01)], INK, 3, smooth_it=True)


def draw_hair_front(c, h):
    col = h["hair"]
    s = h["style"]
    if s == "spiky":
        pts = []
        for i, ang in enumerate(range(-5, 215, 20)):
            pts.append(_hp(ang, 1.5 if i % 2 else 1.08))
        pts += [_hp(205, 0.55), _hp(160, 0.55), _hp(120, 0.6), _hp(85, 0.45), _hp(60, 0.62), _hp(30, 0.45),
                _hp(10, 0.85)]
        c.shape(poly(pts), col)
    elif s == "topknot":
        c.shape(circle(*_hp(115, 1.2), 0.075), col)
        pts = [_hp(a, 1.1) for a in range(10, 211, 25)] + [_hp(200, 0.45), _hp(150, 0.6), _hp(110, 0.5),
                                                       _hp(70, 0.62), _hp(40, 0.5), _hp(20, 0.8)]
        c.shape(smooth(pts, k=0.7), col)
    elif s == "long":
        pts = [_hp(a, 1.1) for a in range(5, 206, 25)] + [_hp(200, 0.5), _hp(150, 0.55), _hp(100, 0.45),
                                                      _hp(60, 0.62), _hp(30, 0.35), _hp(12, 0.75)]
        c.shape(smooth(pts, k=0.7), col)
    elif s == "sage":
        pts = [_hp(a, 1.1) for a in range(10, 211, 25)] + [_hp(205, 0.4), _hp(160, 0.6), _hp(120, 0.62),
                                                       _hp(90, 0.7), _hp(55, 0.62), _hp(25, 0.75)]
        c.shape(smooth(pts, k=0.7), col, sh="#c6cade")
    elif s == "twintails":
        pts = [_hp(a, 1.1) for a in range(5, 206, 25)] + [_hp(200, 0.45), _hp(150, 0.55), _hp(110, 0.4),
                                                      _hp(75, 0.6), _hp(45, 0.42), _hp(15, 0.72)]
        c.shape(smooth(pts, k=0.7), col)
    # shine on the hair
    c.line([_hp(140, 0.95), _hp(115, 1.0), _hp(95, 1.0)], light(col, 0.45), 3.5, smooth_it=True)


def draw_accessory(c, h):
    a, col = h["acc"], h["acc_col"]
    if a == "headband":
        band = smooth([_hp(200, 1.05), _hp(150, 1.1), _hp(95, 1.12), _hp(40, 1.1), _hp(35, 0.92),
                       _hp(95, 0.93), _hp(150, 0.9), _hp(198, 0.88)], k=0.7)
        c.shape(band, col, sh="#c6d0e2")
        c.shape(smooth([_hp(195, 1.0), (-0.3, 0.2), (-0.33, 0.12), (-0.24, 0.14)], k=0.8), col, sh="#c6d0e2")
    elif a == "circlet":
        band = smooth([_hp(190, 1.05), _hp(140, 1.1), _hp(90, 1.12), _hp(45, 1.1), _hp(43, 0.97),
                       _hp(90, 0.99), _hp(140, 0.97), _hp(188, 0.92)], k=0.7)
        c.shape(band, col)
        c.shape(star(*_hp(70, 1.1), 0.055, 0.026, 6, rounded=0.008), "#ffd95a")
        c.dot(*_hp(70, 1.1), 0.016, "#e8564a")
    elif a == "ribbon":
        p = _hp(150, 1.1)
        c.shape(smooth([p, (p[0] - 0.1, p[1] + 0.07), (p[0] - 0.1, p[1] - 0.05)], k=0.5), col)
        c.shape(smooth([p, (p[0] + 0.02, p[1] + 0.11), (p[0] + 0.08, p[1] + 0.04)], k=0.5), col)
        c.shape(circle(p[0], p[1], 0.025), shade(col, 0.2))
    elif a == "hat":
        # a round brown hat with an orange flower
        cx, cy = HEAD_C[0] - 0.01, HEAD_C[1] + 0.15
        c.shape(ellipse(cx, cy, 0.26, 0.05, rot=6), col)
        c.shape(smooth([(cx - 0.16, cy), (cx - 0.14, cy + 0.14), (cx - 0.02, cy + 0.19), (cx + 0.12, cy + 0.15),
                        (cx + 0.15, cy + 0.02)], k=0.7), col)
        c.shape(smooth([(cx - 0.155, cy + 0.03), (cx + 0.148, cy + 0.045), (cx + 0.145, cy + 0.085),
                        (cx - 0.15, cy + 0.07)], k=0.3), "#2b1d1a", sh=None, ow=2)
        fx, fy = cx + 0.13, cy + 0.1
        c.shape(star(fx, fy, 0.06, 0.035, 5, rounded=0.015), "#ff8a2a")
        c.dot(fx, fy, 0.018, "#ffe06a")
        c.shape(smooth([(cx - 0.05, cy + 0.09), (cx + 0.02, cy + 0.23), (cx + 0.07, cy + 0.19)], k=0.5),
                "#5e9a3c")


def draw_hair_back(c, h):
    """Hair behind the head and body (long hair, tails, the sage's tie)."""
    col = h["hair"]
    s = h["style"]
    if s == "long":
        pts = [_hp(60, 1.05), _hp(120, 1.15), _hp(180, 1.1), (-0.22, -0.1), (-0.26, -0.35),
               (-0.16, -0.42), (-0.08, -0.3), (-0.06, -0.05), (0.1, 0.05)]
        c.shape(smooth(pts, k=0.8), col)
        c.line([(-0.14, 0.1), (-0.19, -0.15), (-0.18, -0.33)], light(col, 0.25), 3, smooth_it=True)
    elif s == "twintails":
        for base, tip in (((-0.14, 0.3), (-0.3, 0.02)), ((0.02, 0.4), (-0.14, 0.1))):
            pts = [base, (base[0] - 0.1, base[1] + 0.02), (tip[0] - 0.06, tip[1] + 0.06), tip,
                   (tip[0] + 0.06, tip[1] + 0.08), (base[0] + 0.02, base[1] - 0.08)]
            c.shape(smooth(pts, k=0.9), col)
            c.shape(circle(base[0], base[1], 0.035), "#ff9130")
    elif s == "sage":
        pts = [_hp(80, 1.05), _hp(140, 1.12), _hp(200, 1.1), (-0.19, -0.2), (-0.12, -0.26),
               (-0.07, -0.05), (0.08, 0.05)]
        c.shape(smooth(pts, k=0.8), col, sh="#c6cade")
        c.shape(rrect(-0.2, -0.12, 0.08, 0.05, 0.02), "#f0b429")
    elif s == "topknot":
        c.shape(smooth([(-0.17, 0.3), (-0.27, 0.26), (-0.3, 0.14), (-0.2, 0.22)], k=0.8), col)


def draw_ear(c):
    hx, hy = HEAD_C
    c.shape(ellipse(hx - 0.085, hy - 0.03, 0.038, 0.048), SKIN, sh=SKIN_SH)
    c.line([(hx - 0.095, hy - 0.01), (hx - 0.08, hy - 0.045)], SKIN_SH, 2.5)


def draw_head(c, h):
    draw_face(c, h)
    draw_hair_front(c, h)
    draw_ear(c)
    if h["acc"] != "hat":
        draw_accessory(c, h)


# ---------------------------------------------------------------- body
def draw_torso(c, h):
    top, trim, belt = h["top"], h["trim"], h["belt"]
    robe = h["robe"]
    body = smooth([(-0.14, -0.05 - robe), (-0.155, 0.12), (-0.12, 0.27), (0.0, 0.31), (0.12, 0.27),
                   (0.155, 0.12), (0.15, -0.05 - robe)], k=0.6)
    if robe:
        body = smooth([(-0.18, -0.06 - robe), (-0.155, 0.12), (-0.12, 0.27), (0.0, 0.31), (0.12, 0.27),
                       (0.155, 0.12), (0.2, -0.06 - robe), (0.0, -0.08 - robe)], k=0.6)
    c.shape(body, top)
    if robe:
        c.line([(-0.17, -0.04 - robe), (0.0, -0.065 - robe), (0.19, -0.04 - robe)], trim, 6, smooth_it=True)
        c.line([(0.02, 0.0), (0.02, -0.05 - robe)], shade(top, 0.25), 2.5)
    # collar / open front
    if h["acc"] == "wraps":
        c.shape(poly([(-0.02, 0.3), (0.1, 0.29), (0.07, 0.05), (0.0, 0.05)]), trim, sh=None, ow=2.5)
    else:
        c.shape(smooth([(-0.08, 0.28), (0.02, 0.16), (0.12, 0.27), (0.06, 0.3), (0.02, 0.22), (-0.03, 0.3)],
                       k=0.4), trim, ow=2.5)
    c.shape(rrect(-0.155, -0.01, 0.31, 0.06, 0.02), belt, ow=2.5)
    c.shape(rrect(0.02, -0.005, 0.05, 0.05, 0.012), "#ffd24a" if belt != "#f0b429" else "#fff1b8", sh=None,
            ow=2)


def draw_upper_arm(c, h):
    c.shape(capsule((0, 0), (0, -0.14), 0.055, 0.05), h["sleeve"])


def draw_lower_arm(c, h):
    col = h["sleeve"] if h["style"] == "sage" else (SKIN if h["acc"] == "wraps" else h["top"])
    c.shape(capsule((0, 0), (0, -0.12), 0.048, 0.045), col)
    c.shape(rrect(-0.052, -0.13, 0.104, 0.035, 0.015), h["trim"], sh=None, ow=2.5)


def draw_hand(c, h):
    col = "#f0ead8" if h["acc"] == "wraps" else SKIN
    c.shape(circle(0, 0, 0.055), col)
    c.line([(0.01, 0.03), (0.035, 0.0)], shade(col, 0.4), 2.5)


def draw_leg(c, h):
    c.shape(capsule((0, 0), (0, -0.23), 0.062, 0.055), h["pants"])


def draw_foot(c, h):
    col = h["shoes"]
    c.shape(smooth([(-0.05, -0.01), (-0.055, -0.07), (0.13, -0.07), (0.13, -0.03), (0.06, 0.0)], k=0.7), col)
    c.line([(-0.05, -0.062), (0.125, -0.062)], shade(col, 0.45), 2.5)


# ---------------------------------------------------------------- rig
def hero_rig(parts):
    """parts: the slots that have a drawing (the others stay empty at setup)."""
    r = Rig()
    r.bone("root")
    r.bone("hip", "root", 0, -0.2)
    r.bone("leg_b", "hip", -0.055, -0.02).bone("foot_b", "leg_b", 0, -0.25)
    r.bone("leg_f", "hip", 0.055, -0.02).bone("foot_f", "leg_f", 0, -0.25)
    r.bone("torso", "hip")
    r.bone("head", "torso", 0.0, 0.27)
    r.bone("ua_b", "torso", -0.06, 0.22, -12).bone("la_b", "ua_b", 0, -0.14, 35).bone("hand_b", "la_b", 0, -0.125)
    r.bone("ua_f", "torso", 0.05, 0.22, 18).bone("la_f", "ua_f", 0, -0.14, 52).bone("hand_f", "la_f", 0, -0.125)
    r.bone("weapon", "hand_f", 0, 0, -70)
    for s, b in [("hair_b", "head"), ("ua_b", "ua_b"), ("la_b", "la_b"), ("hand_b", "hand_b"),
                 ("leg_b", "leg_b"), ("foot_b", "foot_b"), ("leg_f", "leg_f"), ("foot_f", "foot_f"),
                 ("torso", "torso"), ("head", "head"), ("hat", "head"), ("ua_f", "ua_f"), ("la_f", "la_f"),
                 ("weapon", "weapon"), ("hand_f", "hand_f")]:
        r.slot(s, b, s if s in parts else None)
    return r


PARTS = [("hair_b", draw_hair_back), ("ua_b", draw_upper_arm), ("la_b", draw_lower_arm), ("hand_b", draw_hand),
         ("leg_b", draw_leg), ("foot_b", draw_foot), ("leg_f", draw_leg), ("foot_f", draw_foot),
         ("torso", draw_torso), ("head", draw_head), ("ua_f", draw_upper_arm), ("la_f", draw_lower_arm),
         ("hand_f", draw_hand)]

# back limbs are drawn a touch darker so the body reads in depth
BACK = {"ua_b", "la_b", "hand_b", "leg_b", "foot_b"}


def _darken_palette(h):
    d = dict(h)
    for k in ("top", "trim", "sleeve", "pants", "shoes", "acc_col"):
        d[k] = shade(h[k], 0.18)
    return d


# ---------------------------------------------------------------- animations
WEAPON_WORDS = ["太刀", "长剑", "阔刀", "火铳", "豌豆五眼铳", "玉米炮"]

SETUP_CHAIN = {"hip": 0, "torso": 0, "ua_f": 18, "la_f": 52, "hand_f": 0, "weapon": -70}


def weapon_angle(pose, w):
    """World angle of the weapon image in a pose (offsets from the setup)."""
    grip = weapons.WEAPONS[w][2] if w in weapons.WEAPONS else 0.0
    return sum(SETUP_CHAIN[k] + pose.get(k, 0.0) for k in SETUP_CHAIN) + grip


def aim(pose, w, angle):
    """The pose with the weapon bone turned so the weapon points at angle (degrees, world)."""
    p = dict(pose)
    p["weapon"] = 0.0
    if w in weapons.WEAPONS:
        p["weapon"] = (angle - weapon_angle(p, w) + 180.0) % 360.0 - 180.0
    return p


# resting pose per weapon (offsets from the setup pose) and where the weapon points
STANCE = {
    "拳头": ({"ua_f": 12, "la_f": 62, "ua_b": 20, "la_b": 50, "torso": -3}, 0),
    "太刀": ({"ua_f": 8, "la_f": 8, "ua_b": 15, "la_b": 30}, 62),
    "长剑": ({"ua_f": 15, "la_f": -5, "ua_b": 10, "la_b": 25}, 58),
    "阔刀": ({"ua_f": -5, "la_f": 10, "ua_b": 20, "la_b": 40, "torso": 4}, 38),
    "火铳": ({"ua_f": 55, "la_f": -5, "ua_b": 62, "la_b": 10, "torso": -2}, 0),
    "豌豆五眼铳": ({"ua_f": 50, "la_f": 0, "ua_b": 55, "la_b": 20, "torso": -2}, 0),
    "玉米炮": ({"ua_f": 40, "la_f": 20, "ua_b": 70, "la_b": 20, "torso": 4}, 22),
}
BREATH = {"hip.t": (0, -0.012), "torso": -2, "head": 3, "ua_f": 4, "ua_b": -4}


def stance(w):
    pose, angle = STANCE[w]
    return aim(pose, w, angle)


def idle(w, dur=1.2):
    base = stance(w)
    return anim(dur, [(0, base), (dur / 2, add(base, BREATH))])


def attack(w):
    b = stance(w)
    pose = STANCE[w][0]

    def at(extra, angle):
        return aim(add(pose, extra), w, angle)

    if w == "拳头":
        d, hit = 0.8, 0.38
        keys = [(0, b), (0.22, add(b, {"ua_f": -25, "la_f": 40, "torso": 8, "hip.t": (-0.02, 0)})),
                (hit, add(b, {"ua_f": 80, "la_f": -105, "torso": -14, "head": -4, "hip.t": (0.05, 0),
                              "ua_b": -30})),
                (0.55, add(b, {"ua_f": 60, "la_f": -80, "torso": -8, "hip.t": (0.03, 0)}))]
    elif w == "太刀":  # a quick diagonal cut
        d, hit = 0.6, 0.3
        keys = [(0, b), (0.18, at({"ua_f": 110, "la_f": 20, "torso": 10, "hip.t": (-0.02, 0)}, 125)),
                (hit, at({"ua_f": 40, "la_f": -30, "torso": -14, "hip.t": (0.05, -0.01)}, -25)),
                (0.45, at({"ua_f": 25, "la_f": -20, "torso": -8, "hip.t": (0.03, 0)}, -15))]
    elif w == "长剑":  # pull back and thrust
        d, hit = 0.9, 0.5
        keys = [(0, b), (0.32, at({"ua_f": -30, "la_f": 60, "torso": 10, "hip.t": (-0.03, 0)}, 15)),
                (hit, at({"ua_f": 75, "la_f": -55, "torso": -15, "hip.t": (0.07, 0), "ua_b": -40}, 0)),
                (0.68, at({"ua_f": 60, "la_f": -45, "torso": -10, "hip.t": (0.05, 0)}, 5))]
    elif w == "阔刀":  # heave it overhead and bring it down hard
        d, hit = 1.3, 0.75
        keys = [(0, b), (0.5, at({"ua_f": 150, "la_f": 20, "torso": 16, "head": 6, "hip.t": (-0.03, 0.01),
                                  "ua_b": 120}, 105)),
                (hit, at({"ua_f": 40, "la_f": -35, "torso": -20, "hip.t": (0.05, -0.04), "ua_b": 40}, -32)),
                (1.0, at({"ua_f": 30, "la_f": -30, "torso": -14, "hip.t": (0.03, -0.03)}, -28))]
    elif w in ("火铳", "豌豆五眼铳"):  # fire with a kick
        d, hit = (1.2, 0.15) if w == "火铳" else (0.8, 0.12)
        keys = [(0, b), (hit, at({"ua_f": 8, "torso": 7, "head": 4, "hip.t": (-0.03, 0), "ua_b": 8}, 16)),
                (hit + 0.25, at({"torso": 2}, 3)), (d - 0.1, b)]
    else:  # 玉米炮: lob a shell
        d, hit = 1.6, 0.6
        keys = [(0, b), (0.4, at({"ua_f": -10, "la_f": 8, "torso": -6, "hip.t": (0, -0.03)}, 28)),
                (hit, at({"ua_f": 15, "torso": 10, "head": 6, "hip.t": (-0.04, 0.01)}, 42)),
                (1.0, at({"torso": 3}, 26)), (1.4, b)]
    return anim(d, keys, events=[(hit, "Event_Attack")])


def die(w):
    b = stance(w)
    pose = STANCE[w][0]
    end = aim(add(pose, {"hip": 90, "hip.t": (-0.16, -0.18), "head": 6, "ua_f": 70, "ua_b": 80,
                         "la_f": -30, "leg_f": 8, "leg_b": -4}), w, -12)  # the weapon rests flat on the grass
    return anim(1.0, [(0, b), (0.25, add(b, {"torso": 14, "head": 18, "hip.t": (-0.04, 0.02), "ua_f": 30,
                                             "ua_b": 30})),
                      (0.65, add(b, {"hip": 70, "hip.t": (-0.12, -0.12), "head": 10, "ua_f": 50, "ua_b": 60,
                                     "leg_f": 20, "leg_b": 10})),
                      (1.0, end)], loop=False)


def skill():
    b = stance("拳头")
    up = {"ua_f": 100, "la_f": -52, "ua_b": -48, "la_b": -30, "head": 10, "torso": 6, "hip.t": (0, 0.07),
          "leg_f": 14, "leg_b": -12, "foot_f": -10, "foot_b": 8}
    return anim(1.0, [(0, b), (0.25, add(b, {"hip.t": (0, -0.05), "torso": -10, "head": -8, "ua_f": -20,
                                             "ua_b": -20, "leg_f": 15, "foot_f": -15})),
                      (0.5, up), (0.8, add(up, {"hip.t": (0, -0.02), "head": -4})), (1.0, b)],
                events=[(0.5, "Event_Skill")], loop=False)


def animations():
    a = {"拳头/Animation_Idle": idle("拳头"), "拳头/Animation_Attack": attack("拳头"),
         "拳头/Animation_Die": die("拳头"), "拳头/Animation_Skill": skill()}
    for w in WEAPON_WORDS:
        a["%s/Animation_Idle_%s" % (w, w)] = idle(w)
        a["%s/Animation_Attack_%s" % (w, w)] = attack(w)
        a["%s/Animation_Die_%s" % (w, w)] = die(w)
    return a


def write_weapons(wr):
    """Writes the weapon images; returns word -> (image path, region)."""
    out = {}
    for word, (fname, fn, _) in weapons.WEAPONS.items():
        c = part()
        fn(c)
        rel = "art/skeletons/weapons/%s.svg" % fname
        out[word] = (rel[:-4] + ".png", wr.part(rel, c))
    return out


def write_hero(wr, name, weapon_regions):
    h = HEROES[name]
    d = "art/skeletons/hero/%s/" % h["dir"]
    default = {}
    for slot, fn in PARTS:
        c = part()
        fn(c, _darken_palette(h) if slot in BACK else h)
        if not c.items:
            continue
        reg = wr.part(d + slot + ".svg", c)
        default[slot] = {slot: region(d + slot + ".png", reg)}
    if h["acc"] == "hat":
        c = part()
        draw_accessory(c, h)
        default["hat"] = {"hat": region(d + "hat.png", wr.part(d + "hat.svg", c))}
    skins = {"default": default}
    for w in WEAPON_WORDS:
        img, reg = weapon_regions[w]
        skins[w] = {"weapon": {"weapon": region(img, reg, weapons.WEAPONS[w][2])}}
    text = skeleton_json("HeroCard_" + name, hero_rig(set(default) | {"weapon"}), skins, animations(), ["Event_Attack", "Event_Skill"])
    wr.write("skeletons/HeroCard_%s.json" % name, text)


def write_all(wr):
    regions = write_weapons(wr)
    for name in HEROES:
        write_hero(wr, name, regions)
    return regions
