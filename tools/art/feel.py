"""What a new player needs in battle: the outlines of the lawn cell under a held card (green where
the drop is taken, red where it is refused), the card tooltip's box, the large wave banner and the
plate of the progress bar's label.

Labels are drawn by the game over these pictures; nothing here writes text."""
from svglib import circle, light, poly, rrect, shade, sprite
import panels
import sprites

GREEN = "#4fe04a"
RED = "#ff4a3d"
CELL_W, CELL_H = 100, 130  # one lawn cell at 100 pixels per unit (src/game/battle/BattleLayout.h)


# ---------------------------------------------------------------- cell outlines
def cell_outline(col, refused):
    """A glowing frame just inside the cell's edge, brighter brackets at its corners; a refused
    cell also shows a small crossed-out circle in its top right corner, clear of the hero."""
    c = sprite(CELL_W, CELL_H)
    m, r = 5, 14
    c.flat(rrect(m, m, CELL_W - 2 * m, CELL_H - 2 * m, r), col, opacity=0.16)
    # frame: a dark outline with the colour inside, thick enough to read over the grass
    c.shape(rrect(m, m, CELL_W - 2 * m, CELL_H - 2 * m, r) + rrect(m + 7, m + 7, CELL_W - 2 * m - 14,
                                                                     CELL_H - 2 * m - 14, r - 5),
            col, sh=shade(col, 0.25), off=0.02, ow=2.5, evenodd=True)
    hi = light(col, 0.55)
    k = 18
    for x, y, dx, dy in ((m + 3, m + 3, 1, 1), (CELL_W - m - 3, m + 3, -1, 1), (m + 3, CELL_H - m - 3, 1, -1),
                         (CELL_W - m - 3, CELL_H - m - 3, -1, -1)):
        c.line([(x + dx * k, y), (x, y), (x, y + dy * k)], hi, 3.5)
    if refused:
        cx, cy, rr = CELL_W - 22, 22, 12
        c.shape(circle(cx, cy, rr), "#ffffff", sh=None, ow=2.5)
        c.line([(cx - 7, cy - 7), (cx + 7, cy + 7)], col, 4.5)
        c.line([(cx + 7, cy - 7), (cx - 7, cy + 7)], col, 4.5)
    return c


# ---------------------------------------------------------------- card tooltip
def card_tooltip():
    """A paper note in a wooden frame hanging from a notch under the card: a title strip at the top
    and room for four lines."""
    w, h, top = 540, 270, 16
    c = sprite(w, h)
    # the notch points up at the card
    c.shape(poly([(w / 2 - 22, top + 8), (w / 2, 2), (w / 2 + 22, top + 8)]), sprites.WOOD, sh=None, ow=3)
    sprites.wood_panel(c, 4, top, w - 8, h - top - 4, 22, inner=panels.PAPER, grain=False, nails=False)
    # a faint rule under the title line
    c.line([(40, top + 81), (w - 40, top + 81)], panels.PAPER_D, 3, opacity=0.9)
    return c


# ---------------------------------------------------------------- wave banner
def wave_banner_large():
    """The wave banner drawn big over the lawn: a red ribbon with folded tails and gold edges,
    two zombie hands gripping its top edge."""
    w, h = 1300, 260
    c = sprite(w, h)
    red, dark = panels.RED, shade(panels.RED, 0.35)
    for side in (1, -1):
        x0 = w / 2 - side * (w / 2 - 6)
        tail = [(x0, 80), (x0 + side * 200, 80), (x0 + side * 200, 230), (x0, 230), (x0 + side * 70, 155)]
        c.shape(poly(tail), dark, sh=None)
        c.shape(poly([(x0 + side * 150, 200), (x0 + side * 200, 230), (x0 + side * 200, 200)]), shade(red, 0.6),
                sh=None, ow=3)
    c.shape(rrect(150, 50, w - 300, 160, 24), red, sh=dark, off=0.12, ow=4)
    c.flat(rrect(176, 62, w - 352, 26, 13), light(red, 0.45), opacity=0.8)
    for y in (66, 194):
        c.line([(176, y), (w - 176, y)], "#ffd23c", 5)
    for x in (200, w - 200):
        c.shape(circle(x, 130, 9), "#ffd23c", sh=None, ow=2.5)
    panels.zombie_hand(c, 300, 52, 1.15)
    panels.zombie_hand(c, w - 300, 52, 1.15, flip=True)
    return c


# ---------------------------------------------------------------- progress label
def progress_label():
    """A small wooden plate under the caption of the wave's progress bar."""
    c = sprite(200, 48)
    c.shape(rrect(3, 3, 194, 42, 16), sprites.WOOD, sh=sprites.WOOD_D, off=0.08)
    c.flat(rrect(14, 8, 172, 8, 4), light(sprites.WOOD, 0.3), opacity=0.7)
    c.dot(14, 24, 3.5, "#e0c07a")
    c.dot(186, 24, 3.5, "#e0c07a")
    return c


def write_all(wr):
    U = "art/Sprites/UI/"
    wr.sprite(U + "CellOutline_Take.svg", cell_outline(GREEN, False))
    wr.sprite(U + "CellOutline_Refuse.svg", cell_outline(RED, True))
    wr.sprite(U + "CardTooltip.svg", card_tooltip())
    wr.sprite(U + "WaveBannerLarge.svg", wave_banner_large())
    wr.sprite(U + "ProgressLabel.svg", progress_label())
