#!/usr/bin/env python3
"""Writes the seeds of the picture reader's fuzz target (fuzz/seeds/fuzz_picture_read by default):
small files of every format Qt reads here (PNG, JPEG, GIF, BMP, ICO, CUR, PBM, PGM, PPM, XBM, XPM),
each in the shapes its decoder treats apart (bit depths, palettes, interlacing, progressive and
multi-scan JPEG, subsampled chroma, RLE, icons holding a PNG or a bitmap), and files whose headers
lie: a size far past what the file holds or what the game may read. Every byte is made here; no
picture comes from elsewhere.

  fuzz/make-picture-seeds.py [OUTDIR]

The writers are also what the tests' and the measurements' files are made with (`--make FORMAT
ARGS`, see make_one), so that a lying header the tests refuse is a seed too.

Python 3 standard library only.
"""

import os
import struct
import sys
import zlib

# ---- PNG ------------------------------------------------------------------------------------

PNG_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_rows(width, height, depth, colour, interlace):
    """(row length in bytes without the filter byte, count of rows) of each pass."""
    bits = depth * PNG_CHANNELS[colour]
    if not interlace:
        return [((width * bits + 7) // 8, height)]
    passes = []
    for x0, y0, dx, dy in ADAM7:
        w = (width - x0 + dx - 1) // dx if width > x0 else 0
        h = (height - y0 + dy - 1) // dy if height > y0 else 0
        if w and h:
            passes.append(((w * bits + 7) // 8, h))
    return passes


def png(width, height, depth=8, colour=6, interlace=0, idat_rows=None, fill=0x40, palette=2, extra=b""):
    """A PNG of one colour; idat_rows: how many rows of image data it holds (None: all of them)."""
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + extra
    if colour == 3:
        out += png_chunk(b"PLTE", bytes(range(3 * palette)))
        out += png_chunk(b"tRNS", b"\x80")
    packer = zlib.compressobj(9)
    data = b""
    left = idat_rows
    for row_bytes, rows in png_rows(width, height, depth, colour, interlace):
        row = b"\x00" + bytes([fill if colour != 3 else 0]) * row_bytes
        for _ in range(rows):
            if left is not None:
                if left == 0:
                    break
                left -= 1
            data += packer.compress(row)
    data += packer.flush()
    for at in range(0, len(data), 1 << 20):
        out += png_chunk(b"IDAT", data[at:at + (1 << 20)])
    return out + png_chunk(b"IEND", b"")


# ---- JPEG -----------------------------------------------------------------------------------
# One colour, every coefficient zero: a DC table and an AC table of one code each ("0"), so every
# block of a sequential scan takes two bits and every block of a progressive DC scan one.

def jpeg_segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.byte = 0
        self.used = 0

    def put(self, bit, count=1):
        for _ in range(count):
            self.byte = (self.byte << 1) | bit
            self.used += 1
            if self.used == 8:
                self.out.append(self.byte)
                if self.byte == 0xFF:
                    self.out.append(0)
                self.byte = self.used = 0

    def done(self):
        if self.used:
            self.put(1, 8 - self.used)
        return bytes(self.out)


def jpeg(width, height, components=3, sampling=(2, 2), progressive=False, scans="interleaved", told=None,
         data=True, arithmetic=False):
    """A JPEG of width x height; `sampling` is the luma's (chroma 1 x 1); `scans`: "interleaved" (one
    scan of all components) or "apart" (a scan each, which makes libjpeg keep every coefficient);
    `told`: the size its frame header gives instead (a header that lies); data=False: the scans
    hold no data (a file cut short)."""
    comps = [(1, sampling[0], sampling[1], 0)] + [(2 + i, 1, 1, 0) for i in range(components - 1)]
    if components == 1:
        comps = [(1, 1, 1, 0)]
    hmax = max(c[1] for c in comps)
    vmax = max(c[2] for c in comps)
    out = b"\xFF\xD8" + jpeg_segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += jpeg_segment(0xDB, b"\x00" + bytes([1] * 64))
    # One-code tables: DC class 0, AC class 1, both id 0.
    out += jpeg_segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    out += jpeg_segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    sof = (0xCA if progressive else 0xC9) if arithmetic else (0xC2 if progressive else 0xC0)
    w, h = told or (width, height)
    frame = struct.pack(">BHHB", 8, h, w, len(comps))
    for cid, hs, vs, tq in comps:
        frame += bytes([cid, (hs << 4) | vs, tq])
    out += jpeg_segment(sof, frame)
    mcux = (width + 8 * hmax - 1) // (8 * hmax)
    mcuy = (height + 8 * vmax - 1) // (8 * vmax)

    def scan(ids, ss, se):
        head = bytes([len(ids)]) + b"".join(bytes([i, 0x00]) for i in ids) + bytes([ss, se, 0])
        bits = Bits()
        if data and not arithmetic:
            if len(ids) > 1:
                blocks = mcux * mcuy * sum(c[1] * c[2] for c in comps if c[0] in ids)
            else:
                c = [c for c in comps if c[0] == ids[0]][0]
                cw = (width * c[1] + hmax - 1) // hmax
                ch = (height * c[2] + vmax - 1) // vmax
                blocks = ((cw + 7) // 8) * ((ch + 7) // 8)
            # Sequential: the DC's category and the end of block; progressive: either one.
            bits.put(0, blocks * (1 if progressive else 2))
        return jpeg_segment(0xDA, head) + bits.done()

    ids = [c[0] for c in comps]
    if progressive:
        out += scan(ids if scans == "interleaved" else ids[:1], 0, 0)
        if scans != "interleaved":
            for i in ids[1:]:
                out += scan([i], 0, 0)
        for i in ids:
            out += scan([i], 1, 63)
    elif scans == "interleaved":
        out += scan(ids, 0, 63)
    else:
        for i in ids:
            out += scan([i], 0, 63)
    return out + b"\xFF\xD9"


# ---- GIF ------------------------------------------------------------------------------------

def gif_lzw(pixels):
    """Codes of 3 bits for a 1-bit picture: a clear code before every three pixels keeps the width."""
    bits = []
    for at in range(0, pixels, 3):
        bits.append(4)
        for _ in range(min(3, pixels - at)):
            bits.append(0)
    bits.append(5)
    value = used = 0
    out = bytearray()
    for code in bits:
        value |= code << used
        used += 3
        while used >= 8:
            out.append(value & 0xFF)
            value >>= 8
            used -= 8
    if used:
        out.append(value & 0xFF)
    blocks = b""
    for at in range(0, len(out), 255):
        part = bytes(out[at:at + 255])
        blocks += bytes([len(part)]) + part
    return b"\x02" + blocks + b"\x00"


def gif(screen, frame=None, at=(0, 0), disposal=0, interlaced=False, frames=1, data=True):
    """A GIF of one colour; `screen` its logical screen, `frame` its picture (default the screen)."""
    fw, fh = frame or screen
    out = b"GIF89a" + struct.pack("<HH", *screen) + b"\x80\x00\x00" + b"\x00\x00\x00\xff\xff\xff"
    for _ in range(frames):
        if disposal:
            out += b"\x21\xF9\x04" + bytes([disposal << 2, 0, 0, 0]) + b"\x00"
        out += b"," + struct.pack("<HHHH", at[0], at[1], fw, fh) + bytes([0x40 if interlaced else 0])
        out += gif_lzw(fw * fh) if data else b"\x02\x00"
    return out + b";"


# ---- BMP ------------------------------------------------------------------------------------

def bmp(width, height, bits=24, compression=0, topdown=False, rows=None, core=False):
    """A BMP of one colour; rows: how many rows of pixels it holds (None: all)."""
    palette = b""
    if bits <= 8:
        palette = b"".join(bytes([i, i, i, 0]) for i in range(1 << bits))
        if core:
            palette = b"".join(bytes([i, i, i]) for i in range(1 << bits))
    masks = b""
    if compression == 3:
        masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F) if bits == 16 else struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)
    row = ((width * bits + 31) // 32) * 4
    wanted = height if rows is None else rows
    if compression == 1:  # RLE8: each row a run of its width, in runs of at most 255
        pixels = b""
        for _ in range(wanted):
            left = width
            while left:
                n = min(255, left)
                pixels += bytes([n, 1])
                left -= n
            pixels += b"\x00\x00"
        pixels += b"\x00\x01"
    else:
        pixels = bytes([0x55]) * (row * wanted)
    if core:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", 40, width, -height if topdown else height, 1, bits, compression,
                           len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info) + len(masks) + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + masks + palette + pixels


# ---- ICO and CUR ----------------------------------------------------------------------------

def ico_dib(width, height, bits=32):
    """An icon's own bitmap: its header gives twice its height (the colours, then the mask)."""
    row = ((width * bits + 31) // 32) * 4
    mask = ((width + 31) // 32) * 4
    palette = b"".join(bytes([i, i, i, 0]) for i in range(1 << bits)) if bits <= 8 else b""
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0, 0, 0)
    return info + palette + b"\x80" * (row * height) + b"\x00" * (mask * height)


def ico(entries, cursor=False):
    """An icon file of (told width, told height, payload) entries; 256 and more are told as 0."""
    out = struct.pack("<HHH", 0, 2 if cursor else 1, len(entries))
    offset = 6 + 16 * len(entries)
    for w, h, payload in entries:
        out += bytes([w if w < 256 else 0, h if h < 256 else 0, 0, 0]) + struct.pack(
            "<HHII", 1 if not cursor else 0, 32 if not cursor else 0, len(payload), offset)
        offset += len(payload)
    return out + b"".join(p for _, _, p in entries)


# ---- PBM, PGM, PPM, XBM, XPM ------------------------------------------------------------------

def pnm(kind, width, height, maxval=255, rows=None):
    """A portable bitmap, greymap or pixmap: kind 1 to 6 (P1..P6)."""
    head = b"P%d\n# made here\n%d %d\n" % (kind, width, height)
    if kind not in (1, 4):
        head += b"%d\n" % maxval
    wanted = height if rows is None else rows
    sample = 2 if maxval > 255 else 1
    if kind == 4:
        body = b"\x55" * (((width + 7) // 8) * wanted)
    elif kind in (5, 6):
        body = b"\x20" * (width * (3 if kind == 6 else 1) * sample * wanted)
    else:
        per = 3 if kind == 3 else 1
        body = b"".join((b"1 " * (width * per))[:-1] + b"\n" for _ in range(wanted))
    return head + body


def xbm(width, height, rows=None):
    wanted = height if rows is None else rows
    data = ",".join(["0x55"] * (((width + 7) // 8) * wanted))
    return b"#define seed_width %d\n#define seed_height %d\nstatic char seed_bits[] = {\n%s};\n" % (
        width, height, data.encode())


def xpm(width, height, colours=2, per_pixel=1, rows=None):
    wanted = height if rows is None else rows
    names = [chr(ord("a") + i % 26) * per_pixel if per_pixel == 1 else ("%0*d" % (per_pixel, i))[-per_pixel:]
             for i in range(colours)]
    lines = ['"%d %d %d %d"' % (width, height, colours, per_pixel)]
    for i, name in enumerate(names):
        lines.append('"%s c #%06x"' % (name, (i * 0x3F2A1B) & 0xFFFFFF))
    for _ in range(wanted):
        lines.append('"%s"' % (names[0] * width))
    return ("/* XPM */\nstatic char *seed[] = {\n" + ",\n".join(lines) + "};\n").encode()


# ---- the seeds --------------------------------------------------------------------------------

def seeds():
    s = {}
    for colour, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (3, (1, 2, 4, 8)), (4, (8, 16)), (6, (8, 16))):
        for depth in depths:
            for interlace in (0, 1):
                s[f"png-c{colour}-d{depth}-i{interlace}.png"] = png(13, 7, depth, colour, interlace)
    s["png-truncated.png"] = png(40, 40, idat_rows=3)
    s["png-lying-16bit-interlaced-20000.png"] = png(20000, 20000, 16, 6, 1, idat_rows=2)
    s["png-lying-65535x1.png"] = png(65535, 1, 16, 6, 0, idat_rows=0)
    for components, sampling in ((1, (1, 1)), (3, (1, 1)), (3, (2, 1)), (3, (2, 2)), (4, (1, 1))):
        name = f"jpeg-c{components}-{sampling[0]}x{sampling[1]}"
        s[name + "-baseline.jpg"] = jpeg(24, 17, components, sampling)
        s[name + "-progressive.jpg"] = jpeg(24, 17, components, sampling, progressive=True)
        if components > 1:
            s[name + "-scans-apart.jpg"] = jpeg(24, 17, components, sampling, scans="apart")
    s["jpeg-arithmetic.jpg"] = jpeg(16, 16, 3, (2, 2), arithmetic=True, data=False)
    s["jpeg-lying-progressive-20000.jpg"] = jpeg(16, 16, 3, (2, 2), progressive=True, told=(20000, 20000))
    s["jpeg-lying-grey-progressive-25000.jpg"] = jpeg(16, 16, 1, (1, 1), progressive=True, told=(25000, 25000))
    s["jpeg-lying-baseline-65500.jpg"] = jpeg(16, 16, 3, (2, 2), told=(65500, 65500))
    s["jpeg-lying-30000-scans-apart.jpg"] = jpeg(16, 16, 3, (1, 1), scans="apart", told=(30000, 30000))
    s["gif.gif"] = gif((9, 5))
    s["gif-interlaced.gif"] = gif((9, 9), interlaced=True)
    s["gif-frames-restore.gif"] = gif((9, 5), (4, 3), (2, 1), disposal=3, frames=2)
    s["gif-frame-past-screen.gif"] = gif((4, 4), (9, 5), (2, 2))
    s["gif-lying-screen-5700.gif"] = gif((5700, 5700), (1, 1))
    s["gif-lying-frame-30000.gif"] = gif((1, 1), (30000, 30000), data=False)
    for bits in (1, 4, 8, 16, 24, 32):
        s[f"bmp-{bits}.bmp"] = bmp(11, 6, bits)
    s["bmp-16-bitfields.bmp"] = bmp(11, 6, 16, 3)
    s["bmp-32-bitfields-topdown.bmp"] = bmp(11, 6, 32, 3, topdown=True)
    s["bmp-rle8.bmp"] = bmp(300, 3, 8, 1)
    s["bmp-core.bmp"] = bmp(11, 6, 8, core=True)
    s["bmp-lying-truncated-32bit-11000.bmp"] = bmp(11000, 11000, 32, rows=0)
    s["bmp-lying-rle8-30000.bmp"] = bmp(30000, 30000, 8, 1, rows=0)
    s["ico-png.ico"] = ico([(16, 16, png(16, 16))])
    s["ico-dib.ico"] = ico([(16, 16, ico_dib(16, 16)), (8, 8, ico_dib(8, 8, 8))])
    s["cur-dib.cur"] = ico([(16, 16, ico_dib(16, 16))], cursor=True)
    s["ico-lying-png-500.ico"] = ico([(16, 16, png(500, 500))])
    s["ico-lying-png-30000.ico"] = ico([(16, 16, png(30000, 30000, idat_rows=0))])
    s["ico-lying-dib-20000.ico"] = ico([(16, 16, ico_dib(20000, 1)[:40])])
    for kind in range(1, 7):
        s[f"pnm-p{kind}.{['pbm', 'pgm', 'ppm'][(kind - 1) % 3]}"] = pnm(kind, 10, 4)
    s["pnm-p5-16bit.pgm"] = pnm(5, 10, 4, 65535)
    s["pnm-p6-16bit.ppm"] = pnm(6, 10, 4, 65535)
    s["pnm-lying-p6-30000.ppm"] = pnm(6, 30000, 30000, rows=0)
    s["pnm-lying-p4-60000.pbm"] = pnm(4, 60000, 60000, rows=0)
    s["xbm.xbm"] = xbm(12, 5)
    s["xbm-lying-16384.xbm"] = xbm(16384, 16384, rows=0)
    s["xpm.xpm"] = xpm(6, 4, 3)
    s["xpm-many-colours.xpm"] = xpm(4, 2, 300, 2)
    s["xpm-lying-30000.xpm"] = xpm(30000, 30000, 2, rows=0)
    return s


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds",
                                                     "fuzz_picture_read")
    os.makedirs(out, exist_ok=True)
    for name, data in sorted(seeds().items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(f"{len(seeds())} seeds in {out}")


if __name__ == "__main__":
    main(sys.argv)
