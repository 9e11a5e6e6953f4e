"""The zombies: one rig facing left shared by six kinds (a skin each), and the giant."""
import math

from svglib import (INK, capsule, circle, ellipse, light, mix, part, poly, rrect, shade, smooth, star)
from skel import Rig, add, anim, region, skeleton_json
import weapons

ZSKIN = "#a9c78c"
ZSKIN_SH = "#7f9f6e"

KINDS = {
    # kind: folder and look
    "普通僵尸": dict(dir="putong", coat="#7b5b3e", shirt="#f2efe4", tie="#d23a36", pants="#4d5f80",
                 shoes="#3b2c26", hat=None, prop_back=None, prop_hand=None, torso="suit"),
    "伴舞僵尸": dict(dir="banwu", coat="#9a44c0", shirt="#ffffff", tie="#ffd23c", pants="#2c2440",
                 shoes="#f4f4f4", hat="afro", prop_back=None, prop_hand=None, torso="disco"),
    "嘟嘟僵尸": dict(dir="dudu", coat="#d0553a", shirt="#f7e7b0", tie="#f0b429", pants="#33405e",
                 shoes="#2e2630", hat="cap", prop_back="flag", prop_hand="horn", torso="band"),
    "铁桶僵尸": dict(dir="tietong", coat="#6d6a5c", shirt="#e8e2cf", tie="#3b6cc0", pants="#5a4a3a",
                 shoes="#3b2c26", hat="bucket", prop_back=None, prop_hand=None, torso="suit"),
    "撑杆跳僵尸": dict(dir="chenggan", coat="#e04848", shirt="#ffffff", tie="#ffffff", pants="#3a3f58",
                  shoes="#f4f4f4", hat="sweatband", prop_back=None, prop_hand="pole", torso="tank"),
    "橄榄球僵尸": dict(dir="ganlan", coat="#c8303a", shirt="#ffffff", tie="#ffffff", pants="#f0ece0",
                  shoes="#2a2a30", hat="helmet", prop_back=None, prop_hand=None, torso="pads"),
}
ORDINARY = list(KINDS)

HEAD_C = (-0.04, 0.23)
HEAD_R = 0.21


# ---------------------------------------------------------------- shared parts
def draw_head(c, s=1.0, tuft=True):
    """A zombie head facing left: baggy eyes, a crooked mouth, a few hairs."""
    hx, hy, r = HEAD_C[0] * s, HEAD_C[1] * s, HEAD_R * s
    # jaw and skull as one rounded shape
    pts = [(hx + r * 0.95, hy + r * 0.2), (hx + r * 0.7, hy + r * 0.85), (hx, hy + r * 1.02),
           (hx - r * 0.75, hy + r * 0.8), (hx - r * 1.02, hy + r * 0.1), (hx - r * 0.95, hy - r * 0.55),
           (hx - r * 0.5, hy - r * 0.95), (hx + r * 0.25, hy - r * 0.9), (hx + r * 0.8, hy - r * 0.45)]
    c.shape(smooth(pts, k=0.9), ZSKIN, sh=ZSKIN_SH)
    # ear
    c.shape(ellipse(hx + r * 0.62, hy - r * 0.05, 0.04 * s, 0.055 * s), ZSKIN, sh=ZSKIN_SH)
    # eyes: one big, one small
    for (ex, ey, er, pr) in ((hx - r * 0.62, hy + r * 0.18, 0.062, 0.02), (hx - r * 0.12, hy + r * 0.22, 0.072, 0.024)):
        c.flat(ellipse(ex, ey - 0.012 * s, er * s * 1.1, er * s * 1.05), "#6f8a63", opacity=0.8)
        c.shape(circle(ex, ey, er * s), "#fbfbef", sh=None, ow=2.5)
        c.dot(ex - er * s * 0.35, ey - er * s * 0.15, pr * s, INK)
        c.line([(ex - er * s * 0.9, ey + er * s * 0.55), (ex + er * s * 0.9, ey + er * s * 0.75)], INK, 3.5)
    # mouth with two teeth
    mx, my = hx - r * 0.45, hy - r * 0.5
    m = smooth([(mx - 0.09 * s, my + 0.02 * s), (mx + 0.06 * s, my + 0.03 * s), (mx + 0.04 * s, my - 0.04 * s),
                (mx - 0.06 * s, my - 0.045 * s)], k=0.8)
    c.shape(m, "#4a2430", sh=None, ow=2.5)
    c.shape(rrect(mx - 0.05 * s, my - 0.005 * s, 0.03 * s, 0.03 * s, 0.006 * s), "#fffbe8", sh=None, ow=1.8)
    c.shape(rrect(mx + 0.0 * s, my - 0.0 * s, 0.028 * s, 0.026 * s, 0.006 * s), "#fffbe8", sh=None, ow=1.8)
    # nose and a stitch
    c.line([(hx - r * 0.98, hy + r * 0.0), (hx - r * 1.08, hy - r * 0.12), (hx - r * 0.92, hy - r * 0.18)],
           INK, 3)
    c.line([(hx + r * 0.3, hy + r * 0.55), (hx + r * 0.55, hy + r * 0.35)], "#5f7a52", 2.5)
    if tuft:
        for dx, ang in ((-0.06, 105), (0.0, 85), (0.05, 65)):
            x0, y0 = hx + dx * s, hy + r * 0.98
            c.line([(x0, y0), (x0 + math.cos(math.radians(ang)) * 0.07 * s,
                               y0 + math.sin(math.radians(ang)) * 0.07 * s)], INK, 3)


def draw_lower_arm(c, s=1.0):
    c.shape(capsule((0, 0), (0, -0.15 * s), 0.045 * s, 0.04 * s), ZSKIN, sh=ZSKIN_SH)


def draw_hand(c, s=1.0):
    c.shape(smooth([(-0.05 * s, 0.02 * s), (0.04 * s, 0.035 * s), (0.05 * s, -0.04 * s), (0.0, -0.07 * s),
                    (-0.07 * s, -0.06 * s), (-0.075 * s, -0.01 * s)], k=0.9), ZSKIN, sh=ZSKIN_SH)
    c.line([(-0.05 * s, -0.03 * s), (-0.085 * s, -0.05 * s)], INK, 3)


# ---------------------------------------------------------------- kind parts
def draw_torso(c, k):
    coat, shirt, tie = k["coat"], k["shirt"], k["tie"]
    t = k["torso"]
    body = smooth([(-0.16, -0.05), (-0.175, 0.16), (-0.14, 0.36), (0.0, 0.41), (0.15, 0.36),
                   (0.17, 0.16), (0.16, -0.05), (0.0, -0.07)], k=0.7)
    if t == "pads":
        c.shape(body, coat)
        c.shape(smooth([(-0.27, 0.3), (-0.2, 0.45), (0.0, 0.5), (0.22, 0.46), (0.28, 0.3), (0.0, 0.32)], k=0.8),
                coat, sh=shade(coat, 0.35))
        c.shape(rrect(-0.1, 0.08, 0.16, 0.12, 0.03), "#ffffff", sh=None, ow=2.5)
        c.line([(-0.02, 0.1), (-0.02, 0.18)], coat, 5)
        c.line([(-0.16, 0.02), (0.16, 0.02)], "#ffffff", 6)
        return
    if t == "tank":
        c.shape(body, coat)
        c.line([(-0.15, 0.24), (0.15, 0.24)], "#ffffff", 7)
        c.shape(circle(-0.03, 0.12, 0.06), "#ffffff", sh=None, ow=2.5)
        c.line([(-0.05, 0.15), (-0.03, 0.17), (-0.03, 0.07)], INK, 3)
        c.shape(smooth([(-0.08, 0.39), (0.0, 0.3), (0.08, 0.39)], closed=False, k=1), ZSKIN, sh=None, ow=2.5)
        return
    c.shape(body, coat)
    # shirt front and tie
    c.shape(poly([(-0.09, 0.38), (0.05, 0.38), (0.0, 0.02), (-0.06, 0.02)]), shirt, sh=None, ow=2.5)
    if t == "suit":
        c.shape(poly([(-0.03, 0.34), (0.0, 0.3), (0.01, 0.1), (-0.03, 0.04), (-0.06, 0.1), (-0.05, 0.3)]),
                tie, ow=2.5)
        c.shape(poly([(-0.1, 0.39), (-0.07, 0.2), (-0.12, 0.3)]), shade(coat, 0.2), sh=None, ow=2.5)
        c.shape(poly([(0.06, 0.39), (0.03, 0.2), (0.09, 0.3)]), shade(coat, 0.2), sh=None, ow=2.5)
        # a torn patch
        c.shape(poly([(0.08, 0.0), (0.12, 0.08), (0.15, 0.02), (0.15, -0.04)]), ZSKIN, sh=None, ow=2)
    elif t == "disco":
        for (x, y) in ((-0.12, 0.25), (0.1, 0.3), (0.12, 0.1), (-0.13, 0.05), (0.07, -0.02), (-0.1, 0.16)):
            c.shape(star(x, y, 0.025, 0.01, 4, rounded=0.002), "#ffe75a", sh=None, ow=1.5)
        c.line([(-0.09, 0.36), (-0.05, 0.2), (0.03, 0.2), (0.05, 0.36)], tie, 4, smooth_it=True)
        c.shape(poly([(-0.09, 0.39), (-0.2, 0.3), (-0.06, 0.28)]), "#ffffff", sh=None, ow=2.5)
        c.shape(poly([(0.05, 0.39), (0.16, 0.3), (0.03, 0.28)]), "#ffffff", sh=None, ow=2.5)
    elif t == "band":
        for y in (0.3, 0.2, 0.1):
            c.shape(circle(-0.03, y, 0.018), tie, sh=None, ow=2)
        c.line([(-0.17, 0.36), (0.15, 0.02)], "#ffffff", 6)
    c.line([(-0.16, -0.02), (0.16, -0.02)], shade(k["pants"], 0.2), 6)


def draw_upper_arm(c, k, back):
    col = shade(k["coat"], 0.15) if back else k["coat"]
    if k["torso"] == "tank":
        col = shade(ZSKIN, 0.1) if back else ZSKIN
        c.shape(capsule((0, 0), (0, -0.16), 0.05, 0.045), col, sh=ZSKIN_SH)
        return
    c.shape(capsule((0, 0), (0, -0.16), 0.058, 0.052), col)
    c.shape(poly([(-0.055, -0.15), (-0.03, -0.2), (0.0, -0.16), (0.03, -0.2), (0.055, -0.15)]), col, sh=None, ow=2)


def draw_leg(c, k, back):
    col = shade(k["pants"], 0.15) if back else k["pants"]
    if k["torso"] == "disco":  # flared trousers
        c.shape(smooth([(-0.06, 0.02), (0.06, 0.02), (0.09, -0.31), (-0.09, -0.31)], k=0.3), col)
        return
    c.shape(capsule((0, 0), (0, -0.3), 0.065, 0.058), col)
    if k["torso"] == "pads":
        c.line([(0.0, 0.0), (0.0, -0.28)], "#c8303a", 4)


def draw_foot(c, k, back):
    col = shade(k["shoes"], 0.15) if back else k["shoes"]
    c.shape(smooth([(0.05, -0.0), (0.06, -0.07), (-0.14, -0.07), (-0.14, -0.03), (-0.06, 0.005)], k=0.7), col)
    c.line([(0.05, -0.06), (-0.135, -0.06)], shade(col, 0.45), 2.5)
    if k["torso"] == "pads":
        for x in (-0.1, -0.04, 0.02):
            c.line([(x, -0.075), (x, -0.095)], INK, 3)


def draw_hat(c, k):
    h = k["hat"]
    hx, hy, r = HEAD_C[0], HEAD_C[1], HEAD_R
    if h == "bucket":
        col = "#a9b2bd"
        c.shape(poly([(hx - 0.2, hy + 0.1), (hx + 0.2, hy + 0.12), (hx + 0.16, hy + 0.45), (hx - 0.15, hy + 0.44)]),
                col, sh="#7d8794")
        c.shape(rrect(hx - 0.23, hy + 0.07, 0.46, 0.06, 0.02), "#c4ccd6")
        c.line([(hx - 0.12, hy + 0.4), (hx - 0.14, hy + 0.18)], light(col, 0.5), 4)
        c.shape(ellipse(hx + 0.06, hy + 0.3, 0.035, 0.025), "#8b949f", sh=None, ow=2)
        c.line([(hx + 0.2, hy + 0.12), (hx + 0.28, hy + 0.0)], INK, 2.5)
    elif h == "helmet":
        col = "#c8303a"
        c.shape(smooth([(hx + 0.24, hy - 0.04), (hx + 0.23, hy + 0.2), (hx + 0.06, hy + 0.34), (hx - 0.15, hy + 0.31),
                        (hx - 0.25, hy + 0.17), (hx - 0.13, hy + 0.14), (hx + 0.06, hy + 0.08)], k=0.8), col)
        c.line([(hx - 0.12, hy + 0.3), (hx + 0.05, hy + 0.335), (hx + 0.19, hy + 0.24)], "#ffffff", 6, smooth_it=True)
        # face mask in front of the mouth
        cage = [(hx - 0.2, hy + 0.14), (hx - 0.3, hy + 0.04), (hx - 0.29, hy - 0.12), (hx - 0.12, hy - 0.2)]
        for colr, w in ((INK, 8), ("#e4e4e4", 4)):
            c.line(cage, colr, w, smooth_it=True)
            c.line([(hx - 0.3, hy - 0.04), (hx - 0.1, hy - 0.03)], colr, w - 1)
        c.shape(circle(hx + 0.1, hy + 0.0, 0.04), "#e8e8e8")
    elif h == "afro":
        col = "#2a2030"
        pts = []
        for i in range(14):
            a = math.radians(-20 + i * 220 / 13)
            rr = 0.25 if i % 2 == 0 else 0.22
            pts.append((hx + 0.03 + rr * math.cos(a) * 1.1, hy + 0.2 + rr * math.sin(a)))
        c.shape(smooth(pts + [(hx - 0.15, hy + 0.17), (hx + 0.12, hy + 0.1)], k=0.9), col)
        c.line([(hx - 0.05, hy + 0.35), (hx + 0.08, hy + 0.34)], light(col, 0.35), 4)
    elif h == "cap":
        col = "#2e5aa8"
        c.shape(smooth([(hx - 0.17, hy + 0.14), (hx - 0.12, hy + 0.3), (hx + 0.1, hy + 0.3), (hx + 0.17, hy + 0.14)],
                       k=0.5), col)
        c.shape(rrect(hx - 0.2, hy + 0.11, 0.4, 0.05, 0.02), "#f0b429")
        c.shape(ellipse(hx - 0.24, hy + 0.115, 0.07, 0.02), INK, sh=None, ow=2)
        c.shape(smooth([(hx + 0.0, hy + 0.3), (hx + 0.02, hy + 0.44), (hx + 0.07, hy + 0.42), (hx + 0.04, hy + 0.3)]),
                "#ff5050")
    elif h == "sweatband":
        c.shape(smooth([(hx - 0.21, hy + 0.08), (hx + 0.0, hy + 0.12), (hx + 0.2, hy + 0.1), (hx + 0.2, hy + 0.17),
                        (hx + 0.0, hy + 0.19), (hx - 0.2, hy + 0.15)], k=0.5), "#f4f4f4")
        c.line([(hx - 0.2, hy + 0.12), (hx + 0.2, hy + 0.135)], "#e04848", 3)
        c.shape(smooth([(hx + 0.19, hy + 0.14), (hx + 0.32, hy + 0.2), (hx + 0.3, hy + 0.1)]), "#f4f4f4")


def draw_prop_back(c, k):
    if k["prop_back"] == "flag":
        c.line([(0.1, 0.05), (0.16, 0.85)], INK, 9)
        c.line([(0.1, 0.05), (0.16, 0.85)], "#9a6a3a", 5)
        c.shape(smooth([(0.155, 0.84), (0.45, 0.76), (0.38, 0.7), (0.46, 0.62), (0.145, 0.66)], k=0.3), "#e83c3c")
        c.shape(circle(0.16, 0.86, 0.025), "#f0b429")
        c.shape(star(0.28, 0.72, 0.04, 0.018, 5, rounded=0.004), "#ffe066", sh=None, ow=1.5)


def draw_prop_hand(c, k):
    p = k["prop_hand"]
    if p == "horn":  # a brass horn, bell pointing up and forward
        gold = "#f2c03a"
        c.shape(capsule((0.0, 0.0), (-0.05, 0.2), 0.02), gold)
        c.shape(smooth([(-0.04, 0.18), (-0.16, 0.32), (-0.12, 0.36), (-0.02, 0.24)], k=0.7), gold)
        c.shape(ellipse(-0.145, 0.345, 0.05, 0.022, rot=45), "#b07a1a", sh=None, ow=2.5)
        c.shape(circle(-0.02, 0.08, 0.03), gold)
    elif p == "pole":  # the vaulting pole, held forward and low
        c.shape(capsule((0.45, 0.0), (-0.95, 0.0), 0.022), "#c98a3c", sh="#a06a2a")
        for x in (-0.3, 0.2):
            c.line([(x, -0.02), (x + 0.03, 0.02)], "#e04848", 4)


def _blank(c):
    c.dot(0, 0, 0.001, "#000000", opacity=0)


# ---------------------------------------------------------------- rig
def zombie_rig(s=1.0, giant=False):
    r = Rig()
    r.bone("root")
    # feet stay on the row's ground line whatever the size
    r.bone("hip", "root", 0, -0.6 + 0.42 * s)
    r.bone("leg_b", "hip", 0.06 * s, -0.02 * s).bone("foot_b", "leg_b", 0, -0.33 * s)
    r.bone("leg_f", "hip", -0.05 * s, -0.02 * s).bone("foot_f", "leg_f", 0, -0.33 * s)
    r.bone("torso", "hip", 0, 0, 8)
    r.bone("head", "torso", -0.03 * s, 0.39 * s, -4)
    r.bone("ua_b", "torso", 0.07 * s, 0.33 * s, -70).bone("la_b", "ua_b", 0, -0.16 * s, -15)
    r.bone("hand_b", "la_b", 0, -0.15 * s, 0)
    r.bone("ua_f", "torso", -0.05 * s, 0.33 * s, -80).bone("la_f", "ua_f", 0, -0.16 * s, -10)
    r.bone("hand_f", "la_f", 0, -0.15 * s, 0)
    r.bone("weapon", "hand_f", 0, 0, 82)
    if giant:
        order = ["ua_b", "la_b", "hand_b", "leg_b", "foot_b", "leg_f", "foot_f", "torso", "head",
                 "ua_f", "la_f", "巨人僵尸/僵尸武器", "阔刀2", "hand_f"]
    else:
        order = ["prop_back", "ua_b", "la_b", "hand_b", "leg_b", "foot_b", "leg_f", "foot_f",
                 "torso", "head", "hat", "prop_hand", "ua_f", "la_f", "太刀", "长剑", "阔刀", "hand_f"]
    bone_of = {"prop_back": "torso", "prop_hand": "hand_b", "hat": "head", "太刀": "weapon", "长剑": "weapon",
               "阔刀": "weapon", "巨人僵尸/僵尸武器": "weapon", "阔刀2": "weapon"}
    setup = {"阔刀2": "阔刀"}
    for sl in order:
        r.slot(sl, bone_of.get(sl, sl), setup.get(sl, sl))
    return r


# world angle of the weapon bone in the setup pose is 0; blades point up and forward
BLADE_ROT = 118.0

# ---------------------------------------------------------------- animations
def walk(kind):
    """Walk cycles: a shuffle leaning forward (to the left)."""
    if kind == "橄榄球僵尸":
        d, sw, lean, bob = 1.0, 26, 10, 0.03
    elif kind == "撑杆跳僵尸":
        d, sw, lean, bob = 1.0, 28, 6, 0.035
    elif kind == "伴舞僵尸":
        d, sw, lean, bob = 1.6, 16, 0, 0.02
    elif kind == "铁桶僵尸":
        d, sw, lean, bob = 1.8, 16, 6, 0.015
    else:
        d, sw, lean, bob = 1.6, 18, 4, 0.018
    q = d / 4
    horn = kind == "嘟嘟僵尸"
    step_a = {"leg_f": -sw, "foot_f": sw * 0.7, "leg_b": sw * 0.8, "foot_b": -sw * 0.5, "torso": lean,
              "head": 4, "ua_f": 6, "ua_b": -6, "hip.t": (0, 0)}
    mid = {"torso": lean + 2, "head": -3, "hip.t": (0, bob), "leg_f": 0, "leg_b": 0}
    step_b = {"leg_f": sw * 0.8, "foot_f": -sw * 0.5, "leg_b": -sw, "foot_b": sw * 0.7, "torso": lean,
              "head": 4, "ua_f": -6, "ua_b": 6, "hip.t": (0, 0)}
    if kind == "伴舞僵尸":  # a disco strut: hips sway, the back arm points up on the beat
        step_a.update({"hip": 6, "ua_b": -90, "la_b": -30, "head": 10})
        mid.update({"hip": 0})
        step_b.update({"hip": -6, "ua_b": 20, "head": -6})
    if kind == "嘟嘟僵尸":  # marching, the horn raised to the mouth now and then
        step_a.update({"ua_b": -75, "la_b": -60})
        mid.update({"ua_b": -60, "la_b": -50})
        step_b.update({"ua_b": -20, "la_b": -10})
    if kind == "撑杆跳僵尸":
        step_a.update({"ua_b": 10, "ua_f": 10})
        step_b.update({"ua_b": -5, "ua_f": -5})
    return anim(d, [(0, step_a), (q, mid), (2 * q, step_b), (3 * q, mid)])


def bite(kind):
    """Unarmed attack: lunge and bite, one blow per loop."""
    if kind == "橄榄球僵尸":  # shoulder charge
        return anim(0.9, [(0, {}), (0.35, {"torso": -10, "hip.t": (0.04, 0), "ua_f": 20}),
                          (0.5, {"torso": 18, "hip.t": (-0.08, -0.01), "ua_f": -20, "head": 6}),
                          (0.7, {"torso": 8, "hip.t": (-0.03, 0)})], events=[(0.5, "Event_Attack")])
    if kind == "撑杆跳僵尸":  # poke with the pole
        return anim(1.0, [(0, {}), (0.35, {"ua_b": 25, "la_b": 10, "torso": -6, "hip.t": (0.03, 0)}),
                          (0.5, {"ua_b": -20, "la_b": -10, "torso": 14, "hip.t": (-0.05, 0), "head": 8}),
                          (0.75, {"torso": 5})], events=[(0.5, "Event_Attack")])
    d = 1.0
    keys = [(0, {}), (0.35, {"torso": -8, "head": -12, "ua_f": 20, "ua_b": 25, "hip.t": (0.02, 0)}),
            (0.5, {"torso": 16, "head": 14, "ua_f": -25, "la_f": -10, "ua_b": -20, "hip.t": (-0.05, -0.01)}),
            (0.7, {"torso": 6, "head": 4})]
    if kind == "伴舞僵尸":
        keys[2][1].update({"hip": 8, "ua_b": -100})
    return anim(d, keys, events=[(0.5, "Event_Attack")])


def armed():
    """ATK_武器通用: raise the blade high and chop down."""
    return anim(0.9, [(0, {}), (0.35, {"ua_f": -95, "la_f": -20, "weapon": 20, "torso": -8, "head": -6,
                                       "hip.t": (0.03, 0)}),
                      (0.5, {"ua_f": 30, "la_f": 10, "weapon": 20, "torso": 16, "head": 10,
                             "hip.t": (-0.05, -0.01)}),
                      (0.7, {"ua_f": 20, "torso": 8})], events=[(0.5, "Event_Attack")])


def death(s=1.0, drop=0.25):
    """Reel back, buckle and fall on the back (to the right); ends on the ground."""
    return anim(1.4, [(0, {}), (0.3, {"torso": -16, "head": -20, "ua_f": 40, "ua_b": 50, "hip.t": (0.03, 0)}),
                      (0.7, {"torso": -20, "head": 10, "hip.t": (0.05, -0.08 * s), "leg_f": -25, "leg_b": 20,
                             "foot_f": 25, "ua_f": 60, "ua_b": 70}),
                      (1.1, {"hip": -90, "torso": -8, "head": 16, "hip.t": (0.18 * s, -drop * s), "ua_f": 95,
                             "ua_b": 110, "leg_f": -10, "leg_b": 6}),
                      (1.25, {"hip": -84, "torso": -8, "head": 10, "hip.t": (0.18 * s, -(drop - 0.02) * s), "ua_f": 90,
                              "ua_b": 100, "leg_f": -6, "leg_b": 4}),
                      (1.4, {"hip": -90, "torso": -8, "head": 14, "hip.t": (0.18 * s, -drop * s), "ua_f": 92,
                             "ua_b": 105, "leg_f": -8, "leg_b": 5})], loop=False)


def giant_walk():
    d = 2.0
    a = {"leg_f": -16, "foot_f": 12, "leg_b": 12, "foot_b": -8, "torso": 5, "head": 3, "ua_f": 5, "ua_b": -5}
    m = {"torso": 7, "head": -2, "hip.t": (0, 0.03)}
    b = {"leg_f": 12, "foot_f": -8, "leg_b": -16, "foot_b": 12, "torso": 5, "head": 3, "ua_f": -5, "ua_b": 5}
    return anim(d, [(0, a), (d / 4, m), (d / 2, b), (3 * d / 4, m)])


def giant_smash():
    """ATK_巨人僵尸: the club goes up over the head and smashes down."""
    return anim(1.6, [(0, {}), (0.7, {"ua_f": -110, "la_f": -30, "weapon": 20, "torso": -12, "head": -8,
                                      "hip.t": (0.05, 0.02)}),
                      (0.9, {"ua_f": 30, "la_f": 10, "weapon": -30, "torso": 20, "head": 10,
                             "hip.t": (-0.08, -0.04)}),
                      (1.2, {"ua_f": 25, "torso": 14, "hip.t": (-0.06, -0.03)})], events=[(0.9, "Event_Attack")])


# ---------------------------------------------------------------- giant parts
GIANT_S = 2.0
GVEST = "#6b4a2e"


def g_torso(c):
    s = GIANT_S
    body = smooth([(-0.2 * s, -0.06 * s), (-0.24 * s, 0.2 * s), (-0.2 * s, 0.4 * s), (0.0, 0.46 * s),
                   (0.2 * s, 0.42 * s), (0.24 * s, 0.2 * s), (0.19 * s, -0.06 * s), (0.0, -0.09 * s)], k=0.8)
    c.shape(body, ZSKIN, sh=ZSKIN_SH)
    vest = smooth([(-0.2 * s, -0.05 * s), (-0.23 * s, 0.2 * s), (-0.19 * s, 0.4 * s), (-0.08 * s, 0.43 * s),
                   (-0.05 * s, 0.1 * s), (0.06 * s, 0.1 * s), (0.1 * s, 0.44 * s), (0.2 * s, 0.4 * s),
                   (0.24 * s, 0.2 * s), (0.18 * s, -0.05 * s)], k=0.5)
    c.shape(vest, GVEST)
    c.line([(-0.2 * s, -0.02 * s), (0.19 * s, -0.02 * s)], "#3a2a20", 10)
    c.shape(rrect(-0.05 * s, -0.05 * s, 0.08 * s, 0.06 * s, 0.01 * s), "#c0c0c0", sh=None, ow=2.5)
    c.line([(-0.03 * s, 0.28 * s), (0.0, 0.22 * s), (0.04 * s, 0.28 * s)], ZSKIN_SH, 3)
    c.shape(poly([(0.12 * s, 0.15 * s), (0.17 * s, 0.2 * s), (0.2 * s, 0.1 * s)]), ZSKIN, sh=None, ow=2)


def g_upper_arm(c, back):
    s = GIANT_S
    col = shade(ZSKIN, 0.12) if back else ZSKIN
    c.shape(capsule((0, 0), (0, -0.16 * s), 0.075 * s, 0.06 * s), col, sh=ZSKIN_SH)
    c.shape(ellipse(0, -0.02 * s, 0.08 * s, 0.05 * s), "#6b4a2e")


def g_leg(c, back):
    s = GIANT_S
    col = "#4b5a6e" if not back else shade("#4b5a6e", 0.15)
    c.shape(capsule((0, 0), (0, -0.3 * s), 0.085 * s, 0.07 * s), col)
    c.shape(poly([(-0.07 * s, -0.23 * s), (-0.03 * s, -0.31 * s), (0.02 * s, -0.25 * s), (0.07 * s, -0.31 * s),
                  (0.075 * s, -0.21 * s)]), ZSKIN, sh=None, ow=2)


def g_foot(c, back):
    s = GIANT_S
    col = ZSKIN if not back else shade(ZSKIN, 0.12)
    c.shape(smooth([(0.06 * s, 0.0), (0.07 * s, -0.07 * s), (-0.15 * s, -0.07 * s), (-0.15 * s, -0.03 * s),
                    (-0.06 * s, 0.01 * s)], k=0.7), col, sh=ZSKIN_SH)
    for x in (-0.14, -0.1, -0.06):
        c.line([(x * s, -0.05 * s), (x * s + 0.01, -0.07 * s)], INK, 2.5)


def g_club(c):
    """The giant's own weapon: a knotty tree-trunk club, grip at the origin pointing +x."""
    wood = "#9a6436"
    c.shape(smooth([(-0.25, -0.05), (0.3, -0.07), (0.9, -0.14), (1.15, -0.1), (1.2, 0.05), (1.1, 0.16),
                    (0.85, 0.16), (0.3, 0.07), (-0.25, 0.05)], k=0.7), wood)
    c.line([(0.5, 0.02), (0.8, 0.04), (1.0, 0.0)], shade(wood, 0.35), 3, smooth_it=True)
    c.shape(ellipse(0.7, -0.05, 0.05, 0.03), shade(wood, 0.2), sh=None, ow=2.5)
    c.shape(smooth([(0.95, 0.14), (1.02, 0.3), (1.08, 0.28), (1.04, 0.14)]), wood)
    c.shape(smooth([(1.02, 0.26), (1.1, 0.36), (1.16, 0.3)]), "#5cbf46")


def write_giant(wr):
    d = "art/skeletons/zombie/juren/"
    s = GIANT_S
    default = {}

    def put(slot, fn, att=None):
        c = part()
        fn(c)
        name = att or slot
        fname = slot.replace("/", "_")
        default.setdefault(slot, {})[name] = region(d + fname + ".png", wr.part(d + fname + ".svg", c))

    put("torso", g_torso)
    put("head", lambda c: draw_head(c, s * 0.85, tuft=True))
    put("ua_f", lambda c: g_upper_arm(c, False))
    put("ua_b", lambda c: g_upper_arm(c, True))
    put("la_f", lambda c: draw_lower_arm(c, s))
    put("la_b", lambda c: draw_lower_arm(c, s))
    put("hand_f", lambda c: draw_hand(c, s * 1.1))
    put("hand_b", lambda c: draw_hand(c, s * 1.05))
    put("leg_f", lambda c: g_leg(c, False))
    put("leg_b", lambda c: g_leg(c, True))
    put("foot_f", lambda c: g_foot(c, False))
    put("foot_b", lambda c: g_foot(c, True))
    # weapons: its club, and the broad blade drawn at its size
    c = part()
    g_club(c)
    default["巨人僵尸/僵尸武器"] = {"巨人僵尸/僵尸武器": region(d + "club.png", wr.part(d + "club.svg", c), BLADE_ROT)}
    c = part()
    weapons.broadblade(c.group(scale=1.7))
    default["阔刀2"] = {"阔刀": region(d + "kuodao.png", wr.part(d + "kuodao.svg", c), BLADE_ROT)}
    anims = {"MOVE_巨人僵尸": giant_walk(), "ATK_巨人僵尸": giant_smash(), "Death": death(s, 0.2),
             "ATK_武器/ATK_武器通用": giant_smash()}
    wr.write("skeletons/巨人僵尸.json",
             skeleton_json("巨人僵尸", _giant_rig(), {"default": default}, anims, ["Event_Attack"]))


def _giant_rig():
    r = zombie_rig(GIANT_S, giant=True)
    # a broader frame: shoulders wider apart, the head sunk between them
    for b in r.bones:
        if b["name"] == "ua_b":
            b["x"] = round(0.13 * GIANT_S, 4)
        if b["name"] == "ua_f":
            b["x"] = round(-0.12 * GIANT_S, 4)
        if b["name"] == "head":
            b["y"] = round(0.36 * GIANT_S, 4)
    return r


# ---------------------------------------------------------------- ordinary kinds
KIND_SLOTS = ["torso", "ua_f", "ua_b", "leg_f", "leg_b", "foot_f", "foot_b", "hat", "prop_back", "prop_hand"]


def write_kind_parts(wr):
    """Writes every kind's parts; returns kind -> {slot: region attachment}."""
    blank = "art/skeletons/zombie/blank"
    blank_reg = None
    c = part()
    _blank(c)
    blank_reg = wr.part(blank + ".svg", c)
    out = {}
    for kind, k in KINDS.items():
        d = "art/skeletons/zombie/%s/" % k["dir"]
        draw = {"torso": lambda c: draw_torso(c, k), "ua_f": lambda c: draw_upper_arm(c, k, False),
                "ua_b": lambda c: draw_upper_arm(c, k, True), "leg_f": lambda c: draw_leg(c, k, False),
                "leg_b": lambda c: draw_leg(c, k, True), "foot_f": lambda c: draw_foot(c, k, False),
                "foot_b": lambda c: draw_foot(c, k, True)}
        if k["hat"]:
            draw["hat"] = lambda c: draw_hat(c, k)
        if k["prop_back"]:
            draw["prop_back"] = lambda c: draw_prop_back(c, k)
        if k["prop_hand"]:
            draw["prop_hand"] = lambda c: draw_prop_hand(c, k)
        # props held in the back hand are drawn upright; turn them back against the hand's setup angle
        turn = {"prop_hand": {"horn": 70.0, "pole": 85.0}.get(k["prop_hand"], 0.0)}
        atts = {}
        for slot in KIND_SLOTS:
            if slot in draw:
                c = part()
                draw[slot](c)
                atts[slot] = region(d + slot + ".png", wr.part(d + slot + ".svg", c), turn.get(slot, 0.0))
            else:
                atts[slot] = region(blank + ".png", blank_reg)
        out[kind] = atts
    return out


def write_shared_parts(wr):
    d = "art/skeletons/zombie/common/"
    out = {}
    for slot, fn in (("head", draw_head), ("la_f", draw_lower_arm), ("la_b", draw_lower_arm),
                     ("hand_f", draw_hand), ("hand_b", draw_hand)):
        c = part()
        fn(c)
        out[slot] = {slot: region(d + slot + ".png", wr.part(d + slot + ".svg", c))}
    return out


def write_ordinary(wr, blade_regions):
    kinds = write_kind_parts(wr)
    shared = write_shared_parts(wr)
    blades = {}
    for w in ("太刀", "长剑", "阔刀"):
        img, reg = blade_regions[w]
        blades[w] = {w: region(img, reg, BLADE_ROT)}
    anims = {}
    for kind in ORDINARY:
        anims["MOVE/MOVE_" + kind] = walk(kind)
        anims["ATK/ATK_" + kind] = bite(kind)
    anims["Death"] = death()
    anims["ATK_武器/ATK_武器通用"] = armed()
    for kind in ORDINARY:
        default = dict(shared)
        default.update(blades)
        for slot, att in kinds[kind].items():
            default[slot] = {slot: att}
        skins = {"default": default}
        for other in ORDINARY:
            skins["僵尸皮肤/" + other] = {slot: {slot: att} for slot, att in kinds[other].items()}
        wr.write("skeletons/%s.json" % kind,
                 skeleton_json(kind, zombie_rig(), skins, anims, ["Event_Attack"]))


def write_all(wr, blade_regions):
    write_ordinary(wr, blade_regions)
    write_giant(wr)
