#include "pictures/PictureHeader.h"

#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>

namespace quorvel {

namespace {

constexpr std::int64_t kKilobyte = 1024;
// A side longer than this is no picture the game reads (Qt could not hold it either), and the
// reckoning's products stay far within 64 bits.
constexpr std::int64_t kMostSide = 1 << 20;
constexpr std::int64_t kMegabyte = 1024 * 1024;
// Deflate turns at most 1032 bytes into one (a match of 258 bytes coded in two bits): a PNG's
// pixels and a compressed text can grow no more than that.
constexpr std::int64_t kDeflateMostGrowth = 1032;
// LZW codes of at most 12 bits, each at most some 4,000 pixels long: a GIF's picture needs at
// least a byte for every 2,731 of its pixels.
constexpr std::int64_t kLzwMostPixelsPerByte = 2731;

// Bytes of the file at any place, read without going past its end; what was read in all counted.
class Bytes {
public:
    Bytes(QIODevice& device, std::int64_t start = 0, std::int64_t length = -1)
        : device_(device),
          start_(start),
          size_(std::max<std::int64_t>(0, std::min<std::int64_t>(length < 0 ? device.size() - start : length,
                                                                  device.size() - start))) {}

    std::int64_t size() const { return size_; }
    // `n` bytes at `at` into `out`; false when they are not all there, or the header has been read
    // too far.
    bool read(std::int64_t at, std::int64_t n, void* out) {
        if (at < 0 || n < 0 || at > size_ - n) return false;
        read_ += n;
        if (read_ > kHeaderBytesRead) return false;
        if (!device_.seek(start_ + at)) return false;
        return device_.read(static_cast<char*>(out), n) == n;
    }
    std::optional<std::uint8_t> byte(std::int64_t at) {
        std::uint8_t b = 0;
        return read(at, 1, &b) ? std::optional<std::uint8_t>(b) : std::nullopt;
    }
    QByteArray text(std::int64_t n) {
        QByteArray out(static_cast<qsizetype>(std::min(n, size_)), '\0');
        if (!read(0, out.size(), out.data())) return {};
        return out;
    }
    QIODevice& device() { return device_; }
    std::int64_t start() const { return start_; }

private:
    QIODevice& device_;
    std::int64_t start_;
    std::int64_t size_;
    std::int64_t read_ = 0;
};

std::uint32_t bigEndian(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

std::uint32_t littleEndian(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// ---- PNG ----------------------------------------------------------------------------------------

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

int pngChannels(int colour) {
    switch (colour) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

bool pngDepthAllowed(int colour, int depth) {
    switch (colour) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// The bytes of a PNG's pixels before they are compressed: each row of each pass with its filter byte.
std::int64_t pngRawBytes(std::int64_t width, std::int64_t height, int bits, bool interlaced) {
    const auto pass = [&](std::int64_t w, std::int64_t h) { return w > 0 && h > 0 ? h * (ceilDiv(w * bits, 8) + 1) : 0; };
    if (!interlaced) return pass(width, height);
    static constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::int64_t raw = 0;
    for (const auto& p : kAdam7) raw += pass(ceilDiv(width - p[0], p[2]), ceilDiv(height - p[1], p[3]));
    return raw;
}

std::optional<PictureHeader> readPng(Bytes& in) {
    std::uint8_t head[8 + 8 + 13];
    if (!in.read(0, sizeof head, head) || std::memcmp(head, kPngSignature.data(), 8) != 0) return std::nullopt;
    if (bigEndian(head + 8, 4) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = bigEndian(head + 16, 4), height = bigEndian(head + 20, 4);
    const int depth = head[24], colour = head[25], interlace = head[28];
    if (width == 0 || height == 0 || width > kMostSide || height > kMostSide) return std::nullopt;
    if (!pngDepthAllowed(colour, depth) || head[26] != 0 || head[27] != 0 || interlace > 1) return std::nullopt;

    // Every chunk up to the end: libpng decompresses every text (Qt keeps them all with the
    // picture, header and end alike), keeps the profile and the suggested palettes, and reads
    // the pixels from the data chunks.
    std::int64_t texts = 0, kept = 0;
    bool transparency = false;
    std::int64_t at = 8;
    for (int chunk = 0;; ++chunk) {
        if (chunk >= kHeaderPartsRead) return std::nullopt;
        std::uint8_t c[8];
        if (!in.read(at, 8, c)) break;  // cut short: the decoder finds out
        const std::int64_t length = bigEndian(c, 4);
        if (length > 0x7fffffff) break;
        const std::string type(reinterpret_cast<const char*>(c + 4), 4);
        if (type == "IEND") break;
        if (type == "tRNS") transparency = true;
        if (type == "tEXt") {
            texts += length;
        } else if (type == "zTXt") {
            texts += length * kDeflateMostGrowth;
        } else if (type == "iTXt") {
            // keyword, NUL, then whether the text is compressed
            std::uint8_t start[81];
            const std::int64_t n = std::min<std::int64_t>(length, sizeof start);
            bool compressed = true;
            if (in.read(at + 8, n, start))
                if (const void* nul = std::memchr(start, 0, static_cast<std::size_t>(n)); nul) {
                    const auto flagAt = static_cast<const std::uint8_t*>(nul) - start + 1;
                    compressed = flagAt >= n || start[flagAt] != 0;
                }
            texts += compressed ? length * kDeflateMostGrowth : length;
        } else if (type == "iCCP") {
            // libpng refuses a profile past 8 MB
            kept += std::min<std::int64_t>(length * kDeflateMostGrowth, 8 * kMegabyte);
        } else if (type != "IDAT") {
            kept += length;
        }
        at += 12 + length;
    }

    PictureHeader h;
    h.format = "png";
    h.size = QSize(static_cast<int>(width), static_cast<int>(height));
    const bool wide = depth == 16;
    switch (colour) {
        case 0: h.depth = transparency ? (wide ? 64 : 32) : (wide ? 16 : depth == 1 ? 1 : 8); break;
        case 3: h.depth = depth == 1 ? 1 : 8; break;
        default: h.depth = wide ? 64 : 32; break;
    }
    // Qt's decoder reads 8-bit colour pictures row by row to the size asked; every other it
    // decodes whole.
    if (depth == 8 && (colour == 2 || colour == 4 || colour == 6) && !interlace) h.scaling = PictureHeader::Scaling::Exact;
    const int bits = depth * pngChannels(colour);
    // Its rows (and, reading to a size, its sums of them), zlib's window, the texts as libpng
    // inflates them and Qt keeps them (some ten times their length, measured), what else it keeps.
    h.decoderBytes = 8 * (8LL * width + 1) + 256 * kKilobyte + 12 * texts + 3 * kept;
    h.leastFileBytes = pngRawBytes(width, height, bits, interlace != 0) / kDeflateMostGrowth;
    return h;
}

// ---- JPEG ---------------------------------------------------------------------------------------

std::optional<PictureHeader> readJpeg(Bytes& in) {
    std::uint8_t soi[3];
    if (!in.read(0, 3, soi) || soi[0] != 0xFF || soi[1] != 0xD8 || soi[2] != 0xFF) return std::nullopt;
    struct Component {
        int id, h, v;
    };
    std::vector<Component> components;
    int sof = 0, precision = 0;
    std::int64_t width = 0, height = 0;
    std::int64_t saved = 0;  // the markers Qt has libjpeg keep: comments, Exif, ICC
    std::int64_t at = 2;
    for (int markers = 0;; ++markers) {
        if (markers >= kHeaderPartsRead) return std::nullopt;
        // As libjpeg: bytes before a marker are skipped, and so are fill bytes.
        std::optional<std::uint8_t> b = in.byte(at);
        while (b && *b != 0xFF) b = in.byte(++at);
        while (b && *b == 0xFF) b = in.byte(++at);
        if (!b) return std::nullopt;
        const int marker = *b;
        ++at;
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        if (marker == 0xD8 || marker == 0xD9) return std::nullopt;
        std::uint8_t len[2];
        if (!in.read(at, 2, len)) return std::nullopt;
        const std::int64_t length = bigEndian(len, 2);
        if (length < 2) return std::nullopt;
        const bool isSof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isSof) {
            if (sof) return std::nullopt;  // libjpeg: two frames
            std::uint8_t f[6];
            if (length < 8 || !in.read(at + 2, 6, f)) return std::nullopt;
            sof = marker;
            precision = f[0];
            height = bigEndian(f + 1, 2);
            width = bigEndian(f + 3, 2);
            const int n = f[5];
            if (length != 8 + 3 * n) return std::nullopt;
            for (int i = 0; i < n; ++i) {
                std::uint8_t c[3];
                if (!in.read(at + 8 + 3 * i, 3, c)) return std::nullopt;
                components.push_back({c[0], c[1] >> 4, c[1] & 15});
            }
        } else if (marker == 0xDA) {
            if (!sof) return std::nullopt;
            std::uint8_t n = 0;
            if (!in.read(at + 2, 1, &n) || n == 0 || n > 4 || length != 6 + 2 * n) return std::nullopt;
            std::vector<int> scanned;
            for (int i = 0; i < n; ++i) {
                std::uint8_t c[2];
                if (!in.read(at + 3 + 2 * i, 2, c)) return std::nullopt;
                scanned.push_back(c[0]);
            }
            std::uint8_t spectral = 0;
            if (!in.read(at + 3 + 2 * n, 1, &spectral)) return std::nullopt;

            // What libjpeg-turbo decodes here: 8-bit samples, sequential or progressive, Huffman
            // or arithmetic; one, three or four components of sampling factors 1 to 4.
            const bool progressive = sof == 0xC2 || sof == 0xCA;
            const bool arithmetic = sof == 0xC9 || sof == 0xCA;
            if (sof != 0xC0 && sof != 0xC1 && sof != 0xC2 && sof != 0xC9 && sof != 0xCA) return std::nullopt;
            if (precision != 8 || width == 0 || height == 0 || width > 65500 || height > 65500) return std::nullopt;
            const int count = static_cast<int>(components.size());
            if (count != 1 && count != 3 && count != 4) return std::nullopt;
            int hMax = 1, vMax = 1;
            for (const Component& c : components) {
                if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) return std::nullopt;
                hMax = std::max(hMax, c.h);
                vMax = std::max(vMax, c.v);
            }
            const auto blocksWide = [&](const Component& c) { return ceilDiv(ceilDiv(width * c.h, hMax), 8); };
            const auto blocksHigh = [&](const Component& c) { return ceilDiv(ceilDiv(height * c.v, vMax), 8); };
            // A progressive file, or one whose first scan holds some components only, is decoded
            // from every coefficient kept at once: 64 of two bytes a block, in whole MCUs.
            const bool everyCoefficient = progressive || n < count;
            std::int64_t coefficients = 0, rows = 0, firstScanBlocks = 0;
            for (const Component& c : components) {
                const std::int64_t wide = ceilDiv(blocksWide(c), c.h) * c.h;
                coefficients += wide * ceilDiv(blocksHigh(c), c.v) * c.v * 128;
                rows += wide * 8 * c.v * 8 * 3;
                if (std::find(scanned.begin(), scanned.end(), c.id) != scanned.end())
                    firstScanBlocks += n == 1 && count > 1 ? blocksWide(c) * blocksHigh(c)
                                                           : ceilDiv(width, 8 * hMax) * ceilDiv(height, 8 * vMax) *
                                                                 (n == 1 ? 1 : c.h * c.v);
            }
            PictureHeader h;
            h.format = "jpeg";
            h.size = QSize(static_cast<int>(width), static_cast<int>(height));
            h.depth = count == 1 ? 8 : 32;
            h.scaling = PictureHeader::Scaling::Eighths;
            h.decoderBytes = (everyCoefficient ? coefficients : 0) + rows + 16 * (width + 64) + 3 * saved + 512 * kKilobyte;
            // Huffman codes take a bit at least: two a block in a sequential scan (its DC and the
            // end of its block), one in a progressive file's first DC scan. Arithmetic coding can
            // take less.
            if (!arithmetic) h.leastFileBytes = (progressive ? (spectral == 0 ? firstScanBlocks : 0) : 2 * firstScanBlocks) / 8;
            return h;
        } else if (marker == 0xFE || marker == 0xE1 || marker == 0xE2) {
            saved += length;
        }
        at += length;
    }
}

// ---- GIF ----------------------------------------------------------------------------------------

std::optional<PictureHeader> readGif(Bytes& in) {
    std::uint8_t head[13];
    if (!in.read(0, 13, head) || (std::memcmp(head, "GIF87a", 6) != 0 && std::memcmp(head, "GIF89a", 6) != 0))
        return std::nullopt;
    const std::int64_t screenWidth = littleEndian(head + 6, 2), screenHeight = littleEndian(head + 8, 2);
    std::int64_t at = 13 + ((head[10] & 0x80) ? 3LL << ((head[10] & 7) + 1) : 0);
    int disposal = 0;
    for (int blocks = 0;; ++blocks) {
        if (blocks >= kHeaderPartsRead) return std::nullopt;
        const std::optional<std::uint8_t> kind = in.byte(at);
        if (!kind) return std::nullopt;
        if (*kind == 0x21) {
            const std::optional<std::uint8_t> label = in.byte(at + 1);
            if (!label) return std::nullopt;
            at += 2;
            bool first = true;
            for (;; ++blocks) {
                if (blocks >= kHeaderPartsRead) return std::nullopt;
                const std::optional<std::uint8_t> length = in.byte(at);
                if (!length) return std::nullopt;
                if (*length == 0) break;
                if (*label == 0xF9 && first && *length >= 4)
                    if (const std::optional<std::uint8_t> packed = in.byte(at + 1)) disposal = (*packed >> 2) & 7;
                first = false;
                at += 1 + *length;
            }
            ++at;
        } else if (*kind == 0x2C) {
            std::uint8_t d[9];
            if (!in.read(at + 1, 9, d)) return std::nullopt;
            const std::int64_t left = littleEndian(d, 2), top = littleEndian(d + 2, 2);
            const std::int64_t frameWidth = littleEndian(d + 4, 2), frameHeight = littleEndian(d + 6, 2);
            PictureHeader h;
            h.format = "gif";
            // Qt's decoder paints the first frame on the logical screen, taking the frame's
            // extent where the screen gives none.
            h.size = QSize(static_cast<int>(screenWidth > 0 ? screenWidth : left + frameWidth),
                           static_cast<int>(screenHeight > 0 ? screenHeight : top + frameHeight));
            if (h.size.isEmpty()) return std::nullopt;
            h.depth = 32;
            // The LZW tables and a row; a frame that restores what lay under it keeps that too.
            h.decoderBytes = 8 * (h.size.width() + frameWidth) + (disposal == 3 ? 4 * frameWidth * frameHeight : 0) +
                             256 * kKilobyte;
            h.leastFileBytes = frameWidth * frameHeight / kLzwMostPixelsPerByte;
            return h;
        } else {
            return std::nullopt;  // the trailer, or no block at all, before a picture
        }
    }
}

// ---- BMP ----------------------------------------------------------------------------------------

std::optional<PictureHeader> readBmpInfo(Bytes& in, std::int64_t at, PictureHeader& h, std::int64_t& rowBytes,
                                         std::int64_t& rows, int& compression) {
    std::uint8_t size[4];
    if (!in.read(at, 4, size)) return std::nullopt;
    const std::uint32_t infoSize = littleEndian(size, 4);
    std::int64_t width = 0, height = 0;
    int bits = 0;
    compression = 0;
    if (infoSize == 12) {
        std::uint8_t core[8];
        if (!in.read(at + 4, 8, core)) return std::nullopt;
        width = littleEndian(core, 2);
        height = littleEndian(core + 2, 2);
        bits = static_cast<int>(littleEndian(core + 6, 2));
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 || infoSize == 108 ||
               infoSize == 124) {
        std::uint8_t info[16];
        if (!in.read(at + 4, 16, info)) return std::nullopt;
        width = static_cast<std::int32_t>(littleEndian(info, 4));
        height = static_cast<std::int32_t>(littleEndian(info + 4, 4));
        bits = static_cast<int>(littleEndian(info + 10, 2));
        compression = static_cast<int>(littleEndian(info + 12, 4));
    } else {
        return std::nullopt;
    }
    if (height < 0) height = -height;  // rows from the top down
    if (width <= 0 || height <= 0 || width > kMostSide || height > kMostSide) return std::nullopt;
    const bool known = ((bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) && compression == 0) ||
                       (bits == 8 && compression == 1) || (bits == 4 && compression == 2) ||
                       ((bits == 16 || bits == 32) && compression == 3);
    if (!known) return std::nullopt;
    h.size = QSize(static_cast<int>(width), static_cast<int>(height));
    h.depth = bits == 1 ? 1 : bits <= 8 ? 8 : 32;
    rowBytes = ceilDiv(width * bits, 32) * 4;
    rows = height;
    return h;
}

std::optional<PictureHeader> readBmp(Bytes& in) {
    std::uint8_t magic[2];
    if (!in.read(0, 2, magic) || magic[0] != 'B' || magic[1] != 'M') return std::nullopt;
    PictureHeader h;
    std::int64_t rowBytes = 0, rows = 0;
    int compression = 0;
    if (!readBmpInfo(in, 14, h, rowBytes, rows, compression)) return std::nullopt;
    h.format = "bmp";
    h.decoderBytes = 2 * rowBytes + 64 * kKilobyte;
    // Rows of run lengths may end the picture at any place; plain rows are all there.
    h.leastFileBytes = compression == 1 || compression == 2 ? 2 : rowBytes * rows;
    return h;
}

// ---- ICO and CUR --------------------------------------------------------------------------------

std::optional<PictureHeader> readIcon(Bytes& in) {
    std::uint8_t head[6 + 16];
    if (!in.read(0, sizeof head, head)) return std::nullopt;
    const int type = static_cast<int>(littleEndian(head + 2, 2));
    if (littleEndian(head, 2) != 0 || (type != 1 && type != 2) || littleEndian(head + 4, 2) == 0) return std::nullopt;
    // Qt's decoder reads the first picture of the directory, at the size the directory gives it
    // (0 for 256), unless it holds a PNG, which is read at its own size.
    const int toldWidth = head[6] ? head[6] : 256, toldHeight = head[7] ? head[7] : 256;
    const std::int64_t bytes = littleEndian(head + 6 + 8, 4), offset = littleEndian(head + 6 + 12, 4);
    if (offset >= in.size()) return std::nullopt;
    PictureHeader h;
    h.format = type == 1 ? "ico" : "cur";
    h.depth = 32;
    Bytes inside(in.device(), in.start() + offset, bytes);
    std::uint8_t signature[8];
    if (inside.read(0, 8, signature) && std::memcmp(signature, kPngSignature.data(), 8) == 0) {
        const std::optional<PictureHeader> png = readPng(inside);
        if (!png) return std::nullopt;
        h.size = png->size;
        // The PNG's bytes and its picture as its decoder makes it, before it becomes 32-bit.
        const std::int64_t picture = ceilDiv(static_cast<std::int64_t>(png->size.width()) * png->depth, 32) * 4 *
                                     png->size.height();
        h.decoderBytes = png->decoderBytes + picture + std::min(bytes, inside.size());
        h.leastFileBytes = png->leastFileBytes;
        return h;
    }
    PictureHeader dib;
    std::int64_t rowBytes = 0, rows = 0;
    int compression = 0;
    if (!readBmpInfo(inside, 0, dib, rowBytes, rows, compression)) return std::nullopt;
    h.size = QSize(toldWidth, toldHeight);
    // At most 256 × 256, its colours and its mask besides.
    h.decoderBytes = 3 * 256 * 256 * 4 + 64 * kKilobyte;
    return h;
}

// ---- PBM, PGM, PPM, XBM, XPM ------------------------------------------------------------------

std::optional<PictureHeader> readPortable(Bytes& in) {
    const QByteArray head = in.text(4096);
    if (head.size() < 3 || head[0] != 'P' || head[1] < '1' || head[1] > '6') return std::nullopt;
    const int kind = head[1] - '0';
    // Numbers after the kind, blanks and comments between them, as Qt's decoder reads them.
    qsizetype at = 2;
    const auto number = [&]() -> std::optional<std::int64_t> {
        for (;;) {
            while (at < head.size() && std::isspace(static_cast<unsigned char>(head[at]))) ++at;
            if (at < head.size() && head[at] == '#') {
                while (at < head.size() && head[at] != '\n' && head[at] != '\r') ++at;
                continue;
            }
            break;
        }
        std::int64_t v = 0;
        const qsizetype from = at;
        while (at < head.size() && head[at] >= '0' && head[at] <= '9' && v < 0x7fffffff) v = v * 10 + (head[at++] - '0');
        if (at == from) return std::nullopt;
        return v;
    };
    const std::optional<std::int64_t> width = number(), height = number();
    const bool bitmap = kind == 1 || kind == 4;
    const std::optional<std::int64_t> most = bitmap ? std::optional<std::int64_t>(1) : number();
    if (!width || !height || !most || *width <= 0 || *height <= 0 || *most <= 0 || *most > 65535 ||
        *width > kMostSide || *height > kMostSide)
        return std::nullopt;
    PictureHeader h;
    h.format = bitmap ? "pbm" : (kind == 2 || kind == 5) ? "pgm" : "ppm";
    h.size = QSize(static_cast<int>(*width), static_cast<int>(*height));
    h.depth = bitmap ? 1 : (kind == 2 || kind == 5) ? 8 : 32;
    const std::int64_t sample = *most > 255 ? 2 : 1, pixels = *width * *height;
    const std::int64_t channels = kind == 3 || kind == 6 ? 3 : 1;
    h.decoderBytes = 2 * *width * channels * sample + 64 * kKilobyte;
    switch (kind) {
        case 1: h.leastFileBytes = pixels; break;                     // a digit a pixel
        case 2:
        case 3: h.leastFileBytes = 2 * pixels * channels - 1; break;  // digits and blanks between
        case 4: h.leastFileBytes = ceilDiv(*width, 8) * *height; break;
        default: h.leastFileBytes = pixels * channels * sample; break;
    }
    return h;
}

std::optional<PictureHeader> readXbm(Bytes& in) {
    const QByteArray head = in.text(4096);
    if (!head.startsWith("#define")) return std::nullopt;
    static const QRegularExpression width(QStringLiteral("#define[ \\t]+[^ \\t\\n]*_width[ \\t]+([0-9]+)"));
    static const QRegularExpression height(QStringLiteral("#define[ \\t]+[^ \\t\\n]*_height[ \\t]+([0-9]+)"));
    const QString text = QString::fromLatin1(head);
    const QRegularExpressionMatch w = width.match(text), h = height.match(text);
    if (!w.hasMatch() || !h.hasMatch()) return std::nullopt;
    bool okW = false, okH = false;
    const qlonglong wide = w.captured(1).toLongLong(&okW), high = h.captured(1).toLongLong(&okH);
    if (!okW || !okH || wide <= 0 || high <= 0 || wide > kMostSide || high > kMostSide) return std::nullopt;
    PictureHeader p;
    p.format = "xbm";
    p.size = QSize(static_cast<int>(wide), static_cast<int>(high));
    p.depth = 1;
    p.decoderBytes = 64 * kKilobyte;
    p.leastFileBytes = 3 * ceilDiv(wide, 8) * high;  // "0x" and a digit, at least, a byte
    return p;
}

std::optional<PictureHeader> readXpm(Bytes& in) {
    const QByteArray head = in.text(4096);
    if (!head.startsWith("/* XPM")) return std::nullopt;
    const qsizetype open = head.indexOf('"'), close = open < 0 ? -1 : head.indexOf('"', open + 1);
    if (close < 0) return std::nullopt;
    const QList<QByteArray> values = head.mid(open + 1, close - open - 1).simplified().split(' ');
    if (values.size() < 4) return std::nullopt;
    bool ok[4] = {};
    const qlonglong width = values[0].toLongLong(&ok[0]), height = values[1].toLongLong(&ok[1]);
    const qlonglong colours = values[2].toLongLong(&ok[2]), perPixel = values[3].toLongLong(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || width <= 0 || height <= 0 || width > kMostSide ||
        height > kMostSide || colours <= 0 || perPixel <= 0 || perPixel > 15)
        return std::nullopt;
    PictureHeader h;
    h.format = "xpm";
    h.size = QSize(static_cast<int>(width), static_cast<int>(height));
    h.depth = colours > 256 ? 32 : 8;
    // The colours, as many as the file has lines for, in Qt's table; a row of characters.
    const std::int64_t coloursThere = std::min<std::int64_t>(colours, in.size() / (perPixel + 4));
    h.decoderBytes = 256 * coloursThere + 4 * width * perPixel + 64 * kKilobyte;
    h.leastFileBytes = width * height * perPixel + 3 * height;
    return h;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(QIODevice& file) {
    using Reader = std::optional<PictureHeader> (*)(Bytes&);
    for (Reader reader : {readPng, readJpeg, readGif, readBmp, readIcon, readPortable, readXbm, readXpm}) {
        Bytes in(file);
        if (std::optional<PictureHeader> header = reader(in)) return header;
    }
    return std::nullopt;
}

}  // namespace quorvel
