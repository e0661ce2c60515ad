/*
 * Two steps that callers run in order turn an image into GIF bytes. quantize maps every pixel onto
 * a palette built from its colour counts. encode writes the screen header, the palette padded to a
 * power of two, one frame covering the whole screen, and that frame's LZW data. The LZW coder keys
 * its dictionary by prefix code and next index. It hands each code to a bit packer that fills
 * bytes from the least significant bit upward.
 */
#include "GifWriter.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{

// Colours are counted with alpha forced to opaque, so pixels that differ only in alpha count as
// one colour.
QList<QRgb> popularPalette(const QImage &rgb)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    // Most frequent first; ties by colour so the output does not depend on hashing.
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    // With fewer than 256 distinct colours the palette is shorter; an image of three colours
    // yields three entries.
    for (size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette << byCount[i].second;
    return palette;
}

class BitWriter
{
  public:
    // Each code goes in above the bits already held, and every full byte is moved out. Codes have
    // at most 12 bits and fewer than 8 bits remain after each call, so the accumulator needs at
    // most 19 bits.
    void put(int code, int bits)
    {
        m_acc |= static_cast<uint32_t>(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<char>(m_acc & 0xff));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // The last partial byte is padded with zero bits, so call this once, after the end code.
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.push_back(static_cast<char>(m_acc & 0xff));
        return m_bytes;
    }

  private:
    QByteArray m_bytes;
    uint32_t m_acc = 0;
    int m_count = 0;
};

// A clear code goes out first. Then, for each run of pixels, the code of the longest known
// sequence goes out, and that sequence plus the next pixel becomes a new code. With minCodeSize 2,
// clear is 4, end is 5, new codes start at 6, and adding code 8 widens codes to 4 bits.
QByteArray lzw(const QImage &indexed, int minCodeSize)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    BitWriter out;
    std::unordered_map<uint32_t, int> dict;
    int codeSize = minCodeSize + 1;
    int maxCode = endCode;
    out.put(clearCode, codeSize);

    int current = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int k = line[x];
            if (current < 0) {
                current = k;
                continue;
            }
            // Indices stay below 256 and codes below 4096, so prefix and pixel pack into one key
            // without overlap.
            const uint32_t key = (static_cast<uint32_t>(current) << 8) | static_cast<uint32_t>(k);
            const auto found = dict.find(key);
            if (found != dict.end()) {
                current = found->second;
                continue;
            }
            out.put(current, codeSize);
            dict.emplace(key, ++maxCode);
            if (maxCode >= (1 << codeSize))
                ++codeSize;
            // At code 4095 the 12-bit space is full, so a clear code resets the dictionary and
            // code width on both sides.
            if (maxCode == 4095) {
                out.put(clearCode, codeSize);
                dict.clear();
                codeSize = minCodeSize + 1;
                maxCode = endCode;
            }
            current = k;
        }
    }
    out.put(current, codeSize);
    out.put(endCode, codeSize);
    return out.finish();
}

// GIF stores 16-bit numbers low byte first.
void le16(QByteArray &b, int v)
{
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>((v >> 8) & 0xff));
}

} // namespace

QImage GifWriter::quantize(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return rgb.convertToFormat(QImage::Format_Indexed8, popularPalette(rgb), Qt::ThresholdDither);
}

QByteArray GifWriter::encode(const QImage &indexed)
{
    const QList<QRgb> palette = indexed.colorTable();

    // The smallest power of two that holds the palette, with at least 2 entries: 5 colours give
    // tableBits 3 and a table of 8.
    int tableBits = 1;
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    // GIF needs an LZW minimum code size of at least 2, even for a 2-colour table.
    const int minCodeSize = std::max(2, tableBits);

    QByteArray gif("GIF89a");
    le16(gif, indexed.width());
    le16(gif, indexed.height());
    // The top bit marks a global table. Colour resolution and table size are both stored as
    // tableBits - 1, so tableBits 3 gives 0xA2.
    gif.push_back(static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    gif.push_back('\0'); // background colour index
    gif.push_back('\0'); // aspect ratio
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        gif.push_back(static_cast<char>(qRed(c)));
        gif.push_back(static_cast<char>(qGreen(c)));
        gif.push_back(static_cast<char>(qBlue(c)));
    }
    gif.push_back(',');
    le16(gif, 0);
    le16(gif, 0);
    le16(gif, indexed.width());
    le16(gif, indexed.height());
    gif.push_back('\0'); // no local table, not interlaced
    gif.push_back(static_cast<char>(minCodeSize));
    const QByteArray data = lzw(indexed, minCodeSize);
    // Data goes in sub-blocks of at most 255 bytes, each preceded by its length. A zero-length
    // block ends the data and ';' ends the file.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        gif.push_back(static_cast<char>(n));
        gif.append(data.constData() + at, n);
    }
    gif.push_back('\0');
    gif.push_back(';');
    return gif;
}
