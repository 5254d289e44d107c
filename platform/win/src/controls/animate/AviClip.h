// A silent AVI clip read into memory: the frames of its first video stream
// decoded to 32-bit pixels, top row first. Reads 8-bit frames (uncompressed
// or BI_RLE8, whose frames after a key frame hold only what changed) and
// uncompressed 16-, 24- and 32-bit ones; anything else, and any file whose
// chunks do not fit together, is refused with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace controls {

class AviClip {
public:
    // Reads the clip from the bytes of a file or resource.
    bool read(const uint8_t* data, size_t size);
    const std::string& error() const { return m_error; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int frameCount() const { return static_cast<int>(m_frames.size()); }
    unsigned msPerFrame() const { return m_msPerFrame; }
    // 0x00RRGGBB pixels, width() * height() of them.
    const std::vector<uint32_t>& frame(int index) const { return m_frames[static_cast<size_t>(index)]; }

private:
    bool fail(const std::string& why);
    bool decodeFrame(const uint8_t* data, size_t size, bool compressed);

    std::string m_error;
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    uint32_t m_compression = 0;
    unsigned m_msPerFrame = 100;
    std::vector<uint32_t> m_palette;
    std::vector<uint8_t> m_indices;  // the last 8-bit frame, bottom row first (RLE frames change it)
    std::vector<std::vector<uint32_t>> m_frames;
};

} // namespace controls
