/*
 * Exercises a codec that turns a byte vector, in place, into a four-byte little-endian length
 * followed by a zlib stream, and back again. Plain bytes come from a seeded generator and pass
 * through a helper that compresses a copy; the result is then compared with zlib's own output,
 * expanded again or damaged on purpose. Another helper builds the same layout by hand, so that a
 * test can state a length the stream does not have. Each codec call uses a fresh object.
 */
#include "files/ZlibBuffer.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace corvanta;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes textBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Text-like bytes that compress well but not trivially.
Bytes sample(std::size_t n) {
    // The fixed seed and the plain remainder below give the same bytes on every platform; a
    // standard distribution could differ between libraries.
    std::mt19937 rng(7);
    const std::string words[] = {"Body|", "Armor", " 12.5", "[|a|b", "turret", "\xFE", " -3"};
    Bytes out;
    out.reserve(n);
    while (out.size() < n) {
        const std::string& w = words[rng() % 7];
        out.insert(out.end(), w.begin(), w.end());
    }
    // The last word may run past n, so the surplus is cut off; for n = 0 the loop never runs.
    out.resize(n);
    return out;
}

Bytes compressed(const Bytes& plain) {
    Bytes b = plain;
    EXPECT_EQ(ZlibBuffer().CompressB(b), Z_OK);
    return b;
}

Bytes withPrefix(int32_t stated, const Bytes& stream) {
    // Going through unsigned makes the shifts work for negative lengths: -1 becomes FF FF FF FF,
    // and 5000 (0x1388) becomes 88 13 00 00.
    const auto u = static_cast<uint32_t>(stated);
    Bytes out(4 + stream.size());
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = uint8_t(u >> (8 * i));
    std::copy(stream.begin(), stream.end(), out.begin() + 4);
    return out;
}

} // namespace

TEST(ZlibTest, RoundTripsAndStatesTheLengthUpFront) {
    for (const std::size_t n :
         {std::size_t{0}, std::size_t{1}, std::size_t{300}, std::size_t{1} << 20}) {
        const Bytes plain = sample(n);
        Bytes b = compressed(plain);
        ASSERT_GE(b.size(), 4u);
        // Only the fourth byte needs the cast: shifted by 24 as an int, 0x80 or more would reach
        // the sign bit.
        const uint32_t stated = b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
        EXPECT_EQ(stated, n);
        if (n > 1000) {
            EXPECT_LT(b.size(), n / 2) << "the default level should compress text";
        }
        EXPECT_EQ(ZlibBuffer().UncompressB(b), Z_OK) << n;
        EXPECT_EQ(b, plain) << n;
    }
}

TEST(ZlibTest, EmptyBufferIsAZeroPrefixAndTheStreamOfNothing) {
    Bytes b;
    ASSERT_EQ(ZlibBuffer().CompressB(b), Z_OK);
    // zlib's stream of no bytes at the default level: header, an empty final
    // block and the Adler-32 of nothing (1).
    EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

TEST(ZlibTest, MatchesZlibsOwnCompressAtTheDefaultLevel) {
    const Bytes plain = sample(5000);
    Bytes expected(compressBound(plain.size()));
    // `len` carries the capacity in and the real stream size out, hence the resize after the call.
    uLongf len = expected.size();
    ASSERT_EQ(compress(expected.data(), &len, plain.data(), plain.size()), Z_OK);
    expected.resize(len);
    EXPECT_EQ(compressed(plain), withPrefix(5000, expected));
}

TEST(ZlibTest, ToleratesAMissingCheckValueAndTrailingBytes) {
    const Bytes plain = sample(100000);
    const Bytes good = compressed(plain);
    // The stream ends with its four-byte Adler-32, so these cuts leave the deflate data itself
    // complete.
    Bytes noCheck(good.begin(), good.end() - 4);
    Bytes halfCheck(good.begin(), good.end() - 2);
    Bytes trailing = good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k', 0, 0xFF});
    for (Bytes* b : {&noCheck, &halfCheck, &trailing}) {
        EXPECT_EQ(ZlibBuffer().UncompressB(*b), Z_OK);
        EXPECT_EQ(*b, plain);
    }
    Bytes empty = compressed({});
    empty.resize(empty.size() - 4);
    EXPECT_EQ(ZlibBuffer().UncompressB(empty), Z_OK);
    EXPECT_TRUE(empty.empty());
}

TEST(ZlibTest, RejectsBadBuffersAndLeavesThemUnchanged) {
    const Bytes plain = sample(20000);
    const Bytes good = compressed(plain);
    const Bytes stream(good.begin() + 4, good.end());
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        // XOR with a non-zero value is certain to change the byte.
        b.at(at) ^= 0x5A;
        return b;
    };
    struct Case {
        const char* what;
        Bytes data;
    };
    // Deflate expands by at most about 1032 to 1, so 1100 times the stream size is a length no
    // stream can reach. The two off-by-one rows state 20001 and 19999 for a stream that yields
    // 20000.
    const Case cases[] = {
        {"nothing", {}},
        {"three bytes", {1, 0, 0}},
        {"prefix only", {5, 0, 0, 0}},
        {"negative length", withPrefix(-1, stream)},
        {"2 GB stated in 1 KB", withPrefix(INT32_MAX, Bytes(1020, 0x78))},
        {"more than deflate can expand", withPrefix(int32_t(stream.size() * 1100), stream)},
        {"beyond the cap", withPrefix(int32_t(ZlibBuffer::MaxLength + 1), Bytes(1 << 20, 0))},
        {"flipped header byte", flipped(4)},
        {"flipped byte in the data", flipped(good.size() / 2)},
        {"flipped check value", flipped(good.size() - 1)},
        {"stream cut in half", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"states one byte more", withPrefix(int32_t(plain.size() + 1), stream)},
        {"states one byte less", withPrefix(int32_t(plain.size() - 1), stream)},
        {"no stream", withPrefix(0, textBytes("not a zlib stream"))},
    };
    for (const Case& k : cases) {
        Bytes b = k.data;
        EXPECT_NE(ZlibBuffer().UncompressB(b), Z_OK) << k.what;
        EXPECT_EQ(b, k.data) << k.what;
    }
}
