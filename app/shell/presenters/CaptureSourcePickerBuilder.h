#pragma once

#include <span>
#include <string_view>

#include "app/shell/presenters/CaptureSourcePickerPresentation.h"

namespace zividadaz::app::CaptureSourcePickerBuilder {

// Filters `sources` by `searchText` and groups what matches: the displays sorted by title, then
// one section per application (the window's exact subtitle) in name order, its windows sorted by
// title. Names compare as the user's language sorts them, ignoring case; equal ones keep their
// incoming order. The search is trimmed and matches title, subtitle or picker label, ignoring
// case. `selectedSourceTitle` comes from the unfiltered list.
CaptureSourcePickerPresentation makePresentation(std::span<const CaptureSourceOption> sources,
                                                 std::string_view selectedSourceID, std::string_view searchText);

}  // namespace zividadaz::app::CaptureSourcePickerBuilder
