#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// The video codecs an export can use. The raw strings are the JSON form and the text inside
// preset ids.
enum class ExportCodec { h264, hevc };

template <>
struct EnumTable<ExportCodec> {
  static constexpr std::array cases{
      EnumCase<ExportCodec>{ExportCodec::h264, "h264"},
      EnumCase<ExportCodec>{ExportCodec::hevc, "hevc"},
  };
};

}  // namespace zividadaz
