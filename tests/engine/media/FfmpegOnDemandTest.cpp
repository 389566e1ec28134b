// libavfilter and libavdevice stay out of the start of every program linked against the engine and
// come in whole on first use.
#include "engine/media/FfmpegOnDemand.h"

#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <string_view>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

extern ElfW(Dyn) _DYNAMIC[];

namespace zividadaz::media {
namespace ffmpeg_on_demand_test {

// The libraries this executable names for the dynamic loader to bring in before main.
std::vector<std::string_view> librariesNeededAtStart() {
  const char* names = nullptr;
  for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) names = reinterpret_cast<const char*>(entry->d_un.d_ptr);
  }
  std::vector<std::string_view> needed;
  for (const ElfW(Dyn)* entry = _DYNAMIC; names != nullptr && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_NEEDED) needed.emplace_back(names + entry->d_un.d_val);
  }
  return needed;
}

TEST(FfmpegOnDemandTest, NeitherLibraryIsLinkedAtStart) {
  const std::vector<std::string_view> needed = librariesNeededAtStart();
  // The walk itself works: the engine's own FFmpeg libraries are there.
  EXPECT_NE(std::find_if(needed.begin(), needed.end(), [](std::string_view name) { return name.starts_with("libavformat"); }),
            needed.end());
  for (const std::string_view name : needed) {
    EXPECT_FALSE(name.starts_with("libavfilter") || name.starts_with("libavdevice")) << name;
  }
}

TEST(FfmpegOnDemandTest, FirstUseLoadsEveryFunctionOnce) {
  const FilterFunctions& filters = filterFunctions();
  for (const void* function :
       {reinterpret_cast<const void*>(filters.graphAlloc), reinterpret_cast<const void*>(filters.graphFree),
        reinterpret_cast<const void*>(filters.graphCreateFilter), reinterpret_cast<const void*>(filters.graphParse),
        reinterpret_cast<const void*>(filters.graphConfig), reinterpret_cast<const void*>(filters.filterByName),
        reinterpret_cast<const void*>(filters.inOutAlloc), reinterpret_cast<const void*>(filters.inOutFree),
        reinterpret_cast<const void*>(filters.sourceAddFrame), reinterpret_cast<const void*>(filters.sinkGetFrame)}) {
    EXPECT_NE(function, nullptr);
  }
  EXPECT_EQ(&filterFunctions(), &filters);
  EXPECT_NE(filters.filterByName("atempo"), nullptr);

  // The camera's input format exists only once libavdevice has registered its devices.
  deviceFunctions().registerAll();
  EXPECT_NE(av_find_input_format("video4linux2"), nullptr);
}

}  // namespace ffmpeg_on_demand_test
}  // namespace zividadaz::media
