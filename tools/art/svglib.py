"""Small drawing library for the game's art: outlined flat shapes with one shade.

Two kinds of canvas:
- sprite canvases in pixels, y pointing down, fixed size;
- part canvases in world units, y pointing up, sized to what is drawn (skeleton parts).
Every shape is drawn as a flat fill, one shade on the side away from the light
(top-left), and a dark rounded outline.
"""
import math
import os

INK = "#2b2030"          # outline colour
OUTLINE_PX = 3.0         # outline width at the raster size
PART_PX = 128.0          # pixels per world unit of skeleton part images


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def shade(c, t=0.3):
    """The one shade of a colour: towards a dusky purple, not grey."""
    return mix(c, "#3a2050", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


# ---------------------------------------------------------------- shapes
def _n(v):
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _pt(p):
    return _n(p[0]) + " " + _n(p[1])


class Shape:
    """A path with its bounding box (x0, y0, x1, y1)."""

    def __init__(self, d, bbox):
        self.d = d
        self.bbox = bbox

    def __add__(self, other):
        return Shape(self.d + " " + other.d, union(self.bbox, other.bbox))


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _bbox(pts, grow=0.0):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow)


def circle(cx, cy, r):
    d = "M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z" % (
        _pt((cx - r, cy)), _n(r), _n(r), _pt((cx + r, cy)), _n(r), _n(r), _pt((cx - r, cy)))
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, rot=0.0):
    pts = [(cx + rx * math.cos(a) * math.cos(math.radians(rot)) - ry * math.sin(a) * math.sin(math.radians(rot)),
            cy + rx * math.cos(a) * math.sin(math.radians(rot)) + ry * math.sin(a) * math.cos(math.radians(rot)))
           for a in [i * math.pi / 12 for i in range(24)]]
    return smooth(pts)


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    d = ("M%s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s Z" % (
        _pt((x + r, y)), _n(x + w - r), _n(r), _n(r), _pt((x + w, y + r)), _n(y + h - r),
        _n(r), _n(r), _pt((x + w - r, y + h)), _n(x + r), _n(r), _n(r), _pt((x, y + h - r)),
        _n(y + r), _n(r), _n(r), _pt((x + r, y))))
    return Shape(d, (x, y, x + w, y + h))


def poly(pts, closed=True):
    d = "M" + " L".join(_pt(p) for p in pts) + (" Z" if closed else "")
    return Shape(d, _bbox(pts))


def smooth(pts, closed=True, k=1.0):
    """A smooth curve through the points (Catmull-Rom as cubic Beziers)."""
    n = len(pts)
    if n < 3:
        return poly(pts, closed)
    d = "M" + _pt(pts[0])
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        d += " C%s %s %s" % (_pt(c1), _pt(c2), _pt(p2))
    if closed:
        d += " Z"
    return Shape(d, _bbox(pts))


def rounded_poly(pts, r):
    """A polygon whose corners are rounded by radius r."""
    n = len(pts)
    d = ""
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v0 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0, l2 = math.hypot(*v0), math.hypot(*v2)
        rr = min(r, l0 / 2.01, l2 / 2.01)
        a = (p1[0] + v0[0] / l0 * rr, p1[1] + v0[1] / l0 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d += ("M" if i == 0 else " L") + _pt(a) + " Q" + _pt(p1) + " " + _pt(b)
    return Shape(d + " Z", _bbox(pts))


def capsule(p1, p2, r1, r2=None):
    """A limb: two round ends joined by straight sides."""
    r2 = r1 if r2 is None else r2
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    L = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / L, dx / L
    a = (p1[0] + nx * r1, p1[1] + ny * r1)
    b = (p2[0] + nx * r2, p2[1] + ny * r2)
    c = (p2[0] - nx * r2, p2[1] - ny * r2)
    e = (p1[0] - nx * r1, p1[1] - ny * r1)
    d = "M%s L%s A%s %s 0 0 0 %s L%s A%s %s 0 0 0 %s Z" % (
        _pt(a), _pt(b), _n(r2), _n(r2), _pt(c), _pt(e), _n(r1), _n(r1), _pt(a))
    # the arc sweep direction does not depend on the y axis orientation here,
    # because both arcs bulge away from the segment; use the large-arc-free half circle
    return Shape(d, union(circle(p1[0], p1[1], r1).bbox, circle(p2[0], p2[1], r2).bbox))


def star(cx, cy, ro, ri, n, rot=90.0, rounded=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_poly(pts, rounded) if rounded else poly(pts)


def crescent(cx, cy, r, a0, a1, width, steps=24, taper=1.0):
    """A tapering arc band along radius r from angle a0 to a1 (degrees)."""
    outer, inner = [], []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        w = width * (math.sin(math.pi * t) ** taper)
        outer.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        inner.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    return poly(outer + inner[::-1][1:-1])


def ring(cx, cy, ro, ri):
    return circle(cx, cy, ro) + circle(cx, cy, ri)


def rot_pts(pts, ang, about=(0, 0)):
    c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    return [(about[0] + (x - about[0]) * c - (y - about[1]) * s,
             about[1] + (x - about[0]) * s + (y - about[1]) * c) for x, y in pts]


# ---------------------------------------------------------------- canvases
class Canvas:
    """Collects SVG elements. unit_px: pixels per coordinate unit; y_up: y grows upwards."""

    def __init__(self, w=None, h=None, unit_px=1.0, y_up=False, _root=None):
        self.w, self.h = w, h
        self.unit_px = unit_px
        self.y_up = y_up
        self.items = []
        self.bbox = None
        self.root = _root or self
        if _root is None:
            self._next_id = 0

    def px(self, v):
        """v pixels in this canvas's units."""
        return v / self.unit_px

    def new_id(self):
        self.root._next_id += 1
        return "c%d" % self.root._next_id

    def raw(self, text, bbox=None):
        self.items.append(text)
        self.bbox = union(self.bbox, bbox)

    def _grow(self, bbox, g):
        return (bbox[0] - g, bbox[1] - g, bbox[2] + g, bbox[3] + g) if bbox else None

    def shape(self, s, fill, sh=True, ow=OUTLINE_PX, ink=INK, off=0.12, opacity=None, evenodd=False):
        """Flat fill, one shade (sh: True for the automatic shade, a colour, or None), outline."""
        op = ' opacity="%s"' % _n(opacity) if opacity is not None else ""
        rule = ' fill-rule="evenodd"' if evenodd else ""
        parts = []
        if sh:
            shc = shade(fill) if sh is True else sh
            x0, y0, x1, y1 = s.bbox
            k = off * min(x1 - x0, y1 - y0)
            k = max(k, self.px(2.0))
            dx, dy = -k, (k if self.y_up else -k)
            cid = self.new_id()
            parts.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, s.d, rule))
            parts.append('<path d="%s" fill="%s"%s/>' % (s.d, shc, rule))
            parts.append('<g clip-path="url(#%s)"><path d="%s" fill="%s"%s transform="translate(%s %s)"/></g>'
                         % (cid, s.d, fill, rule, _n(dx), _n(dy)))
        else:
            parts.append('<path d="%s" fill="%s"%s/>' % (s.d, fill, rule))
        if ow:
            parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                         'stroke-linecap="round"/>' % (s.d, ink, _n(self.px(ow))))
        self.raw("<g%s>%s</g>" % (op, "".join(parts)), self._grow(s.bbox, self.px(ow / 2 + 0.5)))

    def union(self, shapes, fill, sh=True, ow=OUTLINE_PX, ink=INK, off=0.12):
        """Several shapes filled as one, with one outline around all of them (clouds, bushes)."""
        bb = None
        for s in shapes:
            bb = union(bb, s.bbox)
        paths = lambda attrs: "".join('<path d="%s" %s/>' % (s.d, attrs) for s in shapes)
        parts = []
        if ow:
            parts.append(paths('fill="none" stroke="%s" stroke-width="%s"' % (ink, _n(self.px(ow * 2)))))
        if sh:
            shc = shade(fill) if sh is True else sh
            k = max(off * min(bb[2] - bb[0], bb[3] - bb[1]), self.px(2.0))
            cid = self.new_id()
            parts.append('<clipPath id="%s">%s</clipPath>' % (cid, paths("")))
            parts.append(paths('fill="%s"' % shc))
            parts.append('<g clip-path="url(#%s)"><g transform="translate(%s %s)">%s</g></g>'
                         % (cid, _n(-k), _n(k if self.y_up else -k), paths('fill="%s"' % fill)))
        else:
            parts.append(paths('fill="%s"' % fill))
        self.raw("<g>%s</g>" % "".join(parts), self._grow(bb, self.px(ow + 0.5)))

    def flat(self, s, fill, opacity=None, evenodd=False):
        """A fill without outline or shade (highlights, details, glows)."""
        op = ' opacity="%s"' % _n(opacity) if opacity is not None else ""
        rule = ' fill-rule="evenodd"' if evenodd else ""
        self.raw('<path d="%s" fill="%s"%s%s/>' % (s.d, fill, op, rule), s.bbox)

    def line(self, pts, color=INK, w=OUTLINE_PX, smooth_it=False, opacity=None, cap="round"):
        """A stroked open line; w in pixels."""
        s = smooth(pts, closed=False) if (smooth_it and len(pts) > 2) else poly(pts, closed=False)
        op = ' opacity="%s"' % _n(opacity) if opacity is not None else ""
        self.raw('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                 'stroke-linejoin="round"%s/>' % (s.d, color, _n(self.px(w)), cap, op),
                 self._grow(s.bbox, self.px(w / 2 + 0.5)))

    def dot(self, x, y, r, color=INK, opacity=None):
        self.flat(circle(x, y, r), color, opacity)

    def group(self, tx=0.0, ty=0.0, scale=1.0, rot=0.0, flip_y=False, flip_x=False, opacity=None, clip=None):
        """A sub-canvas placed at (tx, ty), scaled; flip_y draws a y-up drawing into a y-down canvas.
        clip: a shape in this canvas's coordinates that the group is cut to."""
        g = Canvas(unit_px=self.unit_px * scale, y_up=(self.y_up != flip_y), _root=self.root)
        g._place = (tx, ty, scale, rot, flip_x, flip_y, opacity)
        g._clip = clip
        self.items.append(g)
        return g

    def full_bbox(self):
        """Bounding box of everything drawn, groups included, in this canvas's units."""
        bb = self.bbox
        for it in self.items:
            if isinstance(it, Canvas):
                cb = it.full_bbox()
                if cb is None:
                    continue
                tx, ty, sc, rot, fx, fy, _ = it._place
                sx, sy = (-sc if fx else sc), (-sc if fy else sc)
                cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
                pts = []
                for x in (cb[0], cb[2]):
                    for y in (cb[1], cb[3]):
                        x1, y1 = x * sx, y * sy
                        pts.append((tx + x1 * cr - y1 * sr, ty + x1 * sr + y1 * cr))
                bb = union(bb, _bbox(pts))
        return bb

    def _render_items(self):
        out = []
        for it in self.items:
            if isinstance(it, Canvas):
                tx, ty, sc, rot, fx, fy, op = it._place
                tr = "translate(%s %s)" % (_n(tx), _n(ty))
                if rot:
                    tr += " rotate(%s)" % _n(rot)
                tr += " scale(%s %s)" % (_n(-sc if fx else sc), _n(-sc if fy else sc))
                o = ' opacity="%s"' % _n(op) if op is not None else ""
                inner = '<g transform="%s"%s>%s</g>' % (tr, o, "".join(it._render_items()))
                if getattr(it, "_clip", None) is not None:
                    cid = self.new_id()
                    inner = '<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">%s</g>' % (
                        cid, it._clip.d, cid, inner)
                out.append(inner)
            else:
                out.append(it)
        return out

    def svg(self):
        body = "".join(self._render_items())
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
                % (self.w, self.h, self.w, self.h, body))


def sprite(w, h):
    return Canvas(w, h)


def part():
    """A skeleton part drawn in world units, y up, around its bone's origin."""
    return Canvas(unit_px=PART_PX, y_up=True)


class Writer:
    """Writes files under the asset root and remembers them."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.written.append(rel)

    def sprite(self, rel, c):
        self.write(rel, c.svg())

    def part(self, rel, c, pad_px=2):
        """Writes a part canvas as an SVG sized to its drawing; returns the region (x, y, w, h) in units."""
        x0, y0, x1, y1 = c.full_bbox()
        u = PART_PX
        wpx = int(math.ceil((x1 - x0) * u + 2 * pad_px))
        hpx = int(math.ceil((y1 - y0) * u + 2 * pad_px))
        left = x0 - pad_px / u
        top = y1 + pad_px / u
        body = "".join(c._render_items())
        text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<g transform="translate(%s %s) scale(%s %s)">%s</g></svg>\n'
                % (wpx, hpx, wpx, hpx, _n(-left * u), _n(top * u), _n(u), _n(-u), body))
        self.write(rel, text)
        w, h = wpx / u, hpx / u
        return (round(left + w / 2, 4), round(top - h / 2, 4), round(w, 4), round(h, 4))
