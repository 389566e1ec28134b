#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zividadaz::app {

// What the windows draw with. Without a GPU, OpenGL is Mesa's emulation on the CPU, which loads
// and compiles with LLVM at start-up and holds tens of MiB more than Qt Quick's own software
// renderer, drawing the same pictures (every component paints on the CPU): there the software
// renderer is chosen. A backend the user names in the environment is kept. Before the
// application object is made.
struct RendererChoice {
  using Environment = std::function<std::optional<std::string>(const char* name)>;

  // Whether a GPU device (a DRM card or render node) is under `devices`.
  static bool hasGpuDevice(const std::filesystem::path& devices);
  // Whether the software renderer is the one to take.
  static bool prefersSoftware(const std::filesystem::path& devices, const Environment& environment);
  // Chooses for this process: /dev/dri and its environment.
  static void apply();
};

}  // namespace zividadaz::app
