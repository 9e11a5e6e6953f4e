"""The game's icon: 天海 with her 太刀 on a sunny lawn, in a rounded tile.

Drawn on a 128-pixel canvas so the 3 px outlines keep their weight from 48 px (launcher lists)
to 512 px (software centres); the build rasterises it at every hicolor size, and the window
uses the asset picture art/Icon/lawnheroes.png."""
from svglib import INK, circle, ellipse, rrect, smooth, sprite
import heroes
import sprites
import weapons

SIZE = 128
TILE = (5, 5, 118, 118, 26)   # x, y, w, h, corner radius


def icon():
    c = sprite(SIZE, SIZE)
    x, y, w, h, r = TILE
    tile = rrect(x, y, w, h, r)
    # a drop shadow under the tile, so it sits on light and dark panels alike
    c.flat(rrect(x + 1, y + 4, w, h, r), "#1d3a1a", opacity=0.35)
    c.shape(tile, "#8fd6f7", sh=None, ow=0)
    inside = c.group(clip=tile)
    inside.flat(ellipse(64, 72, 90, 24), "#b4e6fb")
    sprites.sun_disk(inside, 96, 32, 16)
    # the lawn: a hill, then checked rows in front
    inside.shape(smooth([(-10, 84), (30, 70), (70, 80), (110, 68), (140, 78), (140, 140), (-10, 140)], k=0.8),
                 "#9fd880", sh=None)
    for row in range(3):
        for col in range(6):
            tx, ty = col * 30 - 12 + (row % 2) * 15, 92 + row * 14
            inside.flat(rrect(tx, ty, 15, 14, 0), "#8bd052" if (col + row) % 2 else "#77c043")
    inside.shape(rrect(-4, 88, 136, 6, 2), "#5da436", sh=None, ow=2)
    # the hero from the waist up, her blade raised across the sun
    h = heroes.HEROES["天海"]
    body = inside.group(46, 118, 124.0, flip_y=True)
    heroes.draw_hair_back(body.group(0, 0.27), h)
    heroes.draw_torso(body, h)
    head = body.group(0, 0.27)
    heroes.draw_head(head, h)
    blade = inside.group(70, 104, 96.0, rot=-32, flip_y=True)
    weapons.katana(blade)
    inside.shape(circle(70, 104, 5.5), heroes.SKIN, sh=heroes.SKIN_SH, ow=2.5)
    # the tile's rim over everything
    c.shape(tile, "none", sh=None, ow=4, ink=INK)
    c.flat(rrect(x + 10, y + 5, w - 20, 6, 3), "#ffffff", opacity=0.35)
    return c


def write_all(wr):
    wr.sprite("art/Icon/lawnheroes.svg", icon())
