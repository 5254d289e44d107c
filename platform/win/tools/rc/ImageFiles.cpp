#include "ImageFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace rc {

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return le16(b, at) | (uint32_t(le16(b, at + 2)) << 16); }
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

bool isPng(const std::vector<uint8_t>& b, size_t at = 0)
{
    return b.size() >= at + 8 && memcmp(b.data() + at, kPngSignature, 8) == 0;
}

bool isDibHeaderSize(uint32_t size) { return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

} // namespace

std::vector<uint8_t> readBinaryFile(const std::string& path, const Location& where)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(where, "cannot open '" + path + "'");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> bitmapResource(const std::vector<uint8_t>& file, const std::string& path, const Location& where)
{
    if (isPng(file))
        return file;
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M')
        throw CompileError(where, "'" + path + "' is neither a BMP nor a PNG file");
    if (!isDibHeaderSize(le32(file, 14)))
        throw CompileError(where, "'" + path + "' has a bitmap header of an unknown kind");
    return std::vector<uint8_t>(file.begin() + 14, file.end());
}

std::vector<IconImage> iconFileImages(const std::vector<uint8_t>& file, bool cursor, const std::string& path,
                                      const Location& where)
{
    const char* kind = cursor ? "cursor" : "icon";
    auto bad = [&](const std::string& why) { return CompileError(where, "'" + path + "' is not a valid " + kind + " file: " + why); };
    if (file.size() < 6 || le16(file, 0) != 0 || (le16(file, 2) != 1 && le16(file, 2) != 2))
        throw bad("no icon directory at its start");
    if (le16(file, 2) != (cursor ? 2 : 1))
        throw CompileError(where, "'" + path + "' is " + (cursor ? "an icon" : "a cursor") + " file, not " +
                                      (cursor ? "a cursor" : "an icon") + " file");
    unsigned count = le16(file, 4);
    if (count == 0)
        throw bad("it holds no image");
    if (file.size() < 6 + size_t(count) * 16)
        throw bad("the directory is cut short");

    std::vector<IconImage> images;
    for (unsigned i = 0; i < count; ++i) {
        size_t entry = 6 + size_t(i) * 16;
        uint32_t size = le32(file, entry + 8);
        uint32_t offset = le32(file, entry + 12);
        if (size < 12 || offset > file.size() || size > file.size() - offset)
            throw bad("image " + std::to_string(i + 1) + " lies outside the file");
        IconImage image;
        image.bits.assign(file.begin() + offset, file.begin() + offset + size);
        image.width = file[entry] ? file[entry] : 256;
        image.height = file[entry + 1] ? file[entry + 1] : 256;
        image.colorCount = file[entry + 2];
        image.planes = cursor ? 1 : le16(file, entry + 4);
        image.bitCount = cursor ? 0 : le16(file, entry + 6);
        image.hotspotX = cursor ? le16(file, entry + 4) : 0;
        image.hotspotY = cursor ? le16(file, entry + 6) : 0;
        if (isPng(image.bits)) {
            if (image.bits.size() < 24)
                throw bad("image " + std::to_string(i + 1) + " is a PNG without its header");
            image.width = be32(image.bits, 16);
            image.height = be32(image.bits, 20);
            if (!image.bitCount)
                image.bitCount = 32;
        } else {
            if (!isDibHeaderSize(le32(image.bits, 0)) || image.bits.size() < 16)
                throw bad("image " + std::to_string(i + 1) + " is neither a bitmap nor a PNG");
            if (le32(image.bits, 0) >= 40) {
                image.width = le32(image.bits, 4);
                image.height = le32(image.bits, 8) / 2;  // the DIB holds the XOR and the AND halves
            }
            if (!image.bitCount)
                image.bitCount = le16(image.bits, le32(image.bits, 0) >= 40 ? 14 : 10);
        }
        if (!image.planes)
            image.planes = 1;
        if (image.width == 0 || image.height == 0 || image.width > 256 || image.height > 256)
            throw bad("image " + std::to_string(i + 1) + " is not between 1 and 256 pixels wide and high");
        images.push_back(std::move(image));
    }
    return images;
}

} // namespace rc
