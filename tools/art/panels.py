"""Panels and the menu: the battle's game-over and settings boards, the hint note, the pause and
close buttons, the coloured panel buttons with their icons, and the menu screen's background,
title plaque, start button and settings board.

Labels are drawn by the game (Chinese text over these pictures); nothing here writes text."""
import math

from svglib import INK, capsule, circle, ellipse, light, poly, rrect, shade, smooth, sprite, star
import sprites
import zombies

WOOD = sprites.WOOD
WOOD_D = sprites.WOOD_D
PAPER = "#f6e7c1"
PAPER_D = "#e4cf9e"
GREEN = "#4fbf3a"
ORANGE = "#ff9f1c"
BLUE = "#3f8fe0"
RED = "#e8453c"
BUTTON_COLOURS = {"Green": GREEN, "Orange": ORANGE, "Blue": BLUE, "Red": RED}


# ---------------------------------------------------------------- shared pieces
def ribbon(c, cx, cy, w, h, col):
    """A title ribbon across a board: a plate with folded tails at both ends."""
    dark = shade(col, 0.35)
    for side in (1, -1):
        x0 = cx + side * (w / 2 - 10)
        tail = [(x0, cy - h * 0.2), (x0 + side * h * 0.95, cy - h * 0.2), (x0 + side * h * 0.6, cy + h * 0.3),
                (x0 + side * h * 0.95, cy + h * 0.78), (x0, cy + h * 0.78)]
        c.shape(poly(tail), dark, sh=None)
        c.shape(poly([(x0, cy + h * 0.5), (x0 + side * 26, cy + h * 0.78), (x0, cy + h * 0.78)]), shade(col, 0.55),
                sh=None, ow=2.5)
    c.shape(rrect(cx - w / 2, cy - h / 2, w, h, 14), col, sh=dark, off=0.14)
    c.flat(rrect(cx - w / 2 + 18, cy - h / 2 + 8, w - 36, h * 0.2, h * 0.1), light(col, 0.4), opacity=0.8)
    for yy in (cy - h / 2 + 10, cy + h / 2 - 10):
        c.line([(cx - w / 2 + 16, yy), (cx + w / 2 - 16, yy)], "#ffd23c", 3, opacity=0.9)


def board(w, h, ribbon_col):
    """A wooden board with a paper face and a title ribbon overlapping its top edge."""
    c = sprite(w, h)
    sprites.wood_panel(c, 6, 46, w - 12, h - 52, 40, inner=PAPER)
    ribbon(c, w / 2, 52, w * 0.6, 80, ribbon_col)
    return c


def zombie_hand(c, x, y, s, flip=False):
    """A zombie hand gripping the board's top edge at (x, y) from behind: the back of the hand above
    the edge, four fingers curled over it."""
    k = -1 if flip else 1
    c.shape(smooth([(x - 34 * s, y + 4 * s), (x - 26 * s, y - 26 * s), (x + 4 * k * s, y - 36 * s),
                    (x + 32 * s, y - 22 * s), (x + 36 * s, y + 4 * s)], k=0.9), zombies.ZSKIN, sh=zombies.ZSKIN_SH)
    c.shape(capsule((x - k * 40 * s, y - 14 * s), (x - k * 62 * s, y - 40 * s), 10 * s, 9 * s), zombies.ZSKIN,
            sh=zombies.ZSKIN_SH)
    for i, dx in enumerate((-24, -8, 8, 24)):
        fx = x + k * dx * s
        tip = y + (22 + 6 * (i % 2) - (4 if i == 3 else 0)) * s
        c.shape(capsule((fx, y - 6 * s), (fx, tip), 8 * s, 7 * s), zombies.ZSKIN, sh=zombies.ZSKIN_SH)
        c.flat(ellipse(fx, tip - 1 * s, 4 * s, 3 * s), "#d8e8c0", opacity=0.9)
    c.line([(x - 12 * s, y - 22 * s), (x + 2 * s, y - 16 * s)], zombies.ZSKIN_SH, 2.5)


def sparkle(c, x, y, r, col="#fff3a0"):
    c.shape(star(x, y, r, r * 0.35, 4, rounded=r * 0.08), col, sh=None, ow=2)


# ---------------------------------------------------------------- boards
def game_over_board():
    c = board(760, 660, RED)
    # torn corners and scratches: the zombies got at it
    for x0, y0, x1, y1 in ((70, 560, 140, 600), (600, 590, 680, 555), (640, 150, 690, 190)):
        c.line([(x0, y0), (x1, y1)], "#c9b080", 4, opacity=0.9)
        c.line([(x0 + 8, y0 + 10), (x1 + 8, y1 + 10)], "#c9b080", 3, opacity=0.7)
    zombie_hand(c, 96, 50, 1.0)
    zombie_hand(c, 664, 50, 1.0, flip=True)
    return c


def settings_board():
    c = board(760, 660, GREEN)
    # a leaf tucked at each end of the ribbon
    for x, rot in ((150, -30), (610, 30)):
        g = c.group(x, 22, 1.0, rot=rot)
        g.shape(smooth([(0, 20), (-16, 0), (0, -22), (16, 0)], k=1.0), "#6fcf4a", sh="#3f9f2e")
        g.line([(0, 18), (0, -16)], "#3a8a26", 2.5)
    return c


def hint_box():
    """The hint board: big enough to cover the settings board under it, a yellow ribbon, a light bulb."""
    c = board(800, 700, "#f0b429")
    bx, by = 180, 330
    c.flat(circle(bx, by, 96), "#fff6b0", opacity=0.55)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        c.line([(bx + 72 * math.cos(a), by + 72 * math.sin(a)), (bx + 90 * math.cos(a), by + 90 * math.sin(a))],
               "#ffb02e", 6)
    c.shape(circle(bx, by - 8, 54), "#ffe066", sh="#f0b429", off=0.12)
    c.flat(ellipse(bx - 20, by - 30, 15, 10, rot=-30), "#fffbe0", opacity=0.95)
    c.line([(bx - 15, by + 12), (bx - 5, by - 10), (bx + 5, by + 8), (bx + 15, by - 12)], "#c98a1a", 3.5)
    c.shape(rrect(bx - 27, by + 42, 54, 36, 9), "#9aa7b8", sh="#6b778a")
    for yy in (by + 53, by + 66):
        c.line([(bx - 25, yy), (bx + 25, yy)], "#5a6678", 3)
    # a little sun and a leaf at the foot of the paper
    sprites.sun_disk(c, 130, 560, 34, face=True)
    g = c.group(220, 585, 1.0, rot=30)
    g.shape(smooth([(0, 20), (-16, 0), (0, -22), (16, 0)], k=1.0), "#6fcf4a", sh="#3f9f2e")
    return c


def stat_plate():
    """An inset plate for one result row ("坚持波数  3")."""
    c = sprite(540, 88)
    c.shape(rrect(3, 3, 534, 82, 24), PAPER_D, sh=shade(PAPER_D, 0.2), off=0.1)
    c.flat(rrect(14, 10, 512, 14, 7), light(PAPER_D, 0.5), opacity=0.7)
    return c


# ---------------------------------------------------------------- buttons and icons
def panel_button(col):
    c = sprite(320, 104)
    c.shape(rrect(4, 12, 312, 86, 34), shade(col, 0.45), sh=None, ow=3)
    sprites.bubble(c, 4, 4, 312, 84, 34, col)
    return c


def round_button(col, r=40, size=None):
    size = size or int(2 * r + 14)
    c = sprite(size, size)
    cx = size / 2
    c.shape(circle(cx, cx + 4, r), shade(col, 0.45), sh=None)
    c.shape(circle(cx, cx, r), col, sh=shade(col, 0.25), off=0.1)
    c.flat(ellipse(cx, cx - r * 0.55, r * 0.6, r * 0.22), light(col, 0.5), opacity=0.8)
    return c, cx


def close_button():
    c, m = round_button(RED, 36)
    for a in (45, -45):
        g = c.group(m, m, 1.0, rot=a)
        g.shape(rrect(-20, -6, 40, 12, 6), "#ffffff", sh=None, ow=2.5)
    return c


def pause_button():
    """The battle's pause button: a wooden round with two paper bars."""
    c = sprite(120, 120)
    c.shape(circle(60, 64, 52), WOOD_D, sh=None)
    c.shape(circle(60, 60, 52), WOOD, sh=WOOD_D, off=0.08)
    c.shape(circle(60, 60, 40), "#7a4a28", sh=None, ow=3)
    c.flat(ellipse(60, 26, 30, 8), light(WOOD, 0.3), opacity=0.7)
    for x in (44, 64):
        c.shape(rrect(x, 40, 13, 40, 5), PAPER, sh=PAPER_D, off=0.2, ow=2.5)
    return c


def icon_canvas():
    return sprite(72, 72)


def icon_resume():
    c = icon_canvas()
    c.shape(poly([(24, 14), (60, 36), (24, 58)]), "#ffffff", sh="#e8e0d0", off=0.15)
    return c


def icon_restart():
    c = icon_canvas()
    pts_o, pts_i = [], []
    for i in range(0, 13):
        a = math.radians(-60 + i * 25)
        pts_o.append((36 + 26 * math.cos(a), 38 + 26 * math.sin(a)))
        pts_i.append((36 + 14 * math.cos(a), 38 + 14 * math.sin(a)))
    c.shape(poly(pts_o + pts_i[::-1]), "#ffffff", sh=None, ow=2.5)
    a = math.radians(-60)
    tip = (36 + 20 * math.cos(a), 38 + 20 * math.sin(a))
    c.shape(poly([(tip[0] - 16, tip[1] - 6), (tip[0] + 16, tip[1] - 10), (tip[0] + 4, tip[1] + 14)]), "#ffffff",
            sh=None, ow=2.5)
    return c


def icon_home():
    c = icon_canvas()
    c.shape(poly([(36, 10), (64, 36), (56, 36), (56, 62), (16, 62), (16, 36), (8, 36)]), "#ffffff", sh="#e8e0d0",
            off=0.1)
    c.shape(rrect(30, 42, 12, 20, 3), shade(BLUE, 0.2), sh=None, ow=2)
    return c


def icon_quit():
    c = icon_canvas()
    c.shape(rrect(12, 10, 30, 52, 4), "#ffffff", sh="#e8e0d0", off=0.1)
    c.shape(rrect(18, 16, 18, 40, 2), shade(RED, 0.3), sh=None, ow=2)
    c.shape(poly([(38, 30), (52, 30), (52, 22), (66, 36), (52, 50), (52, 42), (38, 42)]), "#ffffff", sh=None, ow=2.5)
    return c


def icon_music():
    c = icon_canvas()
    c.shape(poly([(26, 16), (58, 8), (58, 20), (30, 27)]), "#7a4a28", sh=None, ow=2.5)
    c.shape(rrect(26, 16, 6, 38, 3), "#7a4a28", sh=None, ow=2.5)
    c.shape(rrect(52, 8, 6, 38, 3), "#7a4a28", sh=None, ow=2.5)
    c.shape(ellipse(22, 54, 11, 8, rot=-20), ORANGE, sh=None)
    c.shape(ellipse(48, 46, 11, 8, rot=-20), ORANGE, sh=None)
    return c


def icon_sound():
    c = icon_canvas()
    c.shape(poly([(10, 28), (22, 28), (38, 14), (38, 58), (22, 44), (10, 44)]), ORANGE, sh=None, ow=2.5)
    for r in (12, 22):
        pts = [(38 + r * math.cos(math.radians(a)), 36 + r * math.sin(math.radians(a))) for a in range(-50, 51, 10)]
        c.line(pts, "#7a4a28", 5, smooth_it=True)
    return c


def icon_video():
    c = icon_canvas()
    c.shape(rrect(6, 14, 60, 44, 10), "#ffffff", sh="#e8e0d0", off=0.1)
    c.shape(poly([(28, 24), (50, 36), (28, 48)]), RED, sh=None, ow=2.5)
    return c


def icon_trophy():
    c = icon_canvas()
    for side in (1, -1):
        pts = [(36 + side * 18, 18), (36 + side * 30, 20), (36 + side * 26, 36), (36 + side * 14, 38)]
        c.line(pts, "#c98a1a", 5, smooth_it=True)
    c.shape(smooth([(16, 12), (56, 12), (52, 36), (36, 46), (20, 36)], k=0.5), "#ffd23c", sh="#f0b429", off=0.15)
    c.shape(rrect(31, 44, 10, 10, 2), "#f0b429", sh=None, ow=2.5)
    c.shape(rrect(20, 54, 32, 10, 4), "#8a5530", sh=None, ow=2.5)
    sparkle(c, 30, 22, 7, "#fffbe0")
    return c


def icon_wave():
    c = icon_canvas()
    g = c.group(36 + 0.04 * 128, 40 + 0.23 * 128, 128.0, flip_y=True)
    zombies.draw_head(g, 1.0, tuft=True)
    return c


def icon_score():
    c = icon_canvas()
    c.shape(star(36, 38, 30, 13, 5, rot=-90, rounded=3), "#ffd23c", sh="#f0b429", off=0.12)
    c.flat(ellipse(28, 26, 6, 4, rot=-30), "#fffbe0", opacity=0.9)
    return c


# ---------------------------------------------------------------- the menu screen
def menu_background():
    """The menu: the lawn seen from the house's porch at the golden hour, with room in the middle."""
    c = sprite(1920, 1080)
    c.flat(rrect(0, 0, 1920, 1080, 0), "#ffd9a0")
    c.flat(rrect(0, 0, 1920, 380, 0), "#ffc98a")
    c.flat(ellipse(960, 520, 1400, 200), "#ffe6bb")
    sprites.sun_disk(c, 380, 250, 120, face=True)
    for x, y, s in ((140, 120, 1.2), (760, 150, 0.9), (1180, 90, 1.3), (1700, 170, 1.0)):
        sprites.cloud(c, x, y, s)
    # far hills with a row of trees
    c.shape(smooth([(-40, 600), (260, 470), (640, 540), (1000, 450), (1380, 530), (1700, 460), (1960, 520),
                    (1960, 1120), (-40, 1120)], k=0.8), "#a6d86e", sh=None)
    for i, x in enumerate(range(60, 1920, 210)):
        y = 520 + 30 * math.sin(i * 1.7)
        c.shape(capsule((x, y + 60), (x, y + 20), 8), "#8a5530", sh=None, ow=2.5)
        c.shape(circle(x, y, 44 + 8 * (i % 3)), "#5db443" if i % 2 else "#4fa63a", sh="#3f8f30", off=0.14)
    # the lawn in rows
    c.shape(smooth([(-40, 700), (500, 660), (1000, 690), (1500, 650), (1960, 690), (1960, 1120), (-40, 1120)],
                   k=0.8), "#7fc646", sh=None)
    for r in range(5):
        for col in range(14):
            x, y = col * 150 - 40 + (r % 2) * 75, 720 + r * 74
            c.flat(rrect(x, y, 75, 74, 0), "#8bd052" if (col + r) % 2 else "#77c043")
    # the porch planks and posts at the bottom, the house's eaves at the top corners
    c.shape(rrect(-10, 1000, 1940, 90, 0), WOOD, sh=WOOD_D, off=0.2)
    for x in range(0, 1920, 160):
        c.line([(x, 1004), (x, 1080)], WOOD_D, 3)
    for x in (40, 1840):
        c.shape(rrect(x, 96, 44, 924, 8), "#f5efe0", sh="#d9cfbb", off=0.2)
    c.shape(poly([(-20, 0), (520, 0), (420, 110), (-20, 150)]), "#d95a3f", sh="#a8402c", off=0.1)
    c.shape(poly([(1940, 0), (1400, 0), (1500, 110), (1940, 150)]), "#d95a3f", sh="#a8402c", off=0.1)
    for x0, x1, side in ((-20, 520, 1), (1940, 1400, -1)):
        for i in range(1, 6):
            t = i / 6
            xa = x0 + (x1 - x0) * t
            c.line([(xa, 0), (xa - side * 20, 110 + 30 * (1 - t))], "#a8402c", 3, opacity=0.8)
    # flowers along the front of the lawn
    for i, x in enumerate(range(90, 1920, 120)):
        col = ("#ff6f91", "#ffd23c", "#ffffff", "#b48cff")[i % 4]
        c.shape(star(x, 985 - 8 * (i % 2), 13, 7, 5, rounded=3), col, sh=None, ow=2)
        c.dot(x, 985 - 8 * (i % 2), 4, "#ff9f1c")
    # two zombies peeking from behind the far trees, and a hero's hat on a post
    for x, y, s, rot in ((1560, 560, 150.0, -8), (1660, 575, 130.0, 10)):
        g = c.group(x, y, s, rot=rot, flip_y=True)
        zombies.draw_head(g, 1.0)
    return c


def title_plaque():
    """The game's name board: a plank hung on two ropes, leaves and a small sun on it."""
    c = sprite(900, 280)
    for x in (170, 730):
        c.line([(x, 0), (x, 70)], "#8a6a3a", 7)
    sprites.wood_panel(c, 20, 50, 860, 200, 40, inner="#7a4a28", grain=True, nails=False)
    for x in (170, 730):
        c.shape(circle(x, 72, 12), "#e0c07a", sh=None, ow=2.5)
    for x, rot in ((44, -20), (856, 20)):
        g = c.group(x, 220, 1.2, rot=rot)
        for dx, rr in ((-14, -30), (12, 25)):
            gg = g.group(dx, 0, 1.0, rot=rr)
            gg.shape(smooth([(0, 24), (-14, 0), (0, -26), (14, 0)], k=1.0), "#6fcf4a", sh="#3f9f2e")
    sprites.sun_disk(c, 90, 70, 38, face=True)
    for x, y in ((800, 86), (830, 120)):
        sparkle(c, x, y, 12)
    return c


def start_button():
    """The menu's big start button: a green bubble with a sun and a blade at its left."""
    c = sprite(540, 180)
    c.shape(rrect(6, 18, 528, 156, 70), "#2f7a24", sh=None, ow=3)
    sprites.bubble(c, 6, 6, 528, 152, 70, GREEN)
    sprites.sun_disk(c, 90, 82, 44, face=False)
    sprites.sword_icon(c, 92, 82, 96, -50)
    for x, y in ((460, 40), (488, 70)):
        sparkle(c, x, y, 11, "#ffffff")
    return c


def menu_settings_board():
    c = sprite(600, 420)
    sprites.wood_panel(c, 6, 40, 588, 374, 34, inner=PAPER)
    ribbon(c, 300, 46, 300, 70, BLUE)
    return c


def dim():
    """A soft dark cover for the screen behind a panel."""
    c = sprite(64, 64)
    c.flat(rrect(0, 0, 64, 64, 0), "#1a1028", opacity=0.6)
    return c


# ---------------------------------------------------------------- the list
def all_panels():
    P = "Sprites/Panel/"
    out = [(P + "Board_GameOver", game_over_board()), (P + "Board_Settings", settings_board()),
           (P + "HintBox", hint_box()), (P + "StatPlate", stat_plate()), (P + "CloseButton", close_button()),
           (P + "PauseButton", pause_button()), (P + "Dim", dim())]
    for name, col in BUTTON_COLOURS.items():
        out.append((P + "Button_" + name, panel_button(col)))
    out += [(P + "Icon_Resume", icon_resume()), (P + "Icon_Restart", icon_restart()), (P + "Icon_Home", icon_home()),
            (P + "Icon_Quit", icon_quit()), (P + "Icon_Music", icon_music()), (P + "Icon_Sound", icon_sound()),
            (P + "Icon_Video", icon_video()), (P + "Icon_Trophy", icon_trophy()), (P + "Icon_Wave", icon_wave()),
            (P + "Icon_Score", icon_score())]
    M = "Sprites/Menu/"
    out += [(M + "Background", menu_background()), (M + "TitlePlaque", title_plaque()),
            (M + "StartButton", start_button()), (M + "SettingsBoard", menu_settings_board())]
    return out


def write_all(wr):
    for path, c in all_panels():
        wr.sprite("art/" + path + ".svg", c)
