#!/usr/bin/env python3
"""Draws the program icons of the three editions and writes them as .ico files.

    make_icons.py OUTDIR [EDITION ...] [--preview]

Each icon is a ledger page with a band and a capital letter in the edition's colour, in four
sizes (256 px as PNG, 48/32/16 px as 32-bit DIBs with alpha, so that the small ones also load
where PNG icons are not understood). Shapes are signed distance functions evaluated at pixel
centres, which gives anti-aliased curves while edges placed on whole pixels stay sharp; the
layout is rounded to whole pixels per size so that the 16 px icon is not blurred.

Only the standard library is used, so the build needs nothing but python3. Nothing random or
time-dependent goes in: the same script draws the same pictures.
"""

import math
import os
import struct
import sys
import zlib

SIZES = (256, 48, 32, 16)

# letter, band colour, letter colour (the letter is darker so that it reads on white)
EDITIONS = {
    "Tri": ("T", (0x1F, 0x6F, 0xD1), (0x17, 0x55, 0xA8)),
    "Bas": ("B", (0x2E, 0x9A, 0x48), (0x1F, 0x78, 0x37)),
    "Hol": ("H", (0xEE, 0x7A, 0x12), (0xC2, 0x5A, 0x00)),
}

PAPER_TOP = (0xFF, 0xFF, 0xFF)
PAPER_BOTTOM = (0xEE, 0xF1, 0xF5)
BORDER = (0x7C, 0x86, 0x92)
RULE = (0xD3, 0xDA, 0xE3)


# --- signed distance functions (negative inside), in pixels -----------------------------------

def sd_box(px, py, x0, y0, x1, y1):
    dx = max(x0 - px, px - x1)
    dy = max(y0 - py, py - y1)
    outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
    return outside + min(max(dx, dy), 0.0)


def sd_round_box(px, py, x0, y0, x1, y1, r):
    return sd_box(px, py, x0 + r, y0 + r, x1 - r, y1 - r) - r


def sd_right_round_box(px, py, x0, y0, x1, y1, r):
    """A box whose two right-hand corners are rounded with radius r."""
    if px <= x1 - r:
        return sd_box(px, py, x0, y0, x1, y1)
    return sd_round_box(px, py, x0 - r, y0, x1, y1, r)


def coverage(d):
    return min(1.0, max(0.0, 0.5 - d))


# --- layout -------------------------------------------------------------------------------------

def even(v):
    return 2 * int(round(v / 2.0))


class Layout:
    """Whole-pixel positions for one icon size."""

    def __init__(self, s):
        self.page = (round(0.125 * s), round(0.0625 * s), s - round(0.125 * s), s - round(0.0625 * s))
        self.radius = max(1.5, 0.09 * s)
        self.border = max(1.0, round(s / 96.0))
        self.band_bottom = self.page[1] + round(0.2 * s)
        self.stroke = max(2, even(0.11 * s))
        width = max(8, even(0.44 * s))
        height = max(8, even(0.5 * s))
        self.letter = ((s - width) // 2, self.page[3] - round(0.09 * s) - height,
                       (s + width) // 2, self.page[3] - round(0.09 * s))
        self.shadow = s >= 48
        self.rules = s >= 32


def letter_sd(ch, lay, px, py):
    x0, y0, x1, y1 = lay.letter
    w = lay.stroke
    cx = (x0 + x1) / 2.0
    if ch == "T":
        return min(sd_box(px, py, x0, y0, x1, y0 + w),
                   sd_box(px, py, cx - w / 2.0, y0, cx + w / 2.0, y1))
    if ch == "H":
        mid = (y0 + y1) / 2.0
        return min(sd_box(px, py, x0, y0, x0 + w, y1),
                   sd_box(px, py, x1 - w, y0, x1, y1),
                   sd_box(px, py, x0, mid - w / 2.0, x1, mid + w / 2.0))
    if ch == "B":
        mid = (y0 + y1) / 2.0
        d = sd_box(px, py, x0, y0, x0 + w, y1)
        # Two bowls, each the outline of a box rounded on the right; the upper one is narrower,
        # as in the usual letter. Rounded boxes rather than half circles keep a hole open in
        # the bowls of the 16 px letter.
        for top, bottom, right in ((y0, mid + w / 2.0, x1 - w / 2.0), (mid - w / 2.0, y1, x1)):
            r = 0.9 * (bottom - top) / 2.0
            outer = sd_right_round_box(px, py, x0, top, right, bottom, r)
            inner = sd_right_round_box(px, py, x0 + w, top + w, right - w, bottom - w, max(0.0, r - w))
            d = min(d, max(outer, -inner))
        return d
    raise ValueError(ch)


# --- drawing ------------------------------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def over(dst, colour, alpha):
    """Composites a straight colour with coverage alpha over a premultiplied pixel."""
    if alpha <= 0.0:
        return dst
    r, g, b, a = dst
    k = 1.0 - alpha
    return (colour[0] / 255.0 * alpha + r * k, colour[1] / 255.0 * alpha + g * k,
            colour[2] / 255.0 * alpha + b * k, alpha + a * k)


def render(edition, s):
    """Returns s*s straight RGBA pixels as bytes, top row first."""
    ch, band, ink = EDITIONS[edition]
    lay = Layout(s)
    px0, py0, px1, py1 = lay.page
    rad = lay.radius
    soft = s / 40.0
    drop = s / 64.0
    out = bytearray()
    for y in range(s):
        for x in range(s):
            px, py = x + 0.5, y + 0.5
            pix = (0.0, 0.0, 0.0, 0.0)
            d_page = sd_round_box(px, py, px0, py0, px1, py1, rad)
            if lay.shadow:
                d = sd_round_box(px, py - drop, px0, py0, px1, py1, rad)
                pix = over(pix, (0, 0, 0), 0.28 * min(1.0, max(0.0, 0.5 - d / soft)))
            inside = coverage(d_page)
            if inside > 0.0:
                t = (py - py0) / float(py1 - py0)
                pix = over(pix, mix(PAPER_TOP, PAPER_BOTTOM, t), inside)
                if lay.rules and py > lay.band_bottom:
                    step = max(3.0, round(s / 10.0))
                    offset = (py - lay.band_bottom) % step
                    thick = max(1.0, round(s / 128.0))
                    in_x = coverage(sd_box(px, py, px0 + 2 * lay.border, 0, px1 - 2 * lay.border, s))
                    if offset < thick and py < py1 - step / 2.0:
                        pix = over(pix, RULE, in_x * inside)
                d_band = max(d_page, py - lay.band_bottom)
                top_light = mix(band, (255, 255, 255), 0.18)
                tb = min(1.0, max(0.0, (py - py0) / max(1.0, lay.band_bottom - py0)))
                pix = over(pix, mix(top_light, band, tb), coverage(d_band))
                pix = over(pix, ink, coverage(letter_sd(ch, lay, px, py)))
            # the outline, drawn last so that the band does not cover it
            pix = over(pix, BORDER, coverage(abs(d_page + lay.border / 2.0) - lay.border / 2.0))
            r, g, b, a = pix
            if a > 0.0:
                out += bytes((int(round(r / a * 255)), int(round(g / a * 255)),
                              int(round(b / a * 255)), int(round(a * 255))))
            else:
                out += b"\0\0\0\0"
    return bytes(out)


# --- file formats -------------------------------------------------------------------------------

def png(rgba, s):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + rgba[y * s * 4:(y + 1) * s * 4] for y in range(s))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", s, s, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def dib(rgba, s):
    """Icon image as a DIB: header (height doubled for the mask), BGRA rows bottom-up, then the
    1-bit mask, set where the pixel is fully transparent, for programs that ignore alpha."""
    mask_stride = (s + 31) // 32 * 4
    colour = bytearray()
    mask = bytearray()
    for y in reversed(range(s)):
        row = rgba[y * s * 4:(y + 1) * s * 4]
        bits = bytearray(mask_stride)
        for x in range(s):
            r, g, b, a = row[x * 4:x * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, s, 2 * s, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico(images):
    """images: (size, encoded image) pairs, in directory order."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for s, data in images:
        dim = 0 if s >= 256 else s
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return head + entries + b"".join(data for _, data in images)


def make_icon(edition):
    images = []
    for s in SIZES:
        rgba = render(edition, s)
        images.append((s, png(rgba, s) if s >= 256 else dib(rgba, s)))
    return ico(images)


def write(path, data):
    # through a temporary name, so that an interrupted run leaves no half-written icon behind
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    preview = "--preview" in argv
    if not args:
        sys.stderr.write(__doc__)
        return 2
    outdir, editions = args[0], args[1:] or sorted(EDITIONS)
    unknown = [e for e in editions if e not in EDITIONS]
    if unknown:
        sys.stderr.write("make_icons: unknown edition %s\n" % ", ".join(unknown))
        return 2
    os.makedirs(outdir, exist_ok=True)
    for edition in editions:
        write(os.path.join(outdir, edition + ".ico"), make_icon(edition))
        if preview:
            # every size as a PNG, for looking at the pictures without a Windows machine
            for s in SIZES:
                write(os.path.join(outdir, "%s-%d.png" % (edition, s)),
                                 png(render(edition, s), s))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
