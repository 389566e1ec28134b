#include "engine/media/FfmpegOnDemand.h"

#include <dlfcn.h>

#include <cerrno>
#include <memory>
#include <string>

extern "C" {
#include <libavdevice/version.h>
#include <libavfilter/version.h>
#include <libavutil/macros.h>
}

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {
namespace {

// An opened library, closed again unless every function was found in it.
struct LibraryCloser {
  void operator()(void* library) const noexcept { dlclose(library); }
};
using LibraryPtr = std::unique_ptr<void, LibraryCloser>;

// The library's file by the major version the engine was built against, so a newer, incompatible
// FFmpeg installed beside it is never picked up.
LibraryPtr openFfmpegLibrary(const char* file) {
  LibraryPtr library(dlopen(file, RTLD_NOW | RTLD_LOCAL));
  if (!library) {
    const char* reason = dlerror();
    throw FfmpegError(std::string("Loading ") + file + (reason != nullptr ? std::string(" (") + reason + ")" : ""),
                      AVERROR(ENOENT));
  }
  return library;
}

template <class Function>
void resolveFunction(const LibraryPtr& library, const char* file, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library.get(), name));
  if (function == nullptr) throw FfmpegError(std::string("Finding ") + name + " in " + file, AVERROR(ENOSYS));
}

FilterFunctions loadFilterFunctions() {
  static constexpr const char* kFile = "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR);
  LibraryPtr library = openFfmpegLibrary(kFile);
  FilterFunctions functions;
  resolveFunction(library, kFile, "avfilter_graph_alloc", functions.graphAlloc);
  resolveFunction(library, kFile, "avfilter_graph_free", functions.graphFree);
  resolveFunction(library, kFile, "avfilter_graph_create_filter", functions.graphCreateFilter);
  resolveFunction(library, kFile, "avfilter_graph_parse_ptr", functions.graphParse);
  resolveFunction(library, kFile, "avfilter_graph_config", functions.graphConfig);
  resolveFunction(library, kFile, "avfilter_get_by_name", functions.filterByName);
  resolveFunction(library, kFile, "avfilter_inout_alloc", functions.inOutAlloc);
  resolveFunction(library, kFile, "avfilter_inout_free", functions.inOutFree);
  resolveFunction(library, kFile, "av_buffersrc_add_frame_flags", functions.sourceAddFrame);
  resolveFunction(library, kFile, "av_buffersink_get_frame", functions.sinkGetFrame);
  // Never unloaded once in use: FFmpeg's registries point into the library for the life of the
  // process.
  library.release();
  return functions;
}

DeviceFunctions loadDeviceFunctions() {
  static constexpr const char* kFile = "libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR);
  LibraryPtr library = openFfmpegLibrary(kFile);
  DeviceFunctions functions;
  resolveFunction(library, kFile, "avdevice_register_all", functions.registerAll);
  library.release();  // never unloaded, as above
  return functions;
}

}  // namespace

const FilterFunctions& filterFunctions() {
  // A throwing initializer leaves the static uninitialised, so the next call tries again.
  static const FilterFunctions functions = loadFilterFunctions();
  return functions;
}

const DeviceFunctions& deviceFunctions() {
  static const DeviceFunctions functions = loadDeviceFunctions();
  return functions;
}

}  // namespace zividadaz::media
