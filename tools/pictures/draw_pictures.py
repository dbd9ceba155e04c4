#!/usr/bin/env python3
"""Draws the program's built-in pictures and its icon as PNG (and ICO) files.

Plain Python, no imaging library: each picture is a stack of simple shapes evaluated per
sample point, 4 x 4 samples per pixel, and written out as an uncompressed-filter PNG.
Run: python3 tools/pictures/draw_pictures.py <output dir>
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SAMPLES = 4


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_rgb_png(path, width, height, pixels):
    raw = b"".join(
        b"\0" + bytes(c for x in range(width) for c in pixels[y * width + x]) for y in range(height)
    )
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
    data += png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")
    Path(path).write_bytes(data)


def write_palette_png(path, size, indices, palette, transparent):
    rows = []
    for y in range(size):
        line = bytearray(b"\0")
        for x in range(0, size, 2):
            line.append((indices[y * size + x] << 4) | indices[y * size + x + 1])
        rows.append(bytes(line))
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    trns = bytes(0 if i == transparent else 255 for i in range(transparent + 1))
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", plte)
    data += png_chunk(b"tRNS", trns)
    data += png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b"")
    Path(path).write_bytes(data)


# Shapes: each returns True when the sample point (x, y) lies inside it.
def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit

    return inside


def stroke(points, width):
    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2:
                return True
        return False

    return inside


def ring(cx, cy, rx, ry, width):
    outer = ellipse(cx, cy, rx + width / 2, ry + width / 2)
    inner = ellipse(cx, cy, rx - width / 2, ry - width / 2)
    return lambda x, y: outer(x, y) and not inner(x, y)


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def shade(colour, factor):
    return tuple(max(0.0, min(255.0, c * factor)) for c in colour)


def render(width, height, layers, background):
    """layers: (shape, colour or colour function of (x, y)), later layers on top."""
    pixels = []
    for py in range(height):
        for px in range(width):
            total = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = background(x, y)
                    for shape, paint in layers:
                        if shape(x, y):
                            colour = paint(x, y) if callable(paint) else paint
                    for i in range(3):
                        total[i] += colour[i]
            pixels.append(tuple(int(round(t / SAMPLES**2)) for t in total))
    return pixels


def portrait():
    """A head-and-shoulders portrait of an engineer in glasses, lit from the upper left."""
    skin = (236, 188, 150)

    def background(x, y):
        base = mix((242, 228, 196), (110, 160, 178), y / 89)
        halo = max(0.0, 1.0 - math.hypot(x - 52, y - 36) / 46)
        return mix(base, (255, 246, 220), 0.55 * halo)

    def face(x, y):
        light = 1.08 - 0.010 * (x - 44) - 0.004 * (y - 36)
        blush = max(0.0, 1.0 - math.hypot(abs(x - 52) - 9.5, y - 47) / 4.5)
        return mix(shade(skin, light), (226, 120, 110), 0.35 * blush)

    def neck(x, y):
        return shade(skin, 0.80 - 0.006 * (x - 45) + 0.004 * (y - 55))

    def hair(x, y):
        return shade((92, 58, 34), 1.15 - 0.012 * (x - 38) - 0.006 * (y - 14))

    def suit(x, y):
        return shade((46, 58, 104), 1.2 - 0.007 * x - 0.004 * (y - 64))

    layers = [
        (ellipse(52, 98, 52, 36), suit),
        (rect(45, 50, 59, 70), neck),
        (polygon([(43, 64), (61, 64), (52, 86)]), (246, 246, 240)),
        (polygon([(44, 63), (51, 66), (47, 71)]), (255, 255, 255)),
        (polygon([(60, 63), (53, 66), (57, 71)]), (232, 232, 228)),
        (polygon([(50.5, 66), (53.5, 66), (55.5, 82), (52, 89), (48.5, 82)]), (184, 34, 46)),
        (polygon([(50.5, 66), (53.5, 66), (52.8, 69), (51.2, 69)]), (140, 22, 34)),
        (stroke([(41, 66), (48, 85)], 1.4), (30, 38, 72)),
        (stroke([(63, 66), (56, 85)], 1.4), (30, 38, 72)),
        (ellipse(52, 32, 20, 22), hair),
        (ellipse(35.5, 40, 3.2, 5.2), shade(skin, 0.86)),
        (ellipse(68.5, 40, 3.2, 5.2), shade(skin, 0.78)),
        (ellipse(52, 39.5, 16.2, 20.5), face),
        (both(ellipse(52, 24, 17.5, 10.5), lambda x, y: y < 27.5 - 0.22 * (x - 40)), hair),
        (stroke([(41.5, 33.5), (48.5, 32.8)], 1.6), (86, 52, 30)),
        (stroke([(55.5, 32.8), (62.5, 33.5)], 1.6), (86, 52, 30)),
        (ellipse(45.5, 38.5, 3.4, 2.1), (250, 250, 246)),
        (ellipse(58.5, 38.5, 3.4, 2.1), (250, 250, 246)),
        (ellipse(46, 38.6, 1.7, 1.8), (62, 108, 150)),
        (ellipse(59, 38.6, 1.7, 1.8), (62, 108, 150)),
        (ellipse(46, 38.6, 0.8, 0.9), (20, 20, 28)),
        (ellipse(59, 38.6, 0.8, 0.9), (20, 20, 28)),
        (ring(45.5, 38.5, 5.4, 4.2, 1.0), (40, 40, 48)),
        (ring(58.5, 38.5, 5.4, 4.2, 1.0), (40, 40, 48)),
        (stroke([(50.6, 38), (53.4, 38)], 1.0), (40, 40, 48)),
        (stroke([(40.2, 37.6), (36.2, 38.6)], 1.0), (40, 40, 48)),
        (stroke([(63.8, 37.6), (67.8, 38.6)], 1.0), (40, 40, 48)),
        (stroke([(52.5, 41), (50.3, 46.8), (53.2, 47.3)], 1.1), shade(skin, 0.72)),
        (stroke([(46.5, 51.6), (49.5, 53.4), (54.5, 53.4), (57.5, 51.6)], 1.3), (168, 68, 70)),
    ]
    return render(105, 89, layers, background)


def swap_picture():
    """A programmer at a glowing screen at night, in blue and green only."""

    def background(x, y):
        return mix((0, 18, 58), (0, 52, 104), y / 75)

    def face(x, y):
        light = 1.1 - 0.012 * (x - 20)
        return (0, min(255, 176 * light), min(255, 214 * light))

    def body(x, y):
        return (0, 96 - 0.5 * (x - 10), 150 - 0.6 * (y - 44))

    def screen(x, y):
        return (0, 150 + 2 * (y - 58), 96)

    code = [stroke([(13 + 2 * (i % 3), 60.5 + 2.4 * i), (13 + 2 * (i % 3) + w, 60.5 + 2.4 * i)], 1.0)
            for i, w in enumerate([14, 10, 18, 8, 12])]
    layers = [
        (ellipse(44, 10, 3.5, 3.5), (0, 210, 240)),
        (ellipse(45.5, 9, 3.5, 3.5), (0, 18, 58)),
        (ellipse(25.5, 54, 21, 15), body),
        (rect(21, 33, 30, 42), (0, 132, 172)),
        (ellipse(25.5, 24, 11, 13), face),
        (both(ellipse(25.5, 18, 12, 9.5), lambda x, y: y < 19 - 0.2 * (x - 16)), (0, 44, 74)),
        (ellipse(21.5, 24.5, 1.4, 1.4), (0, 30, 60)),
        (ellipse(29.5, 24.5, 1.4, 1.4), (0, 30, 60)),
        (stroke([(25.5, 26), (24.5, 29), (26, 29.3)], 0.9), (0, 130, 170)),
        (stroke([(22, 32), (25.5, 33.6), (29, 32)], 1.0), (0, 70, 110)),
        (polygon([(6, 56), (45, 56), (47, 75), (4, 75)]), (0, 30, 40)),
        (polygon([(8, 58), (43, 58), (44.5, 75), (6.5, 75)]), screen),
    ] + [(shape, (0, 255, 150)) for shape in code]
    return render(51, 75, layers, background)


# The classic 16-colour palette; index 0 (black) is left for the transparent corners.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def icon_shapes():
    """The icon's design on a 32 x 32 grid: 'n!' in white on a blue rounded tile with a
    yellow underline, as (shape, palette index) from the bottom up."""
    tile = both(rect(1, 1, 31, 31), lambda x, y: not any(
        math.hypot(x - cx, y - cy) > 5 and abs(x - cx) < 5 and abs(y - cy) < 5 and
        (x - cx) * (cx - 16) > 0 and (y - cy) * (cy - 16) > 0
        for cx, cy in [(6, 6), (26, 6), (6, 26), (26, 26)]))
    return [
        (tile, 4),
        (both(tile, lambda x, y: x + y < 22), 12),
        (stroke([(8, 10), (8, 24)], 3.2), 15),
        (both(ring(14, 15.5, 5.4, 5.4, 3.2), lambda x, y: y < 15.5), 15),
        (stroke([(19.4, 15.5), (19.4, 24)], 3.2), 15),
        (stroke([(25.5, 7), (25.5, 19)], 3.4), 15),
        (ellipse(25.5, 23.5, 1.9, 1.9), 15),
        (stroke([(7, 27.5), (26, 27.5)], 1.6), 11),
    ]


def icon():
    """The program icon as designed: 32 x 32 in 16 colours, one sample per pixel."""
    size = 32
    shapes = icon_shapes()
    indices = []
    for y in range(size):
        for x in range(size):
            index = 0
            for shape, colour in shapes:
                if shape(x + 0.5, y + 0.5):
                    index = colour
            indices.append(index)
    return size, indices


# Sizes of the desktop's and the installer's icons, drawn smooth from the same design.
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return x0 <= x <= x1 and y0 <= y <= y1 and math.hypot(x - cx, y - cy) <= r

    return inside


def small_icon_shapes(size, tile, stems, arch_y, bang, dot_y, underline):
    """The design redrawn on a small size's own pixel grid, every straight edge on a pixel
    edge, so the strokes stay sharp: the tile (inset, corner radius), stems (left x, right
    stem's x, stroke width, top y, bottom y), the arch's centre y, the '!' (x, top y,
    bottom y), the dot's top y and the underline (x0, x1, top y), all in pixels."""
    left, right, width, top, bottom = stems
    centre = (left + right + width) / 2
    outer = (right + width - left) / 2
    inset, radius = tile
    tile = rounded_rect(inset, inset, size - inset, size - inset, radius)
    bang_x, bang_top, bang_bottom = bang
    x0, x1, line_y = underline
    return [
        (tile, 4),
        (both(tile, lambda x, y: x + y < size * 22 / 32), 12),
        (rect(left, top, left + width, bottom), 15),
        (both(ring(centre, arch_y, outer - width / 2, outer - width / 2, width),
              lambda x, y: y < arch_y), 15),
        (rect(right, arch_y, right + width, bottom), 15),
        (rect(bang_x, bang_top, bang_x + width, bang_bottom), 15),
        (rect(bang_x, dot_y, bang_x + width, dot_y + width), 15),
        (rect(x0, line_y, x1, line_y + 1), 11),
    ]


# The sizes where the scaled design would blur its strokes across pixels.
SMALL_ICONS = {
    16: dict(tile=(0, 3), stems=(3, 9, 2, 4, 13), arch_y=8, bang=(12, 3, 10), dot_y=11,
             underline=(3, 14, 14)),
    22: dict(tile=(0, 4), stems=(4, 12, 2, 6, 18), arch_y=11, bang=(16, 4, 14), dot_y=15,
             underline=(4, 18, 19)),
    24: dict(tile=(0, 4), stems=(5, 13, 2, 6, 19), arch_y=11, bang=(18, 4, 15), dot_y=16,
             underline=(5, 20, 20)),
    32: dict(tile=(1, 5), stems=(6, 18, 3, 8, 26), arch_y=15.5, bang=(24, 5, 21), dot_y=22,
             underline=(6, 27, 27)),
}


def icon_rgba(size):
    """The icon's design at `size` pixels, anti-aliased over a transparent background:
    rows of (r, g, b, a), the colour not premultiplied."""
    if size in SMALL_ICONS:
        shapes = small_icon_shapes(size, **SMALL_ICONS[size])
        scale = 1
    else:
        shapes = icon_shapes()
        scale = 32 / size
    pixels = []
    for py in range(size):
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    index = 0
                    for shape, colour in shapes:
                        if shape(x, y):
                            index = colour
                    if index:
                        covered += 1
                        for i in range(3):
                            total[i] += PALETTE[index][i]
            if covered:
                pixels.append(tuple(int(round(t / covered)) for t in total) +
                              (int(round(255 * covered / SAMPLES**2)),))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


def png_rgba(size, pixels):
    raw = b"".join(
        b"\0" + bytes(c for x in range(size) for c in pixels[y * size + x]) for y in range(size)
    )
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
    return data + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")


def dib_rgba(size, pixels):
    """An icon image as a 32-bit DIB: BGRA rows bottom first, then an all-clear AND mask."""
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes(c for x in range(size) for c in (lambda p: (p[2], p[1], p[0], p[3]))(
        pixels[y * size + x])) for y in reversed(range(size)))
    mask = bytes(((size + 31) // 32 * 4) * size)
    return info + rows + mask


def ico_images_4bpp(size, indices, palette, transparent):
    """A classic 16-colour icon image: 4-bit XOR bitmap, bottom row first, and a 1-bit AND
    mask; with its directory entry's colour count and bit depth."""
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        for x in range(0, size, 2):
            xor.append((indices[y * size + x] << 4) | indices[y * size + x + 1])
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (1 if indices[y * size + x] == transparent else 0)
        mask += bits.to_bytes(size // 8, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + colours + bytes(xor) + bytes(mask)


def write_ico(path, images):
    """images: (size, colour count, bits per pixel, data); a 256-pixel side is written as 0."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, colours, bits, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    Path(path).write_bytes(directory + entries + b"".join(image[3] for image in images))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    write_rgb_png(out / "portrait.png", 105, 89, portrait())
    swap = swap_picture()
    assert all(r == 0 for r, _, _ in swap), "the swap picture must carry no red"
    write_rgb_png(out / "swap_picture.png", 51, 75, swap)
    size, indices = icon()
    write_palette_png(out / "velbor.png", size, indices, PALETTE, 0)
    # The executable's icon opens with the designed 16-colour image, which the window and
    # the small icon views use; the larger views take the smooth drawings.
    smooth = {size: icon_rgba(size) for size in ICON_SIZES}
    (out / "desktop").mkdir(exist_ok=True)
    for size, pixels in smooth.items():
        (out / "desktop" / f"velbor-{size}.png").write_bytes(png_rgba(size, pixels))
    write_ico(out / "velbor.ico", [
        (32, 16, 4, ico_images_4bpp(32, indices, PALETTE, 0)),
        (48, 0, 32, dib_rgba(48, smooth[48])),
        (256, 0, 32, png_rgba(256, smooth[256])),
    ])


if __name__ == "__main__":
    main()
