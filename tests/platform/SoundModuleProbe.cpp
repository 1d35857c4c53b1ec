// A program folder's sound player: plays the wave file named on its command
// line and says which sound module and audio library the process holds
// before and after, one line each ("start: ..." and "played: ...", the
// paths separated by blanks). Copied into a folder of a test's own, it shows
// what a program copied there loads.

#include "platform/SoundPlayer.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

#include <link.h>

namespace {

std::string loadedAudioCode() {
    std::string paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("corvanta_sound") != std::string::npos ||
                name.find("libQt6Multimedia") != std::string::npos)
                *static_cast<std::string*>(data) += " " + name;
            return 0;
        },
        &paths);
    return paths;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    std::printf("start:%s\n", loadedAudioCode().c_str());
    corvanta::SoundPlayer player;
    player.play(QString::fromLocal8Bit(argv[1]));
    std::printf("played:%s\n", loadedAudioCode().c_str());
    player.stop();
    return 0;
}
