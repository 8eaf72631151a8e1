#!/usr/bin/env python3
"""PNG pictures read into their pixels, and two pictures compared pixel by
pixel, in plain Python (zlib): for the tests that hold a browser's canvas
against the render command's stills. Touches nothing but the bytes given.

Reads 8-bit, non-interlaced greyscale, grey+alpha, RGB and RGBA pictures
(what the render command and Chromium's toDataURL write); anything else is
a ValueError."""

import struct
import zlib

CHANNELS = {0: 1, 4: 2, 2: 3, 6: 4}


class Picture:
    """width, height and RGBA bytes, row after row (alpha 255 where the file
    has none)."""

    def __init__(self, width, height, rgba):
        self.width = width
        self.height = height
        self.rgba = rgba


def _unfilter(raw, width, height, channels):
    stride = width * channels
    out = bytearray(stride * height)
    prev = bytearray(stride)
    pos = 0
    for y in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        elif kind != 0:
            raise ValueError(f"row {y}: unknown filter {kind}")
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return out


def read(data):
    """A Picture from a PNG file's bytes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    header = None
    idat = []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = CHANNELS[colour]
    pixels = _unfilter(zlib.decompress(b"".join(idat)), width, height, channels)
    if channels == 4:
        return Picture(width, height, bytes(pixels))
    rgba = bytearray(width * height * 4)
    n = width * height
    if channels == 3:
        for c in range(3):
            rgba[c::4] = pixels[c::3]
    else:
        for c in range(3):
            rgba[c::4] = pixels[0::channels]
    rgba[3::4] = pixels[1::2] if channels == 2 else b"\xff" * n
    return Picture(width, height, bytes(rgba))


def differing_pixels(a, b, tolerance=0):
    """How many pixels of two pictures of one size differ in any channel,
    alpha included, by more than tolerance levels."""
    if (a.width, a.height) != (b.width, b.height):
        raise ValueError(f"sizes differ: {a.width}x{a.height} and {b.width}x{b.height}")
    if a.rgba == b.rgba:
        return 0
    # Whole pixels as 32-bit words first: one comparison a pixel.
    wa = struct.unpack(f"<{a.width * a.height}I", a.rgba)
    wb = struct.unpack(f"<{b.width * b.height}I", b.rgba)
    differ = [i for i, (x, y) in enumerate(zip(wa, wb)) if x != y]
    if tolerance == 0:
        return len(differ)
    return sum(1 for i in differ if max(abs(a.rgba[4 * i + c] - b.rgba[4 * i + c]) for c in range(4)) > tolerance)
