#!/usr/bin/env python3
"""Writes all of the game's drawn art: SVG sprites and skeleton parts under assets/art/,
skeleton JSON under assets/skeletons/. Rerun after editing any picture; see README.md."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svglib import Writer  # noqa: E402
import heroes  # noqa: E402
import zombies  # noqa: E402
import sprites  # noqa: E402
import panels  # noqa: E402
import hostbridge  # noqa: E402
import rewards  # noqa: E402
import skills  # noqa: E402
import icon  # noqa: E402
import speed  # noqa: E402
import feel  # noqa: E402


def main():
    # --out DIR writes a fresh copy elsewhere (the tests compare it with the committed files)
    root = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        root = os.path.abspath(sys.argv[2])
    wr = Writer(root)
    weapon_regions = heroes.write_all(wr)
    zombies.write_all(wr, weapon_regions)
    sprites.write_all(wr)
    panels.write_all(wr)
    hostbridge.write_all(wr)
    rewards.write_all(wr)
    skills.write_all(wr)
    icon.write_all(wr)
    speed.write_all(wr)
    feel.write_all(wr)
    # drop pictures this generator no longer draws, so the tree matches the code
    written = set(os.path.normpath(os.path.join(root, p)) for p in wr.written)
    removed = 0
    for top in ("art/Sprites", "art/skeletons"):
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                p = os.path.normpath(os.path.join(d, f))
                if f.endswith(".svg") and p not in written:
                    os.remove(p)
                    removed += 1
    print("wrote %d files, removed %d stale ones" % (len(wr.written), removed))


if __name__ == "__main__":
    main()
