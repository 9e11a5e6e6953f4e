"""The battle's fast-forward button, beside the pause button and in its style: a wooden round with
one, two or three paper arrows for 1x, 2x and 3x speed, the faster ones on a warmer face so that
a running fast-forward shows from afar (`Sprites/Panel/Speed_1`, `_2`, `_3`).

The game writes the speed ("2×") on a small plate under the arrows; nothing here writes text."""
from svglib import circle, ellipse, light, poly, rrect, sprite
import panels

WOOD = panels.WOOD
WOOD_D = panels.WOOD_D
PAPER = panels.PAPER
PAPER_D = panels.PAPER_D
# The inner face: the plain wood's dark inlay at 1x, warming to amber and orange as the game runs faster.
FACES = {1: "#7a4a28", 2: "#b8641e", 3: "#d9531e"}


def arrow(c, x, y, w, h):
    """One paper arrow pointing right, its left edge at x, centred on y."""
    c.shape(poly([(x, y - h / 2), (x + w, y), (x, y + h / 2)]), PAPER, sh=PAPER_D, off=0.2, ow=2.5)


def speed_button(n):
    c = sprite(120, 120)
    c.shape(circle(60, 64, 52), WOOD_D, sh=None)
    c.shape(circle(60, 60, 52), WOOD, sh=WOOD_D, off=0.08)
    c.shape(circle(60, 60, 40), FACES[n], sh=None, ow=3)
    c.flat(ellipse(60, 26, 30, 8), light(WOOD, 0.3), opacity=0.7)
    # n arrows side by side, overlapping a little as in a fast-forward sign, centred on the face
    w, h, step = 22, 30, 15
    left = 60 - (w + step * (n - 1)) / 2
    for i in range(n):
        arrow(c, left + i * step, 52, w, h)
    # the plate the speed is written on
    c.shape(rrect(38, 72, 44, 20, 8), PAPER, sh=PAPER_D, off=0.15, ow=2.5)
    return c


def write_all(wr):
    for n in (1, 2, 3):
        wr.sprite("art/Sprites/Panel/Speed_%d.svg" % n, speed_button(n))
