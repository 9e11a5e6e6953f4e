"""The host bridge's pictures: the desktop host's advert stand-ins and dialogs (Sprites/Host/) and the
game's splash, consent screens, video button and service-page entries (Sprites/HostBridge/).

Text is never drawn here: the game writes its labels over these pictures with its own font."""
import math

from svglib import INK, circle, ellipse, light, poly, rounded_poly, rrect, shade, smooth, sprite, star
import sprites
import zombies

CREAM = "#fff6dc"
PAPER = "#fbf1d6"
GREEN = "#4fbf3a"
GREEN_D = "#2f7a24"
RED = "#e8453c"
ORANGE = "#ff9f1c"
NIGHT = "#221c36"


# ---------------------------------------------------------------- shared pieces
def header_band(c, w, h, col):
    """The dark strip across the top of an advert card, where its title and countdown go."""
    c.flat(rrect(10, 10, w - 20, 104, 26), col, opacity=0.82)
    c.flat(rrect(30, 18, w - 60, 12, 6), light(col, 0.3), opacity=0.5)


def card_frame(c, w, h, body, frame="#ffd23c"):
    c.shape(rrect(4, 4, w - 8, h - 8, 34), frame, sh=shade(frame, 0.25), off=0.03)
    c.shape(rrect(16, 16, w - 32, h - 32, 26), body, sh=None, ow=3)


def sparkle(c, x, y, r, col="#ffffff", opacity=0.9):
    c.flat(star(x, y, r, r * 0.28, 4, rot=0, rounded=r * 0.05), col, opacity=opacity)


def ribbon(c, x, y, w, h, col):
    """A ribbon header with folded tails, centred on x."""
    for side in (1, -1):
        x0 = x - side * w / 2
        c.shape(poly([(x0 + side * 30, y + 14), (x0 - side * 60, y + 14), (x0 - side * 36, y + h / 2 + 7),
                      (x0 - side * 60, y + h), (x0 + side * 30, y + h)]), shade(col, 0.3), sh=None)
    c.shape(rrect(x - w / 2, y, w, h - 12, 14), col, sh=shade(col, 0.25), off=0.1)
    c.flat(rrect(x - w / 2 + 16, y + 8, w - 32, 12, 6), light(col, 0.4), opacity=0.7)


# ---------------------------------------------------------------- desktop host: adverts and dialogs
def ad_card():
    """The custom advert: a sunny lawn with a beaming sun and a zombie peeking in."""
    w, h = 800, 560
    c = sprite(w, h)
    card_frame(c, w, h, "#8fd6f7")
    clip = rrect(16, 16, w - 32, h - 32, 26)
    g = c.group(clip=clip)
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        g.flat(poly([(400, 330), (400 + 900 * math.cos(a0), 330 + 900 * math.sin(a0)),
                     (400 + 900 * math.cos(a1), 330 + 900 * math.sin(a1))]), "#b4e6fb", opacity=0.8)
    sprites.cloud(g, 150, 170, 1.0)
    sprites.cloud(g, 640, 190, 0.8)
    g.shape(smooth([(0, 430), (200, 380), (420, 420), (620, 370), (820, 410), (820, 580), (0, 580)], k=0.8),
            "#7fc646", sh=None)
    for x in range(-20, 820, 80):
        g.flat(rrect(x, 470, 40, 120, 0), "#8bd052", opacity=0.7)
    sprites.sun_disk(g, 400, 300, 92)
    head = g.group(660, 470, 150.0, rot=-12, flip_y=True)
    zombies.draw_head(head, 1.0)
    sprites.bush(g, 110, 500, 1.2)
    for x, y, r in ((250, 210, 16), (560, 240, 12), (300, 380, 10), (520, 150, 14)):
        sparkle(g, x, y, r)
    header_band(c, w, h, NIGHT)
    return c


def ad_video():
    """A video advert: a dark screen with film edges, a big play button and a place for the bar."""
    w, h = 800, 560
    c = sprite(w, h)
    card_frame(c, w, h, "#2e2846", frame="#7d6bd6")
    clip = rrect(16, 16, w - 32, h - 32, 26)
    g = c.group(clip=clip)
    g.flat(ellipse(400, 290, 360, 200), "#3d3560", opacity=0.9)
    for y in (128, 412):
        g.flat(rrect(16, y, w - 32, 26, 0), "#15111f")
        for x in range(36, w - 40, 46):
            g.flat(rrect(x, y + 6, 24, 14, 4), "#d8d0f0", opacity=0.8)
    c.shape(circle(400, 270, 92), ORANGE, sh="#e07a1a", off=0.1)
    c.flat(ellipse(372, 214, 40, 18, rot=-20), "#ffe0a8", opacity=0.8)
    c.shape(rounded_poly([(372, 222), (372, 318), (452, 270)], 8), "#ffffff", sh=None, ow=3)
    for x, y, r in ((190, 240, 12), (620, 300, 14), (560, 190, 9)):
        sparkle(c, x, y, r, "#ffd23c")
    header_band(c, w, h, "#15111f")
    c.flat(rrect(40, 436, w - 80, 104, 22), "#15111f", opacity=0.75)
    return c


def ad_panel():
    """The advert panel: a shelf of six app tiles."""
    w, h = 800, 560
    c = sprite(w, h)
    card_frame(c, w, h, CREAM, frame="#ff8a5a")
    header_band(c, w, h, "#b0402a")
    tiles = ["#4fbf3a", "#5b7fd6", "#ff9f1c", "#e8453c", "#9b59d0", "#2fb5a8"]
    for i, col in enumerate(tiles):
        x = 130 + (i % 3) * 270
        y = 210 + (i // 3) * 180
        c.shape(rrect(x - 66, y - 66, 132, 132, 30), col, sh=shade(col, 0.25), off=0.08)
        c.flat(rrect(x - 50, y - 58, 100, 22, 11), light(col, 0.4), opacity=0.7)
        if i == 0:
            sprites.sun_disk(c, x, y + 6, 34, face=True, rays=False)
        elif i == 1:
            c.shape(star(x, y + 6, 40, 17, 5, rounded=3), "#ffd23c", sh=None, ow=2.5)
        elif i == 2:
            head = c.group(x + 6, y + 62, 165.0, flip_y=True)
            zombies.draw_head(head, 1.0, tuft=False)
        elif i == 3:
            c.union([circle(x - 18, y - 6, 22), circle(x + 18, y - 6, 22),
                     poly([(x - 38, y + 4), (x + 38, y + 4), (x, y + 42)])], "#ffffff", sh=None, ow=2.5)
        elif i == 4:
            c.shape(circle(x, y + 4, 36), "#ffd23c", sh="#f0b429", off=0.12, ow=2.5)
            c.shape(star(x, y + 4, 18, 8, 5, rounded=1.5), "#fff3a0", sh=None, ow=2)
        else:
            c.shape(smooth([(x - 30, y + 36), (x - 26, y - 20), (x + 34, y - 34), (x + 22, y + 26)], k=0.8),
                    "#c8ff9a", sh="#7fd63c", ow=2.5)
            c.line([(x - 24, y + 30), (x + 20, y - 20)], "#4fa326", 3)
    return c


def close_button():
    c = sprite(76, 76)
    c.shape(circle(38, 40, 32), "#15111f", sh=None, ow=3)
    c.shape(circle(38, 37, 32), "#3d3560", sh="#2a2446", off=0.12)
    for a in (45, -45):
        dx, dy = 15 * math.cos(math.radians(a)), 15 * math.sin(math.radians(a))
        c.line([(38 - dx, 37 - dy), (38 + dx, 37 + dy)], "#ffffff", 8)
    return c


def dialog():
    c = sprite(900, 500)
    sprites.wood_panel(c, 4, 4, 892, 492, 40, inner=PAPER)
    return c


def host_button(col):
    c = sprite(300, 96)
    c.shape(rrect(4, 12, 292, 80, 34), shade(col, 0.45), sh=None, ow=3)
    sprites.bubble(c, 4, 4, 292, 78, 34, col)
    return c


def progress_fill():
    c = sprite(660, 22)
    c.shape(rrect(1.5, 1.5, 657, 19, 9.5), ORANGE, sh="#e07a1a", off=0.3, ow=2)
    c.flat(rrect(10, 4, 640, 4, 2), "#fff0b0", opacity=0.9)
    return c


# ---------------------------------------------------------------- the game: splash and consent
def splash():
    """The splash: a sunrise over the lawn, the sun large in the middle, a strip for the health notice."""
    w, h = 1920, 1080
    c = sprite(w, h)
    c.flat(rrect(0, 0, w, h, 0), "#2f8f4a")
    for i in range(24):
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 7.5)
        c.flat(poly([(960, 430), (960 + 1600 * math.cos(a0), 430 + 1600 * math.sin(a0)),
                     (960 + 1600 * math.cos(a1), 430 + 1600 * math.sin(a1))]), "#3aa257", opacity=0.9)
    for r, op in ((520, 0.18), (400, 0.22), (300, 0.3)):
        c.flat(circle(960, 430, r), "#ffe98a", opacity=op)
    c.shape(smooth([(-40, 760), (380, 640), (760, 720), (1160, 640), (1560, 720), (1960, 650), (1960, 1120),
                    (-40, 1120)], k=0.8), "#5da436", sh=None)
    sprites.sun_disk(c, 960, 430, 190)
    for x, y, r in ((640, 250, 26), (1290, 300, 22), (720, 560, 16), (1220, 590, 18), (960, 150, 14)):
        sparkle(c, x, y, r, "#fffbe0")
    c.flat(rrect(0, 880, w, 200, 0), "#123a22", opacity=0.7)
    return c


def consent_paper(w, h, head_col):
    c = sprite(w, h)
    c.shape(rrect(6, 40, w - 12, h - 46, 36), "#e0cfa8", sh=None, ow=3)
    c.shape(rrect(6, 34, w - 12, h - 46, 36), PAPER, sh="#efdcb4", off=0.03)
    ribbon(c, w / 2, 6, min(560, w * 0.5), 96, head_col)
    c.shape(circle(w / 2, 48, 26), "#fff3c4", sh=None, ow=2.5)
    shield(c, w / 2, 48, 30)
    return c


def shield(c, x, y, s, col=GREEN):
    """A shield with a tick: the privacy sign."""
    c.shape(smooth([(x, y - s * 0.72), (x + s * 0.62, y - s * 0.5), (x + s * 0.55, y + s * 0.2),
                    (x, y + s * 0.72), (x - s * 0.55, y + s * 0.2), (x - s * 0.62, y - s * 0.5)], k=0.35),
            col, sh=shade(col, 0.25), off=0.1, ow=2.5)
    c.line([(x - s * 0.25, y), (x - s * 0.05, y + s * 0.22), (x + s * 0.3, y - s * 0.2)], "#ffffff", max(2, s * 0.14))


def policy_popup():
    return consent_paper(1100, 620, GREEN)


def policy_panel():
    return consent_paper(1400, 860, GREEN)


# ---------------------------------------------------------------- the game: battle and menu entries
def video_button():
    """The battle's rewarded-video button: a film camera on an orange disc, a sun badge."""
    c = sprite(180, 180)
    c.shape(circle(90, 96, 76), "#b85a10", sh=None, ow=3)
    c.shape(circle(90, 90, 76), ORANGE, sh="#e07a1a", off=0.1)
    c.flat(ellipse(70, 44, 34, 14, rot=-20), "#ffe0a8", opacity=0.8)
    c.shape(rrect(44, 70, 74, 52, 12), "#3d3560", sh="#2a2446", off=0.1, ow=3)
    c.shape(poly([(118, 86), (142, 72), (142, 120), (118, 106)]), "#3d3560", sh=None, ow=3)
    for cx in (62, 96):
        c.shape(circle(cx, 62, 14), "#d8d0f0", sh=None, ow=2.5)
        c.dot(cx, 62, 5, "#3d3560")
    c.shape(rounded_poly([(72, 82), (72, 110), (96, 96)], 3), "#ffffff", sh=None, ow=2)
    sprites.sun_disk(c, 140, 138, 24, face=False, rays=True)
    return c


def refuse_button():
    c = sprite(260, 84)
    c.shape(rrect(4, 10, 252, 70, 30), "#6f7f8f", sh=None, ow=3)
    sprites.bubble(c, 4, 4, 252, 68, 30, "#a9b6c2")
    return c


def page_button():
    c = sprite(300, 84)
    c.shape(rrect(4, 10, 292, 70, 30), "#b59a6a", sh=None, ow=3)
    c.shape(rrect(4, 4, 292, 68, 30), CREAM, sh="#efdcb4", off=0.08)
    c.flat(rrect(22, 10, 256, 14, 7), "#ffffff", opacity=0.7)
    c.shape(circle(44, 38, 26), "#fff3c4", sh=None, ow=2.5)
    return c


def icon_policy():
    c = sprite(64, 64)
    shield(c, 32, 32, 40)
    return c


def icon_more_games():
    c = sprite(64, 64)
    for i, col in enumerate(("#4fbf3a", "#5b7fd6", "#ff9f1c", "#e8453c")):
        x, y = 6 + (i % 2) * 28, 6 + (i // 2) * 28
        c.shape(rrect(x, y, 24, 24, 7), col, sh=None, ow=2.5)
    return c


def icon_account_deletion():
    c = sprite(64, 64)
    c.shape(circle(28, 20, 12), "#8fb5c9", sh="#6b8fa3", off=0.15, ow=2.5)
    c.shape(smooth([(6, 56), (8, 40), (28, 34), (48, 40), (50, 56)], k=0.6), "#8fb5c9", sh="#6b8fa3", ow=2.5)
    c.shape(circle(48, 46, 13), RED, sh=None, ow=2.5)
    c.line([(41, 46), (55, 46)], "#ffffff", 4)
    return c


def icon_email():
    c = sprite(64, 64)
    c.shape(rrect(4, 14, 56, 38, 7), "#ffffff", sh="#dfe6ee", off=0.1, ow=2.5)
    c.line([(8, 18), (32, 36), (56, 18)], INK, 3)
    c.line([(8, 48), (24, 32)], INK, 2.5, opacity=0.6)
    c.line([(56, 48), (40, 32)], INK, 2.5, opacity=0.6)
    return c


def email_plate():
    c = sprite(720, 64)
    c.shape(rrect(3, 5, 714, 54, 27), "#3a2a20", sh=None, ow=2.5, opacity=0.75)
    c.flat(rrect(20, 10, 680, 8, 4), "#ffffff", opacity=0.15)
    return c


def all_sprites():
    H = "Sprites/Host/"
    B = "Sprites/HostBridge/"
    return [(H + "AdCard", ad_card()), (H + "AdVideo", ad_video()), (H + "AdPanel", ad_panel()),
            (H + "Close", close_button()), (H + "Dialog", dialog()), (H + "Button", host_button("#5b9fe0")),
            (H + "Button_Danger", host_button(RED)), (H + "ProgressFill", progress_fill()),
            (B + "Splash", splash()), (B + "PolicyPopup", policy_popup()), (B + "PolicyPanel", policy_panel()),
            (B + "VideoButton", video_button()), (B + "Button_Refuse", refuse_button()), (B + "PageButton", page_button()),
            (B + "Icon_Policy", icon_policy()), (B + "Icon_MoreGame", icon_more_games()),
            (B + "Icon_ZhuXiao", icon_account_deletion()), (B + "Icon_Email", icon_email()),
            (B + "EmailPlate", email_plate())]


def write_all(wr):
    for path, c in all_sprites():
        wr.sprite("art/" + path + ".svg", c)
