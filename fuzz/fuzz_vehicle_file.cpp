// Feeds the vehicle-file reader. The first byte chooses how the rest is
// used, so that mutations reach past the compression and the scrambling:
//   0..84    the bytes of a file as they are;
//   85..169  the body of a compressed file, wrapped in a valid header;
//   170..255 plain record lines, written as the older scrambled line form.
// A design that opened is collected for saving again.

#include "MemoryDesignTree.h"
#include "NullProgress.h"
#include "engine/DesignEngine.h"
#include "files/LineScrambler.h"
#include "files/VehicleFile.h"
#include "files/ZlibBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace corvanta;

namespace {

std::string compressedFile(std::string_view body) {
    std::vector<uint8_t> data(body.begin(), body.end());
    if (ZlibBuffer().CompressB(data) != 0)
        return {};
    std::string file = {'\x0A', 100, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
    file.append(data.begin(), data.end());
    return file;
}

std::string lineFormFile(std::string_view plain, const std::string& key) {
    std::string file = ScrambleLine(ScrambleLine("2,0,5", VersionLineKey(key)), key) + "\r\n";
    std::size_t start = 0;
    while (start <= plain.size()) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string_view::npos)
            end = plain.size();
        file += ScrambleLine(std::string(plain.substr(start, end - start)), key) + "\r\n";
        start = end + 1;
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    DesignEngine engine;
    MemoryDesignTree tree;
    NullProgress progress;
    std::string file;
    if (data[0] < 85)
        file = std::string(rest);
    else if (data[0] < 170)
        file = compressedFile(rest);
    else
        file = lineFormFile(rest, engine.FileLineKey());
    if (ReadVehicleBytes(file, engine, tree, progress))
        CollectVehicleRecords(engine, tree);
    return 0;
}
