#pragma once

// libavfilter and libavdevice, loaded the first time they are used. Linked to the executable they
// would bring some sixty shared libraries of their own (SDL, OpenAL, JACK, speech synthesis,
// FireWire…) into every start of the application, while only the audio tempo filter and the
// camera need them. Each table is filled once, on first use, from any thread.

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace zividadaz::media {

// The libavfilter functions the engine calls.
struct FilterFunctions {
  decltype(&avfilter_graph_alloc) graphAlloc = nullptr;
  decltype(&avfilter_graph_free) graphFree = nullptr;
  decltype(&avfilter_graph_create_filter) graphCreateFilter = nullptr;
  decltype(&avfilter_graph_parse_ptr) graphParse = nullptr;
  decltype(&avfilter_graph_config) graphConfig = nullptr;
  decltype(&avfilter_get_by_name) filterByName = nullptr;
  decltype(&avfilter_inout_alloc) inOutAlloc = nullptr;
  decltype(&avfilter_inout_free) inOutFree = nullptr;
  decltype(&av_buffersrc_add_frame_flags) sourceAddFrame = nullptr;
  decltype(&av_buffersink_get_frame) sinkGetFrame = nullptr;
};

// The libavdevice functions the engine calls.
struct DeviceFunctions {
  decltype(&avdevice_register_all) registerAll = nullptr;
};

// Load the library on first use. Throw an `FfmpegError` when it cannot be loaded or lacks a
// function; a later call tries again.
const FilterFunctions& filterFunctions();
const DeviceFunctions& deviceFunctions();

}  // namespace zividadaz::media
