#pragma once

namespace corvanta {

// The program's own version: major, minor and revision, fixed at build time.
struct ProgramVersion {
    int major, minor, revision;
};

constexpr ProgramVersion kProgramVersion{CORVANTA_VERSION_MAJOR, CORVANTA_VERSION_MINOR,
                                         CORVANTA_VERSION_REVISION};

} // namespace corvanta
