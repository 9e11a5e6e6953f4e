#!/usr/bin/env python3
"""Pose preview: draws a skeleton's setup pose or an animation at given times to SVG/PNG.

  tools/art/preview_pose.py HeroCard_天海 --skin 太刀 --anim 太刀/Animation_Attack_太刀 --times 0,0.3 -o out.png
  tools/art/preview_pose.py 铁桶僵尸 --sheet -o sheet.png     (every animation at 5 times, one row each)

Part images are rasterised with rsvg-convert and embedded, so the preview shows what the game loads.
Bone maths follow assets/skeletons/README.md.
"""
import argparse
import base64
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PPU = 110.0  # preview pixels per world unit


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def local(x, y, rot, sx, sy):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0].get(f, 0.0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("curve") == "stepped":
                return [a.get(f, 0.0) for f in fields]
            u = (t - a["time"]) / (b["time"] - a["time"])
            return [a.get(f, 0.0) + (b.get(f, 0.0) - a.get(f, 0.0)) * u for f in fields]
    return [keys[-1].get(f, 0.0) for f in fields]


def slot_attachment(keys, t, setup):
    cur = setup
    for k in keys:
        if k["time"] <= t:
            cur = k["name"]
    return cur


_png_cache = {}


def png_data(image, tmp):
    if image in _png_cache:
        return _png_cache[image]
    svg = os.path.join(ASSETS, image[:-4] + ".svg")
    out = os.path.join(tmp, "%d.png" % len(_png_cache))
    subprocess.run(["rsvg-convert", "-o", out, svg], check=True)
    with open(out, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    _png_cache[image] = data
    return data


HIDE = set()


def pose_svg(sk, skin, anim_name, t, tmp, ox, oy):
    """SVG elements of one pose, with the skeleton root at pixel (ox, oy)."""
    anim = sk["animations"].get(anim_name) if anim_name else None
    if anim_name and anim is None:
        sys.exit("no animation %r" % anim_name)
    world = {}
    for b in sk["bones"]:
        x, y, r = b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0)
        sx, sy = b.get("scaleX", 1.0), b.get("scaleY", 1.0)
        if anim and b["name"] in anim.get("bones", {}):
            tl = anim["bones"][b["name"]]
            v = sample(tl.get("rotate"), t, ["angle"])
            if v:
                r += v[0]
            v = sample(tl.get("translate"), t, ["x", "y"])
            if v:
                x += v[0]
                y += v[1]
            v = sample(tl.get("scale"), t, ["x", "y"])
            if v:
                sx *= v[0]
                sy *= v[1]
        m = local(x, y, r, sx, sy)
        world[b["name"]] = mat_mul(world[b["parent"]], m) if b.get("parent") else m
    view = (PPU, 0, 0, -PPU, ox, oy)
    out = []
    skins = sk["skins"]
    for s in sk["slots"]:
        att = s.get("attachment")
        if s["name"] in HIDE:
            att = None
        if anim and s["name"] in anim.get("slots", {}):
            att = slot_attachment(anim["slots"][s["name"]].get("attachment", []), t, att)
        if not att:
            continue
        reg = skins.get(skin, {}).get(s["name"], {}).get(att) or skins["default"].get(s["name"], {}).get(att)
        if not reg:
            continue
        m = mat_mul(view, world[s["bone"]])
        m = mat_mul(m, local(reg.get("x", 0), reg.get("y", 0), reg.get("rotation", 0), 1, 1))
        m = mat_mul(m, (1, 0, 0, -1, 0, 0))
        w, h = reg["width"], reg["height"]
        out.append('<image transform="matrix(%s)" x="%f" y="%f" width="%f" height="%f" '
                   'preserveAspectRatio="none" href="data:image/png;base64,%s"/>'
                   % (" ".join("%.5f" % v for v in m), -w / 2, -h / 2, w, h, png_data(reg["image"], tmp)))
    return "".join(out)


def main():
    global PPU
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("skeleton", help="file name under assets/skeletons, without .json")
    ap.add_argument("--skin", default=None, help="skin (default: the animation folder's skin if any)")
    ap.add_argument("--filter", default="", help="sheet: only animations whose name contains this")
    ap.add_argument("--anim", default=None, help="animation name (default: setup pose)")
    ap.add_argument("--times", default="0", help="comma-separated times")
    ap.add_argument("--sheet", action="store_true", help="every animation at 5 times")
    ap.add_argument("--hide", default="", help="comma-separated slots to leave empty (blades of an unarmed zombie)")
    ap.add_argument("--ppu", type=float, default=110.0, help="pixels per world unit")
    ap.add_argument("-o", "--out", required=True, help=".svg or .png")
    a = ap.parse_args()
    PPU = a.ppu
    HIDE.update(x for x in a.hide.split(",") if x)
    with open(os.path.join(ASSETS, "skeletons", a.skeleton + ".json"), encoding="utf-8") as f:
        sk = json.load(f)
    cw, ch = 1.9 * PPU, 1.7 * PPU
    if sk["name"].startswith("巨人"):
        cw, ch = 3.4 * PPU, 2.9 * PPU
    elif not sk["name"].startswith("HeroCard"):
        cw, ch = 2.8 * PPU, 1.9 * PPU
    rows = []
    if a.sheet:
        rows.append((None, [0.0]))
        for n, an in sk["animations"].items():
            if a.filter not in n:
                continue
            d = an.get("duration", 1.0)
            rows.append((n, [d * i / 4 for i in range(5)]))
    else:
        rows.append((a.anim, [float(x) for x in a.times.split(",")]))
    cols = max(len(r[1]) for r in rows)
    W, H = int(cw * cols), int(ch * len(rows))
    body = ['<rect width="%d" height="%d" fill="#cfe8b0"/>' % (W, H)]
    with tempfile.TemporaryDirectory() as tmp:
        for ri, (name, times) in enumerate(rows):
            for ci, t in enumerate(times):
                ox, oy = cw * ci + cw / 2, ch * (ri + 1) - 0.8 * PPU
                body.append('<line x1="%f" y1="%f" x2="%f" y2="%f" stroke="#7a9a5a" stroke-width="1"/>'
                            % (cw * ci, oy + 0.55 * PPU, cw * (ci + 1), oy + 0.55 * PPU))
                body.append('<circle cx="%f" cy="%f" r="2" fill="red"/>' % (ox, oy))
                skin = a.skin
                if skin is None:
                    folder = (name or "").split("/")[0]
                    skin = folder if folder in sk["skins"] else "default"
                body.append(pose_svg(sk, skin, name, t, tmp, ox, oy))
                body.append('<text x="%f" y="%f" font-size="11" font-family="sans-serif">%s t=%.2f</text>'
                            % (cw * ci + 4, ch * ri + 13, name or "setup", t))
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (W, H, "".join(body)))
        if a.out.endswith(".svg"):
            with open(a.out, "w", encoding="utf-8") as f:
                f.write(svg)
        else:
            src = os.path.join(tmp, "preview.svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(svg)
            subprocess.run(["rsvg-convert", "-o", a.out, src], check=True)


if __name__ == "__main__":
    main()
