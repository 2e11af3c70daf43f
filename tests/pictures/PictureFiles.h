/*
 * Builds picture files byte by byte as QByteArrays, with one builder per format and write to save
 * one to a path. Each builder lays out its format's headers with the put, be and le integer
 * writers, then pixel data of a single colour: deflated through zlib for PNG, packed bit by bit
 * for JPEG and GIF. Sizes are multiplied in 64-bit integers, so a header can claim a picture far
 * larger than the bytes behind it, and the rows or data arguments cut the data short.
 */
#pragma once

// Picture files of every format Qt reads here, made in the tests: one colour each, of any size, in
// the shapes each decoder treats apart, and with headers that lie (a size the bytes cannot hold, or
// a size Qt's header reading gives smaller than what its decoder makes). The same shapes as the
// fuzz target's seeds (fuzz/make-picture-seeds.py).

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace quorvel::test::pictureFiles {

// True only if the file opened and every byte was written.
inline bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the low `bytes` bytes of value, most significant first when big: 0x0102 in two bytes
// gives 01 02 big-endian, 02 01 little-endian.
inline void put(QByteArray& out, std::uint32_t value, int bytes, bool big) {
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (big ? bytes - 1 - i : i);
        out.append(static_cast<char>((value >> shift) & 0xff));
    }
}
inline void be(QByteArray& out, std::uint32_t v, int n) { put(out, v, n, true); }
inline void le(QByteArray& out, std::uint32_t v, int n) { put(out, v, n, false); }

// ---- PNG --------------------------------------------------------------------------------------

inline QByteArray pngChunk(const char* type, const QByteArray& data) {
    // The length counts the data only, while the CRC covers type and data.
    QByteArray out;
    be(out, static_cast<std::uint32_t>(data.size()), 4);
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    be(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()))), 4);
    return out;
}

// Samples per pixel for PNG colour types 2, 4 and 6; grey (0) and palette (3) have one.
inline int pngChannels(int colour) { return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1; }

// A PNG of one colour; `rows` of its rows of data (-1: all); `extra`: chunks before its data.
inline QByteArray png(int width, int height, int depth = 8, int colour = 6, bool interlaced = false, int rows = -1,
                      const QByteArray& extra = {}) {
    // The fixed eight-byte PNG signature.
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    be(header, static_cast<std::uint32_t>(width), 4);
    be(header, static_cast<std::uint32_t>(height), 4);
    header += static_cast<char>(depth);
    header += static_cast<char>(colour);
    // Compression and filter methods 0, then the interlace method.
    header += QByteArray("\0\0", 2);
    header += static_cast<char>(interlaced ? 1 : 0);
    out += pngChunk("IHDR", header) + extra;
    // The palette type needs a PLTE chunk; its rows use only index 0.
    if (colour == 3) out += pngChunk("PLTE", QByteArray("\x00\x00\x00\xff\xff\xff", 6));
    // Each pass's rows, compressed as they are made.
    z_stream z{};
    deflateInit(&z, 6);
    QByteArray data;
    const auto feed = [&](const QByteArray& in, bool end) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = static_cast<uInt>(in.size());
        // Deflate is called until it leaves room in the 64 kB buffer, so output longer than one
        // buffer is drained and Z_FINISH completes the stream.
        do {
            char buffer[65536];
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, end ? Z_FINISH : Z_NO_FLUSH);
            data.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    };
    const std::int64_t bits = static_cast<std::int64_t>(depth) * pngChannels(colour);
    // Each Adam7 pass as start column, start row, column step and row step, as the width and
    // height below read them.
    static constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    int left = rows;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const int* p = kAdam7[pass];
        // A pass covers ceil((size - start) / step) pixels: width 5 in pass 1 (start 4, step 8)
        // gives 1, width 3 gives 0 and the pass is skipped.
        const std::int64_t w = interlaced ? (width - p[0] + p[2] - 1) / p[2] : width;
        const std::int64_t h = interlaced ? (height - p[1] + p[3] - 1) / p[3] : height;
        if (w <= 0 || h <= 0) continue;
        // A filter byte plus whole bytes of samples: width 10 at depth 8 with four channels gives
        // 40 + 1 = 41 bytes.
        QByteArray row(static_cast<qsizetype>((w * bits + 7) / 8 + 1), colour == 3 ? '\0' : '\x40');
        // Filter type 0 leaves the samples as written.
        row[0] = '\0';
        // left counts rows across all passes; -1 never reaches 0, so every row is written, while a
        // positive count stops partway, possibly inside a later pass.
        for (std::int64_t y = 0; y < h && left != 0; ++y, --left) feed(row, false);
    }
    feed({}, true);
    deflateEnd(&z);
    // Splits the compressed data into IDAT chunks of at most 1 MiB.
    for (qsizetype at = 0; at < data.size(); at += 1 << 20) out += pngChunk("IDAT", data.mid(at, 1 << 20));
    return out + pngChunk("IEND", {});
}

// A compressed text chunk that inflates to `bytes` of one letter.
inline QByteArray pngZtxt(int n, int bytes) {
    // Keyword k plus the number, its terminating zero and compression method 0; dropping
    // qCompress's four-byte length prefix leaves a plain zlib stream.
    return pngChunk("zTXt", "k" + QByteArray::number(n) + QByteArray("\0\0", 2) +
                                qCompress(QByteArray(bytes, 'a'), 9).mid(4));
}

// ---- JPEG -------------------------------------------------------------------------------------
// One colour, every coefficient zero, with one-code Huffman tables: two bits a block in a
// sequential scan, one in a progressive scan.

inline QByteArray segment(int marker, const QByteArray& data) {
    // The length includes its own two bytes but not the marker.
    QByteArray out;
    out += static_cast<char>(0xff);
    out += static_cast<char>(marker);
    be(out, static_cast<std::uint32_t>(data.size() + 2), 2);
    return out + data;
}

// Packs bits most significant first into bytes.
struct Bits {
    QByteArray out;
    int byte = 0, used = 0;
    void put(int bit, std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            byte = (byte << 1) | bit;
            if (++used == 8) {
                out += static_cast<char>(byte);
                // A 0xff data byte is followed by a zero byte so a decoder does not read it as a
                // marker.
                if (byte == 0xff) out += '\0';
                byte = used = 0;
            }
        }
    }
    // Pads a partial last byte with 1 bits: 3 bits used leaves 5 ones.
    QByteArray done() {
        if (used) put(1, 8 - used);
        return out;
    }
};

enum class Scans { Interleaved, Apart };

// A JPEG of `size`: `components` 1, 3 or 4, the luma sampled `h` × `v` (the others 1 × 1); its
// frame may tell another size (`told`); without data its scans are empty (a file cut short).
inline QByteArray jpeg(QSize size, int components = 3, int h = 2, int v = 2, bool progressive = false,
                       Scans scans = Scans::Interleaved, QSize told = {}, bool data = true) {
    struct C {
        int id, h, v;
    };
    // The luma has id 1 and the h × v sampling, but a one-component picture is always 1 × 1.
    std::vector<C> comps{{1, components == 1 ? 1 : h, components == 1 ? 1 : v}};
    for (int i = 1; i < components; ++i) comps.push_back({1 + i, 1, 1});
    const int hMax = comps[0].h, vMax = comps[0].v;
    QByteArray out("\xff\xd8", 2);
    // Quantisation table 0 of 64 ones.
    out += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray counts(16, '\0');  // one code, of one bit
    counts[0] = 1;
    // DC table 0 and AC table 0, each with one one-bit code for symbol 0; that code is the bit 0,
    // meaning no difference in a DC scan and end of block in an AC scan.
    out += segment(0xc4, QByteArray(1, '\0') + counts + QByteArray(1, '\0'));
    out += segment(0xc4, QByteArray(1, '\x10') + counts + QByteArray(1, '\0'));
    const QSize frame = told.isValid() ? told : size;
    // Precision 8, then height before width, both from told when it is valid.
    QByteArray sof(1, '\x08');
    be(sof, static_cast<std::uint32_t>(frame.height()), 2);
    be(sof, static_cast<std::uint32_t>(frame.width()), 2);
    sof += static_cast<char>(components);
    for (const C& c : comps) {
        sof += static_cast<char>(c.id);
        // The sampling factors share a byte, h in the high nibble; each component uses
        // quantisation table 0.
        sof += static_cast<char>((c.h << 4) | c.v);
        sof += '\0';
    }
    out += segment(progressive ? 0xc2 : 0xc0, sof);
    // MCUs across times MCUs down: 100 × 50 at 2 × 2 sampling gives ceil(100 / 16) × ceil(50 / 16)
    // = 7 × 4 = 28.
    const std::int64_t mcus =
        ((size.width() + 8 * hMax - 1) / (8 * hMax)) * static_cast<std::int64_t>((size.height() + 8 * vMax - 1) / (8 * vMax));
    const auto scan = [&](const std::vector<int>& ids, int ss, int se) {
        // Component count, each id with table selector 0, the spectral range, and zero
        // approximation bits.
        QByteArray head(1, static_cast<char>(ids.size()));
        for (int id : ids) head += QByteArray(1, static_cast<char>(id)) + QByteArray(1, '\0');
        head += static_cast<char>(ss);
        head += static_cast<char>(se);
        head += '\0';
        Bits bits;
        if (data) {
            std::int64_t blocks = 0;
            // An interleaved scan codes h × v blocks of each component per MCU; a one-component
            // scan codes that component's own area, scaled by its sampling against the largest: at
            // 100 × 50 and 2 × 2, luma covers 13 × 7 = 91 blocks and each chroma 50 × 25 pixels, 7
            // × 4 = 28.
            if (ids.size() > 1) {
                for (const C& c : comps) blocks += mcus * c.h * c.v;
            } else {
                const C& c = comps[static_cast<std::size_t>(ids[0] - 1)];
                const std::int64_t w = (size.width() * c.h + hMax - 1) / hMax, hh = (size.height() * c.v + vMax - 1) / vMax;
                blocks = ((w + 7) / 8) * ((hh + 7) / 8);
            }
            // Two zero bits a block in a sequential scan, the DC code then end of block; one in a
            // progressive scan, which codes DC or AC alone.
            bits.put(0, blocks * (progressive ? 1 : 2));
        }
        out += segment(0xda, head) + bits.done();
    };
    std::vector<int> ids;
    for (const C& c : comps) ids.push_back(c.id);
    // A progressive file carries DC first, in one interleaved scan or one per component, then one
    // AC scan of coefficients 1 to 63 per component, since progressive AC scans take one component
    // each.
    if (progressive) {
        if (scans == Scans::Interleaved) scan(ids, 0, 0);
        else
            for (int id : ids) scan({id}, 0, 0);
        for (int id : ids) scan({id}, 1, 63);
    } else if (scans == Scans::Interleaved) {
        scan(ids, 0, 63);
    } else {
        for (int id : ids) scan({id}, 0, 63);
    }
    // End of image.
    return out + QByteArray("\xff\xd9", 2);
}

// ---- GIF --------------------------------------------------------------------------------------

// A GIF of one colour: its logical `screen`, its one frame (default the screen), which restores what
// lay under it when `restores`; without data its frame's codes end at once.
inline QByteArray gif(QSize screen, QSize frame = {}, bool restores = false, bool data = true) {
    if (!frame.isValid()) frame = screen;
    QByteArray out("GIF89a");
    le(out, static_cast<std::uint32_t>(screen.width()), 2);
    le(out, static_cast<std::uint32_t>(screen.height()), 2);
    out += QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    if (restores) out += QByteArray("\x21\xf9\x04\x0c\x00\x00\x00\x00", 8);
    // Image separator, then left and top both 0 in the four zero bytes.
    out += ',';
    le(out, 0, 4);
    le(out, static_cast<std::uint32_t>(frame.width()), 2);
    le(out, static_cast<std::uint32_t>(frame.height()), 2);
    out += '\0';
    // LZW minimum code size 2, so clear is code 4, end is code 5, and codes start 3 bits wide.
    out += '\x02';
    // Codes of 3 bits: a clear code before every three pixels keeps their width.
    QByteArray codes;
    std::uint32_t value = 0;
    int used = 0;
    // Packs codes least significant bit first, the reverse of the JPEG bit writer.
    const auto code = [&](int c) {
        value |= static_cast<std::uint32_t>(c) << used;
        used += 3;
        while (used >= 8) {
            codes += static_cast<char>(value & 0xff);
            value >>= 8;
            used -= 8;
        }
    };
    // Without data only the end code is written.
    const std::int64_t pixels = data ? static_cast<std::int64_t>(frame.width()) * frame.height() : 0;
    for (std::int64_t at = 0; at < pixels; at += 3) {
        code(4);
        for (std::int64_t i = at; i < at + 3 && i < pixels; ++i) code(0);
    }
    code(5);
    // Flushes the last partial byte.
    if (used) codes += static_cast<char>(value & 0xff);
    // Sub-blocks of at most 255 bytes, each after its length byte.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    // A zero-length block ends the frame's data and ';' ends the file.
    return out + QByteArray("\0;", 2);
}

// ---- BMP --------------------------------------------------------------------------------------

// A BMP of one colour; `rows` of its rows there (-1: all); `rle`: 8-bit rows of run lengths.
inline QByteArray bmp(int width, int height, int bits = 24, int rows = -1, bool rle = false) {
    // Pictures of 8 bits or fewer get 2^bits palette entries of four bytes: three equal colour
    // bytes and a zero.
    QByteArray palette;
    if (bits <= 8)
        for (int i = 0; i < (1 << bits); ++i) palette += QByteArray(3, static_cast<char>(i)) + QByteArray(1, '\0');
    // Rows are padded to four bytes: width 3 at 24 bits takes 72 bits, so (72 + 31) / 32 × 4 = 12
    // bytes.
    const std::int64_t row = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
    const int there = rows < 0 ? height : rows;
    QByteArray pixels;
    if (rle) {
        for (int y = 0; y < there; ++y) {
            // Runs of at most 255 pixels of index 1: width 300 gives runs of 255 and 45.
            for (int left = width; left > 0; left -= 255) pixels += QByteArray(1, static_cast<char>(std::min(left, 255))) + '\1';
            pixels += QByteArray("\0\0", 2);
        }
        // Each row ends with the end-of-line escape 0,0, and the data ends with end-of-bitmap 0,1
        // right after the rows present.
        pixels += QByteArray("\0\1", 2);
    } else {
        // Uncompressed rows are 0x55 through their padding.
        pixels = QByteArray(static_cast<qsizetype>(row * there), '\x55');
    }
    QByteArray info;
    // A 40-byte info header: width, height, one plane, bits, compression, pixel byte count, two
    // resolutions and two zero colour counts.
    le(info, 40, 4);
    le(info, static_cast<std::uint32_t>(width), 4);
    le(info, static_cast<std::uint32_t>(height), 4);
    le(info, 1, 2);
    le(info, static_cast<std::uint32_t>(bits), 2);
    // Compression 1 marks 8-bit run lengths; the size field counts only the pixel bytes present.
    le(info, rle ? 1 : 0, 4);
    le(info, static_cast<std::uint32_t>(pixels.size()), 4);
    le(info, 2835, 4);
    le(info, 2835, 4);
    le(info, 0, 4);
    le(info, 0, 4);
    // The 14-byte file header, info header and palette come before the pixels.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size() + palette.size());
    QByteArray out("BM");
    le(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    le(out, 0, 4);
    le(out, offset, 4);
    return out + info + palette + pixels;
}

// ---- ICO --------------------------------------------------------------------------------------

// An icon file of one picture, whose directory gives `told` and which holds `payload` (a PNG).
inline QByteArray ico(QSize told, const QByteArray& payload) {
    // Reserved 0, type 1 for an icon, and one directory entry.
    QByteArray out;
    le(out, 0, 2);
    le(out, 1, 2);
    le(out, 1, 2);
    // One byte holds each dimension and 0 stands for 256, so any told size of 256 or more is
    // written as 0.
    out += static_cast<char>(told.width() >= 256 ? 0 : told.width());
    out += static_cast<char>(told.height() >= 256 ? 0 : told.height());
    out += QByteArray("\0\0", 2);
    le(out, 1, 2);
    le(out, 32, 2);
    le(out, static_cast<std::uint32_t>(payload.size()), 4);
    // Offset 22 is the six-byte header plus the one 16-byte directory entry, so the payload
    // follows at once.
    le(out, 22, 4);
    return out + payload;
}

// ---- PBM, PGM, PPM, XBM, XPM --------------------------------------------------------------------

// A raw portable bitmap (4), greymap (5) or pixmap (6); `rows` of its rows there (-1: all).
inline QByteArray pnm(int kind, int width, int height, int most = 255, int rows = -1) {
    // A bitmap (kind 4) has no maximum value line.
    QByteArray out = "P" + QByteArray::number(kind) + "\n" + QByteArray::number(width) + " " + QByteArray::number(height) + "\n";
    if (kind != 4) out += QByteArray::number(most) + "\n";
    // Bytes per row: a bitmap packs one bit per pixel rounded up, a pixmap has three samples, and
    // a maximum above 255 makes each sample two bytes: a width-4 pixmap at 1000 takes 24.
    const std::int64_t row = kind == 4 ? (width + 7) / 8 : static_cast<std::int64_t>(width) * (kind == 6 ? 3 : 1) * (most > 255 ? 2 : 1);
    // Pixel bytes are all 0x20.
    return out + QByteArray(static_cast<qsizetype>(row * (rows < 0 ? height : rows)), '\x20');
}

inline QByteArray xbm(int width, int height, int rows = -1) {
    QByteArray out = "#define t_width " + QByteArray::number(width) + "\n#define t_height " + QByteArray::number(height) +
                     "\nstatic char t_bits[] = {\n";
    // ceil(width / 8) bytes per row: width 10 gives 2.
    const std::int64_t bytes = static_cast<std::int64_t>((width + 7) / 8) * (rows < 0 ? height : rows);
    // Commas separate the values, with none after the last.
    for (std::int64_t i = 0; i < bytes; ++i) out += i + 1 < bytes ? "0x55," : "0x55";
    return out + "};\n";
}

inline QByteArray xpm(int width, int height, int colours = 2, int rows = -1) {
    // Names are one letter from 'a' up to 26 colours, else the three digits 100 + i.
    const int perPixel = colours > 26 ? 3 : 1;  // at most 900 colours
    const auto name = [&](int i) {
        return perPixel == 1 ? QByteArray(1, static_cast<char>('a' + i)) : QByteArray::number(100 + i);
    };
    QByteArray out = "/* XPM */\nstatic char *t[] = {\n\"" + QByteArray::number(width) + " " + QByteArray::number(height) + " " +
                     QByteArray::number(colours) + " " + QByteArray::number(perPixel) + "\",\n";
    // Each colour gets a distinct six-digit hex value, 37 apart: colour 1 is #100025.
    for (int i = 0; i < colours; ++i) out += "\"" + name(i) + " c #" + QByteArray::number(0x100000 + i * 37, 16) + "\",\n";
    // Every pixel uses the first colour.
    const QByteArray row = "\"" + name(0).repeated(width) + "\",\n";
    for (int y = 0; y < (rows < 0 ? height : rows); ++y) out += row;
    return out + "};\n";
}

}  // namespace quorvel::test::pictureFiles
