#pragma once

#include "common/Error.h"

namespace corvanta::testing {

// The number of the Error the call throws; 0 when it throws none.
template <typename F> int errorOf(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace corvanta::testing
