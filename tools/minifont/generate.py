#!/usr/bin/env python3
"""Builds the engine's built-in "mini" font from glyphs.txt.

Writes src/engine/text/MiniBitmapFontData.inc: the 128 x 64 glyph page as a zlib stream in
big-endian 32-bit words (pixels of four bytes alpha, red, green, blue, rows from the top) and the
font descriptor. Run it after changing glyphs.txt and commit both files:

    python3 tools/minifont/generate.py
"""
import os
import re
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "src", "engine", "text", "MiniBitmapFontData.inc")

WIDTH, HEIGHT = 128, 64
CODES = list(range(32, 127)) + list(range(161, 256)) + [8364]

# Glyphs whose place on the page and metrics are fixed: (x, y, width, height, xoffset, yoffset, xadvance).
FIXED = {
    32: (6, 56, 0, 0, 0, 127, 3),
    48: (115, 33, 5, 5, 0, 2, 6),
    65: (72, 27, 5, 5, 0, 2, 6),
    105: (33, 45, 1, 5, 0, 2, 2),
    46: (97, 51, 1, 1, 0, 6, 2),
    8364: (65, 27, 6, 5, 0, 2, 7),
    195: (1, 1, 5, 9, 0, -2, 6),
}


class Glyph:
    def __init__(self, yoffset, rows, advance=None):
        self.yoffset = yoffset
        self.rows = rows
        self.width = max((len(r) for r in rows), default=0)
        self.height = len(rows)
        self.advance = advance if advance is not None else self.width + 1

    def ink(self):
        return {(x, y) for y, r in enumerate(self.rows) for x, c in enumerate(r) if c == "#"}


def parse(path):
    glyphs, marks, composites = {}, {}, []
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        i += 1
        if not line or line.startswith("#"):
            continue
        m = re.fullmatch(r"U\+([0-9A-F]{4})\s*=\s*U\+([0-9A-F]{4})((?:\s*\+\s*\w+)+)", line)
        if m:
            composites.append((int(m.group(1), 16), int(m.group(2), 16), re.findall(r"\w+", m.group(3))))
            continue
        m = re.fullmatch(r"(?:U\+([0-9A-F]{4})|mark\s+(\w+))\s+(-?\d+)(?:\s+(\d+))?", line)
        if not m:
            sys.exit(f"glyphs.txt:{i}: cannot read '{line}'")
        rows = []
        while i < len(lines) and lines[i].strip():
            row = lines[i].strip()
            if set(row) - {"#", "."}:
                sys.exit(f"glyphs.txt:{i + 1}: a row holds only '#' and '.'")
            rows.append(row)
            i += 1
        advance = int(m.group(4)) if m.group(4) else None
        g = Glyph(int(m.group(3)), rows, advance)
        if m.group(1):
            glyphs[int(m.group(1), 16)] = g
        else:
            marks[m.group(2)] = g
    for code, base, names in composites:
        layers = [glyphs[base]] + [marks[n] for n in names]
        width = max(p.width for p in layers)
        top = min(p.yoffset for p in layers)
        bottom = max(p.yoffset + p.height for p in layers)
        grid = [["."] * width for _ in range(bottom - top)]
        for p in layers:
            dx = (width - p.width) // 2
            for x, y in p.ink():
                grid[p.yoffset - top + y][dx + x] = "#"
        glyphs[code] = Glyph(top, ["".join(r) for r in grid], width + 1)
    return glyphs


def pack(glyphs):
    """Places every glyph on the page: the fixed ones first, then the tallest first, each at the
    first free spot scanning rows from the top, one blank pixel around each."""
    used = []
    places = {}

    def free(x, y, w, h):
        if x < 1 or y < 1 or x + w > WIDTH or y + h > HEIGHT - 7:
            return False
        for ux, uy, uw, uh in used:
            if x < ux + uw + 1 and ux < x + w + 1 and y < uy + uh + 1 and uy < y + h + 1:
                return False
        return True

    for code, (x, y, w, h, *_rest) in FIXED.items():
        places[code] = (x, y)
        if w and h:
            used.append((x, y, w, h))
    rest = sorted((c for c in CODES if c not in FIXED), key=lambda c: (-glyphs[c].height, -glyphs[c].width, c))
    for code in rest:
        g = glyphs[code]
        spot = next(((x, y) for y in range(1, HEIGHT) for x in range(1, WIDTH) if free(x, y, g.width, g.height)), None)
        if spot is None:
            sys.exit(f"no room on the page for U+{code:04X}")
        places[code] = spot
        used.append((spot[0], spot[1], g.width, g.height))
    return places


def main():
    glyphs = parse(os.path.join(HERE, "glyphs.txt"))
    missing = [c for c in CODES if c not in glyphs]
    if missing:
        sys.exit("no glyph for " + ", ".join(f"U+{c:04X}" for c in missing))
    places = pack(glyphs)

    rows = []
    for code in CODES:
        g = glyphs[code]
        x, y = places[code]
        row = (code, x, y, g.width, g.height, 0, g.yoffset, g.advance)
        if code in FIXED and row[1:] != FIXED[code]:
            sys.exit(f"U+{code:04X} is {row[1:]}, it must be {FIXED[code]}")
        rows.append(row)

    pixels = bytearray(WIDTH * HEIGHT * 4)
    for code in CODES:
        x0, y0 = places[code]
        for x, y in glyphs[code].ink():
            i = ((y0 + y) * WIDTH + x0 + x) * 4
            pixels[i:i + 4] = b"\xff\xff\xff\xff"
    stream = zlib.compress(bytes(pixels), 9)
    stream += b"\0" * (-len(stream) % 4)
    words = [int.from_bytes(stream[i:i + 4], "big") for i in range(0, len(stream), 4)]

    xml = ['<?xml version="1.0" encoding="UTF-8"?>', "<font>",
           '  <info face="mini" size="8" bold="0" italic="0" smooth="0"/>',
           f'  <common lineHeight="8" base="7" scaleW="{WIDTH}" scaleH="{HEIGHT}" pages="1" packed="0"/>',
           f'  <chars count="{len(rows)}">']
    for code, x, y, w, h, xo, yo, adv in rows:
        xml.append(f'    <char id="{code}" x="{x}" y="{y}" width="{w}" height="{h}" '
                   f'xoffset="{xo}" yoffset="{yo}" xadvance="{adv}"/>')
    xml += ["  </chars>", "</font>"]

    out = ["// Generated by tools/minifont/generate.py from tools/minifont/glyphs.txt; do not edit.",
           f"// {len(rows)} glyphs on a {WIDTH} x {HEIGHT} page; the page is a zlib stream of "
           f"{len(stream)} bytes.", "",
           "const uint32_t MiniBitmapFont::BITMAP_DATA[] = {"]
    for i in range(0, len(words), 6):
        out.append("    " + " ".join(f"0x{w:08x}," for w in words[i:i + 6]))
    out += ["};", "", f"const size_t MiniBitmapFont::BITMAP_DATA_LENGTH = {len(words)};", "",
            "const char* const MiniBitmapFont::XML_DATA = R\"xml(" + "\n".join(xml) + ")xml\";", ""]
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print(f"{OUT}: {len(rows)} glyphs, {len(words)} words")


if __name__ == "__main__":
    main()
