#include "controls/animate/AviClip.h"

#include <cstring>
#include <functional>

namespace controls {

namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
// No clip of ours needs more (all frames together): a bigger one is refused
// rather than decoded.
constexpr size_t kMaxPixels = 64u * 1024u * 1024u;

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool Is(const uint8_t* p, const char* fourcc)
{
    return std::memcmp(p, fourcc, 4) == 0;
}

// The chunks of a RIFF list body, each handed to `fn(id, data, size)`;
// false when one runs past the end.
template <class Fn>
bool Chunks(const uint8_t* p, size_t size, Fn fn)
{
    size_t at = 0;
    while (at + 8 <= size) {
        const uint32_t length = U32(p + at + 4);
        if (length > size - at - 8)
            return false;
        if (!fn(p + at, p + at + 8, static_cast<size_t>(length)))
            return false;
        at += 8 + length + (length & 1);
    }
    return true;
}

} // namespace

bool AviClip::fail(const std::string& why)
{
    m_error = why;
    m_frames.clear();
    return false;
}

bool AviClip::read(const uint8_t* data, size_t size)
{
    m_error.clear();
    m_frames.clear();
    m_width = m_height = m_bits = 0;
    if (!data || size < 12 || !Is(data, "RIFF") || !Is(data + 8, "AVI "))
        return fail("not an AVI file");
    size_t riffSize = U32(data + 4);
    if (riffSize < 4 || riffSize > size - 8)
        riffSize = size - 8;  // a truncated header: read what is there
    const uint8_t* body = data + 12;
    const size_t bodySize = riffSize - 4;

    bool haveFormat = false;
    bool inVideo = false;
    int videoStream = -1;
    int streamIndex = -1;
    std::string error;
    auto frames = [&](const uint8_t* id, const uint8_t* p, size_t n) -> bool {
        // "00db" / "00dc": frames of stream 00 (our video stream's number).
        if (videoStream < 0 || id[0] != static_cast<uint8_t>('0' + videoStream / 10) ||
            id[1] != static_cast<uint8_t>('0' + videoStream % 10))
            return true;
        if (id[2] == 'd' && (id[3] == 'b' || id[3] == 'c')) {
            if (!decodeFrame(p, n, id[3] == 'c' || m_compression == kRle8)) {
                error = m_error;
                return false;
            }
        }
        return true;
    };
    std::function<bool(const uint8_t*, const uint8_t*, size_t)> walk;
    walk = [&](const uint8_t* id, const uint8_t* p, size_t n) -> bool {
        if (Is(id, "LIST")) {
            if (n < 4)
                return false;
            if (Is(p, "movi")) {
                if (!haveFormat) {
                    error = "no video stream before the frames";
                    return false;
                }
                return Chunks(p + 4, n - 4, [&](const uint8_t* cid, const uint8_t* cp, size_t cn) {
                    if (Is(cid, "LIST") && cn >= 4 && Is(cp, "rec "))
                        return Chunks(cp + 4, cn - 4, frames);
                    return frames(cid, cp, cn);
                });
            }
            if (Is(p, "strl"))
                ++streamIndex;
            return Chunks(p + 4, n - 4, walk);
        }
        if (Is(id, "avih")) {
            if (n < 40)
                return false;
            const uint32_t us = U32(p);
            m_msPerFrame = us ? (us + 500) / 1000 : 100;
            if (m_msPerFrame == 0)
                m_msPerFrame = 1;
            return true;
        }
        if (Is(id, "strh")) {
            inVideo = n >= 4 && Is(p, "vids") && videoStream < 0;
            if (inVideo)
                videoStream = streamIndex;
            return true;
        }
        if (Is(id, "strf") && inVideo && !haveFormat) {
            if (n < 40)
                return false;
            const int32_t w = static_cast<int32_t>(U32(p + 4));
            const int32_t h = static_cast<int32_t>(U32(p + 8));
            m_bits = U16(p + 14);
            m_compression = U32(p + 16);
            uint32_t colours = U32(p + 32);
            const uint32_t headerSize = U32(p);
            if (w <= 0 || h == 0 || w > 8192 || (h > 0 ? h : -h) > 8192) {
                error = "frames of an impossible size";
                return false;
            }
            m_width = w;
            m_height = h > 0 ? h : -h;
            if (static_cast<size_t>(m_width) * static_cast<size_t>(m_height) > kMaxPixels) {
                error = "frames too large";
                return false;
            }
            const bool ok = (m_bits == 8 && (m_compression == kRgb || m_compression == kRle8)) ||
                            ((m_bits == 16 || m_bits == 24 || m_bits == 32) && m_compression == kRgb);
            if (!ok) {
                error = "a video format this control does not decode";
                return false;
            }
            if (m_bits == 8) {
                if (colours == 0 || colours > 256)
                    colours = 256;
                const size_t table = headerSize;
                if (table > n)
                    return false;
                const size_t room = (n - table) / 4;
                m_palette.assign(256, 0);
                for (size_t i = 0; i < colours && i < room; ++i) {
                    const uint8_t* q = p + table + i * 4;
                    m_palette[i] = (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0];
                }
                m_indices.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
            }
            haveFormat = true;
            return true;
        }
        return true;
    };
    if (!Chunks(body, bodySize, walk))
        return fail(error.empty() ? "the chunks of the file do not fit together" : error);
    if (!error.empty())
        return fail(error);
    if (!haveFormat)
        return fail("no video stream");
    if (m_frames.empty())
        return fail("no frames");
    return true;
}

bool AviClip::decodeFrame(const uint8_t* p, size_t n, bool compressed)
{
    const size_t w = static_cast<size_t>(m_width), h = static_cast<size_t>(m_height);
    // Every frame is kept decoded: a file of very many frames is refused
    // before it takes all memory.
    if ((m_frames.size() + 1) * w * h > kMaxPixels)
        return fail("too many frames");
    std::vector<uint32_t> out(w * h);
    if (m_bits == 8 && compressed) {
        // BI_RLE8 over the previous frame: runs, literal stretches, end of
        // line, end of frame and skips ("delta").
        size_t x = 0, y = 0, at = 0;
        bool done = false;
        while (!done && at + 1 < n) {
            const uint8_t count = p[at], value = p[at + 1];
            at += 2;
            if (count) {
                for (int i = 0; i < count && x < w; ++i)
                    if (y < h)
                        m_indices[y * w + x++] = value;
                continue;
            }
            switch (value) {
            case 0: x = 0; ++y; break;
            case 1: done = true; break;
            case 2:
                if (at + 1 >= n)
                    return fail("a skip past the end of a frame");
                x += p[at];
                y += p[at + 1];
                at += 2;
                break;
            default: {
                const size_t run = value;
                if (at + run > n)
                    return fail("a literal stretch past the end of a frame");
                for (size_t i = 0; i < run; ++i)
                    if (x < w && y < h)
                        m_indices[y * w + x++] = p[at + i];
                at += run + (run & 1);
                break;
            }
            }
        }
        for (size_t row = 0; row < h; ++row)
            for (size_t col = 0; col < w; ++col)
                out[row * w + col] = m_palette[m_indices[(h - 1 - row) * w + col]];
        m_frames.push_back(std::move(out));
        return true;
    }
    const size_t stride = ((w * static_cast<size_t>(m_bits) + 31) / 32) * 4;
    if (n < stride * h)
        return fail("a frame shorter than its size says");
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* src = p + (h - 1 - row) * stride;
        uint32_t* dst = out.data() + row * w;
        for (size_t col = 0; col < w; ++col) {
            switch (m_bits) {
            case 8:
                m_indices[(h - 1 - row) * w + col] = src[col];
                dst[col] = m_palette[src[col]];
                break;
            case 16: {
                const uint16_t v = U16(src + col * 2);  // 5-5-5
                const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                dst[col] = ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
                break;
            }
            case 24: dst[col] = (src[col * 3 + 2] << 16) | (src[col * 3 + 1] << 8) | src[col * 3]; break;
            default: dst[col] = (src[col * 4 + 2] << 16) | (src[col * 4 + 1] << 8) | src[col * 4]; break;
            }
        }
    }
    m_frames.push_back(std::move(out));
    return true;
}

} // namespace controls
