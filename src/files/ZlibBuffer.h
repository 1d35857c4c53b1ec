#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvanta {

// A byte buffer compressed behind its length: 4 bytes of the signed
// little-endian number of bytes, then zlib's stream of them.
class ZlibBuffer {
public:
    // The largest buffer either direction accepts. A stated length above it
    // is taken for a corrupt prefix, not for a request to allocate.
    static constexpr std::size_t MaxLength = std::size_t{512} * 1024 * 1024;

    // Replaces data by the prefixed stream at zlib's default level and
    // returns zlib's status (0 = Z_OK). A buffer above MaxLength is refused
    // with Z_BUF_ERROR and left unchanged.
    int CompressB(std::vector<uint8_t>& data) const;

    // Replaces a prefixed stream by exactly as many bytes as its prefix
    // states and returns 0. A missing or partial Adler-32 value and bytes
    // after the stream are tolerated. Anything else that does not give
    // exactly the stated bytes (a buffer under 4 bytes, a negative or
    // impossible length, corrupt data, a wrong check value, a stream that
    // yields fewer or more bytes) returns Z_DATA_ERROR and leaves data
    // unchanged. Never allocates more than the stated length.
    int UncompressB(std::vector<uint8_t>& data) const;
};

} // namespace corvanta
