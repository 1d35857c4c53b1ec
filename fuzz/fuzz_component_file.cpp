// Feeds the saved-component reader with a component waiting in a small
// design. The first byte chooses how the rest is used: below 128 the bytes of
// a file as they are; otherwise plain lines, written scrambled after a
// summary line as the save does.

#include "engine/DesignEngine.h"
#include "files/ComponentFile.h"
#include "files/LineScrambler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    DesignEngine engine;
    engine.AddComponent(1, "1_", "", 44, "Body", false);
    engine.AddComponent(14, "2_", "1_", 24, "turret", false);
    engine.AddComponent(316, "3_", "2_", 58, "part", true);
    std::string file;
    if (data[0] < 128) {
        file = std::string(rest);
    } else {
        file = " 316  58  58 part\r\n";
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t end = rest.find('\n', start);
            if (end == std::string_view::npos)
                end = rest.size();
            file +=
                ScrambleLine(std::string(rest.substr(start, end - start)), engine.FileLineKey()) +
                "\r\n";
            start = end + 1;
        }
    }
    LoadComponentBytes(engine, file, "3_", "2_");
    return 0;
}
