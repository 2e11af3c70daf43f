/*
 * Writes a single-frame GIF89a picture from a QImage. encodeGif maps each pixel to a palette
 * index, then writes the header, a 256-entry global colour table, a graphic control extension and
 * an image descriptor. It passes the index bytes to writeLzw, which compresses them as LZW codes
 * starting 9 bits wide. CodeStream packs those codes into length-prefixed sub-blocks. The index
 * just past the last palette colour is kept as the transparent one, so a palette holds at most 255
 * colours.
 */
#include "GifWriter.h"

#include <QHash>
#include <array>
#include <vector>

namespace assetgen {
namespace {

constexpr int kMaxColours = 255;  // one index stays free for transparency
// Pixel indices are 8-bit, so 256 and 257 are the clear and end-of-information codes, and the
// first code width is 9 bits.
constexpr int kMinCodeSize = 8;
// 4095 is the largest 12-bit code; reaching it makes writeLzw send a clear code and start the
// table over.
constexpr int kMaxCode = 4095;

// Packs variable-width codes LSB first into 255-byte data sub-blocks.
class CodeStream {
public:
    explicit CodeStream(QByteArray& out) : out_(out) {}
    // Between calls acc_ keeps fewer than 8 pending bits, so with codes of at most 12 bits it
    // never needs more than 20 bits; whole bytes leave from the low end.
    void put(unsigned code, int bits) {
        acc_ |= code << used_;
        used_ += bits;
        while (used_ >= 8) {
            byte(static_cast<char>(acc_ & 0xff));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // Writes any partial last byte, emits the pending sub-block and then the zero-length block
    // that ends the image data; it belongs after the last code.
    void finish() {
        if (used_ > 0) byte(static_cast<char>(acc_ & 0xff));
        acc_ = 0;
        used_ = 0;
        flushBlock();
        out_.append('\0');
    }

private:
    void byte(char b) {
        block_.append(b);
        // A sub-block holds at most 255 bytes because its length prefix is a single byte.
        if (block_.size() == 255) flushBlock();
    }
    void flushBlock() {
        if (block_.isEmpty()) return;
        out_.append(static_cast<char>(block_.size()));
        out_.append(block_);
        block_.clear();
    }
    QByteArray& out_;
    QByteArray block_;
    unsigned acc_ = 0;
    int used_ = 0;
};

void writeLzw(QByteArray& out, const std::vector<unsigned char>& pixels) {
    out.append(static_cast<char>(kMinCodeSize));
    const unsigned clear = 1u << kMinCodeSize;
    const unsigned eoi = clear + 1;
    // Dictionary as a trie: child[code * 256 + byte] = code of the longer string, 0 = none.
    std::vector<unsigned short> child((kMaxCode + 1) * 256, 0);
    CodeStream codes(out);
    int codeSize = kMinCodeSize + 1;
    unsigned last = eoi;
    codes.put(clear, codeSize);
    unsigned current = pixels.empty() ? 0 : pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const unsigned next = pixels[i];
        // The trie has 4096 × 256 slots; 0 can mean "no entry" because every assigned code is 258
        // or more.
        unsigned short& slot = child[current * 256 + next];
        if (slot != 0) {
            current = slot;
            continue;
        }
        codes.put(current, codeSize);
        slot = static_cast<unsigned short>(++last);
        // The width grows once the newest code needs another bit: when last reaches 512 the width
        // goes from 9 to 10.
        if (last >= (1u << codeSize)) ++codeSize;
        // With the 12-bit table full, a clear code goes out at the current width, and the trie,
        // the width and the next code all start over.
        if (last == kMaxCode) {
            codes.put(clear, codeSize);
            std::fill(child.begin(), child.end(), 0);
            codeSize = kMinCodeSize + 1;
            last = eoi;
        }
        current = next;
    }
    // Emits the string still being matched before the closing codes.
    codes.put(current, codeSize);
    codes.put(clear, codeSize);
    codes.put(eoi, kMinCodeSize + 1);
    codes.finish();
}

// Little-endian, the byte order of every GIF size and position field.
void put16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

}  // namespace

QByteArray encodeGif(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();

    QHash<QRgb, int> index;
    std::vector<QRgb> palette;
    bool exact = true;
    // The scan stops at the first colour that would be the 256th; alpha is forced to 255 so the
    // keys match the ones lookup builds.
    for (int y = 0; y < h && exact; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) < 128) continue;
            const QRgb c = line[x] | 0xff000000u;
            if (index.contains(c)) continue;
            if (static_cast<int>(palette.size()) == kMaxColours) {
                exact = false;
                break;
            }
            index.insert(c, static_cast<int>(palette.size()));
            palette.push_back(c);
        }
    }
    // Fallback cube of 6 red × 7 green × 6 blue = 252 entries, filled red-major so that entry
    // (r*7+g)*6+b matches lookup.
    if (!exact) {
        palette.clear();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b) palette.push_back(qRgb(r * 51, g * 255 / 6, b * 51));
    }
    // 252 for the cube, otherwise the exact colour count, at most 255.
    const int transparent = static_cast<int>(palette.size());
    auto lookup = [&](QRgb c) -> int {
        if (qAlpha(c) < 128) return transparent;
        if (exact) return index.value(c | 0xff000000u);
        // Rounds each channel to its nearest level; for example, red 200 gives (1000+127)/255 = 4,
        // which is palette red 204.
        const int r = (qRed(c) * 5 + 127) / 255;
        const int g = (qGreen(c) * 6 + 127) / 255;
        const int b = (qBlue(c) * 5 + 127) / 255;
        return (r * 7 + g) * 6 + b;
    };
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) pixels.push_back(static_cast<unsigned char>(lookup(line[x])));
    }

    QByteArray out("GIF89a");
    put16(out, w);
    put16(out, h);
    // Packed byte: global table present, 8-bit colour resolution, table size 2^(7+1) = 256; the
    // next two bytes are the background index and the aspect ratio.
    out.append(static_cast<char>(0xf7));  // global colour table of 256 entries
    out.append('\0');
    out.append('\0');
    for (int i = 0; i < 256; ++i) {
        // Entries from the transparent index on are written as black.
        const QRgb c = i < transparent ? palette[static_cast<size_t>(i)] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    // Graphic control extension: the spare index is transparent.
    out.append("\x21\xf9\x04\x01", 4);
    // Zero delay, then the transparent index and the block terminator.
    put16(out, 0);
    out.append(static_cast<char>(transparent));
    out.append('\0');
    // Image descriptor for the whole canvas, no local table, not interlaced.
    out.append('\x2c');
    put16(out, 0);
    put16(out, 0);
    put16(out, w);
    put16(out, h);
    out.append('\0');
    writeLzw(out, pixels);
    out.append('\x3b');
    return out;
}

}  // namespace assetgen
