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


def main():
    root = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
    wr = Writer(root)
    weapon_regions = heroes.write_all(wr)
    zombies.write_all(wr, weapon_regions)
    print("wrote %d files" % len(wr.written))


if __name__ == "__main__":
    main()
