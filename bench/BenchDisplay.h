#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::bench {

// The X display a bench program works on ($DISPLAY). Without one that answers, the program says
// so and ends with status 1 before any work, rather than dying of an uncaught error.
inline desktop::XcbDisplayConnection connectToBenchDisplay(const char* program) {
  try {
    return desktop::connectToDisplay(std::nullopt);
  } catch (const desktop::XcbError& error) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "%s: no X display to work on (DISPLAY is %s%s%s): %s\n"
                 "Run it on a desktop, for instance under scripts/with-test-desktop.sh.\n",
                 program, display != nullptr ? "\"" : "not set", display != nullptr ? display : "",
                 display != nullptr ? "\"" : "", error.what());
    std::exit(1);
  }
}

}  // namespace zividadaz::bench
