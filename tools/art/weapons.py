"""The six hero weapons, drawn in units with the grip at the origin, pointing along +x.

They are shared by the hero skins, the zombies' blades and the weapon cards."""
from svglib import (INK, capsule, circle, ellipse, light, poly, rrect, shade, smooth, star)

STEEL = "#d8e2ee"
STEEL_EDGE = "#f7fbff"
GOLD = "#f2b630"
WOOD = "#9a5b2e"
WRAP = "#30304a"


def katana(c):
    """太刀: a slim curved blade with a round guard and a wrapped grip."""
    c.shape(capsule((-0.16, 0.0), (0.02, 0.0), 0.028), WRAP)
    for i in range(4):
        x = -0.14 + i * 0.04
        c.line([(x, -0.024), (x + 0.02, 0.024)], "#c9c2e8", 2)
    # blade: a gentle curve up
    top = [(0.05, 0.022), (0.3, 0.04), (0.55, 0.075), (0.74, 0.12)]
    bot = [(0.78, 0.12), (0.56, 0.035), (0.3, -0.008), (0.05, -0.022)]
    c.shape(smooth(top + bot, k=0.6), STEEL, sh="#a9b6c8")
    c.line([(0.08, 0.005), (0.3, 0.02), (0.55, 0.05), (0.72, 0.1)], STEEL_EDGE, 2, smooth_it=True)
    c.shape(ellipse(0.035, 0.0, 0.022, 0.06), GOLD)


def longsword(c):
    """长剑: a straight double-edged blade with a cross guard."""
    c.shape(capsule((-0.14, 0.0), (0.03, 0.0), 0.026), "#6b3b22")
    c.shape(circle(-0.16, 0.0, 0.038), GOLD)
    c.shape(poly([(0.05, 0.032), (0.68, 0.032), (0.78, 0.0), (0.68, -0.032), (0.05, -0.032)]),
            STEEL, sh="#a9b6c8")
    c.line([(0.08, 0.0), (0.7, 0.0)], "#a9b6c8", 2)
    c.line([(0.09, 0.014), (0.66, 0.014)], STEEL_EDGE, 2)
    c.shape(rrect(0.02, -0.1, 0.05, 0.2, 0.022), GOLD)
    c.shape(circle(0.045, 0.0, 0.02), "#e2463c", sh=None)


def broadblade(c):
    """阔刀: a wide heavy blade with a notched back."""
    c.shape(capsule((-0.17, 0.0), (0.03, 0.0), 0.032), "#5a3320")
    c.shape(circle(-0.19, 0.0, 0.04), GOLD)
    pts = [(0.05, -0.045), (0.45, -0.075), (0.64, -0.05), (0.7, 0.04), (0.64, 0.13),
           (0.46, 0.13), (0.41, 0.1), (0.36, 0.13), (0.05, 0.085)]
    c.shape(smooth(pts, k=0.35), STEEL, sh="#a2afc2")
    c.line([(0.1, -0.025), (0.45, -0.05), (0.62, -0.025)], STEEL_EDGE, 3, smooth_it=True)
    c.shape(circle(0.55, 0.06, 0.026), "#8a97aa", sh=None)
    c.shape(rrect(0.0, -0.1, 0.07, 0.24, 0.03), "#c8862a")


def matchlock(c):
    """火铳: a wooden stock and a long iron barrel."""
    c.shape(smooth([(-0.24, -0.09), (-0.1, -0.03), (0.2, 0.0), (0.22, 0.06), (-0.1, 0.06),
                    (-0.26, 0.02)], k=0.5), WOOD)
    c.shape(rrect(0.05, 0.01, 0.62, 0.06, 0.025), "#59606e", sh="#3b3f4c")
    c.shape(rrect(0.64, -0.002, 0.07, 0.084, 0.02), "#454b58")
    c.shape(rrect(0.15, -0.01, 0.04, 0.1, 0.015), GOLD)
    c.shape(rrect(0.42, -0.005, 0.035, 0.09, 0.015), GOLD)
    c.line([(0.02, 0.06), (0.0, 0.12), (0.04, 0.14)], "#c04a2a", 3, smooth_it=True)
    c.shape(rrect(-0.02, -0.09, 0.05, 0.1, 0.02), WOOD)


def peagun(c):
    """豌豆五眼铳: a pea-pod drum with five barrels (three seen from the side)."""
    green, dark = "#62c447", "#3c8a2f"
    c.shape(rrect(-0.05, -0.15, 0.08, 0.17, 0.035), WOOD)
    for y, x1, col in ((0.06, 0.56, dark), (-0.06, 0.56, dark), (0.0, 0.64, green)):
        c.shape(rrect(0.16, y - 0.035, x1 - 0.16, 0.07, 0.035), col, sh=shade(col, 0.25))
        c.shape(ellipse(x1 - 0.012, y, 0.02, 0.03), "#1f4a1c", sh=None, ow=2)
    c.shape(rrect(0.42, -0.105, 0.045, 0.21, 0.02), "#f2d04a")
    c.shape(rrect(-0.02, -0.12, 0.24, 0.24, 0.07), green, sh=dark)
    c.line([(0.1, -0.11), (0.1, 0.11)], dark, 3)
    c.flat(rrect(0.01, 0.05, 0.07, 0.035, 0.017), light(green, 0.45))
    c.shape(smooth([(0.1, 0.12), (0.2, 0.25), (0.27, 0.2), (0.19, 0.12)]), "#8ad65c")


def corncannon(c):
    """玉米炮: a fat corn-cob barrel wrapped in green husks."""
    yellow = "#ffd23c"
    c.shape(rrect(-0.12, -0.13, 0.1, 0.16, 0.04), WOOD)
    c.shape(smooth([(-0.06, -0.1), (0.3, -0.12), (0.62, -0.07), (0.7, 0.0), (0.62, 0.07),
                    (0.3, 0.12), (-0.06, 0.1)], k=0.8), yellow, sh="#e0a020")
    for row in range(3):
        y = -0.06 + row * 0.06
        for col in range(6):
            x = 0.06 + col * 0.09 + (row % 2) * 0.045
            if x < 0.62 - abs(y) * 1.5:
                c.flat(ellipse(x, y, 0.026, 0.022), light(yellow, 0.45))
    c.shape(smooth([(-0.08, 0.02), (0.24, 0.2), (0.36, 0.14), (0.14, 0.0)], k=0.8), "#5cbf46")
    c.shape(smooth([(-0.08, -0.02), (0.26, -0.19), (0.34, -0.13), (0.12, 0.0)], k=0.8), "#4aa83a")
    c.shape(ellipse(0.68, 0.0, 0.03, 0.05), "#6b3d12", sh=None)


WEAPONS = {
    # weapon word: (file name, drawing, region rotation in the hero's hand)
    "太刀": ("taidao", katana, 72.0),
    "长剑": ("changjian", longsword, 68.0),
    "阔刀": ("kuodao", broadblade, 62.0),
    "火铳": ("huochong", matchlock, 0.0),
    "豌豆五眼铳": ("wandou", peagun, 0.0),
    "玉米炮": ("yumipao", corncannon, 0.0),
}
