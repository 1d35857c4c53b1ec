#include "files/ZlibBuffer.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace corvanta {

namespace {

constexpr std::size_t kPrefix = 4;
// Deflate cannot expand more than 1032 to 1 (a 258-byte match in two bits);
// the constant covers the few bytes of an empty or tiny stream.
constexpr std::size_t kMaxRatio = 1032;
constexpr std::size_t kRatioSlack = 64;

uInt chunk(std::size_t n) {
    return static_cast<uInt>(std::min<std::size_t>(n, UINT_MAX));
}

} // namespace

int ZlibBuffer::CompressB(std::vector<uint8_t>& data) const {
    const std::size_t n = data.size();
    if (n > MaxLength)
        return Z_BUF_ERROR;
    std::vector<uint8_t> out;
    try {
        out.resize(kPrefix + compressBound(static_cast<uLong>(n)));
    } catch (const std::bad_alloc&) {
        return Z_MEM_ERROR;
    }
    const auto len = static_cast<uint32_t>(n);
    for (std::size_t i = 0; i < kPrefix; ++i)
        out[i] = static_cast<uint8_t>(len >> (8 * i));
    uLongf streamLen = static_cast<uLongf>(out.size() - kPrefix);
    const int rc = compress(out.data() + kPrefix, &streamLen, data.data(), static_cast<uLong>(n));
    if (rc != Z_OK)
        return rc;
    out.resize(kPrefix + streamLen);
    data.swap(out);
    return Z_OK;
}

int ZlibBuffer::UncompressB(std::vector<uint8_t>& data) const {
    if (data.size() < kPrefix)
        return Z_DATA_ERROR;
    const auto stated = static_cast<int32_t>(
        static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
        static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
    const std::size_t streamSize = data.size() - kPrefix;
    if (stated < 0)
        return Z_DATA_ERROR;
    const auto want = static_cast<std::size_t>(stated);
    if (want > MaxLength || want > streamSize * kMaxRatio + kRatioSlack)
        return Z_DATA_ERROR;

    std::vector<uint8_t> out;
    try {
        out.resize(want);
    } catch (const std::bad_alloc&) {
        return Z_MEM_ERROR;
    }

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return Z_MEM_ERROR;
    const uint8_t* in = data.data() + kPrefix;
    std::size_t inLeft = streamSize;
    std::size_t produced = 0;
    // Once the stated bytes are out, inflating goes on into a scratch buffer
    // only to learn whether the stream ends there or holds more.
    uint8_t scratch[64];
    int result = Z_DATA_ERROR;
    for (;;) {
        if (zs.avail_in == 0 && inLeft > 0) {
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = chunk(inLeft);
            in += zs.avail_in;
            inLeft -= zs.avail_in;
        }
        const bool full = produced == want;
        if (full) {
            zs.next_out = scratch;
            zs.avail_out = sizeof scratch;
        } else {
            zs.next_out = out.data() + produced;
            zs.avail_out = chunk(want - produced);
        }
        const uInt roomBefore = zs.avail_out;
        const uInt inBefore = zs.avail_in;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const uInt got = roomBefore - zs.avail_out;
        if (full && got > 0)
            break; // more bytes than stated
        produced += got;
        if (rc == Z_STREAM_END) {
            // Bytes after the stream are left unread.
            if (produced == want)
                result = Z_OK;
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break; // a data error, a wrong check value, a preset dictionary
        const bool inputDone = zs.avail_in == 0 && inLeft == 0;
        const bool stuck = got == 0 && zs.avail_in == inBefore;
        if ((inputDone && zs.avail_out > 0) || stuck) {
            // The stream stops early: complete when every stated byte came,
            // as when only its check value is missing.
            if (produced == want)
                result = Z_OK;
            break;
        }
    }
    inflateEnd(&zs);
    if (result == Z_OK)
        data.swap(out);
    return result;
}

} // namespace corvanta
