#include "engine/desktop/PulseAudioSourceList.h"

#include "engine/desktop/PulseAudioConnection.h"

namespace zividadaz::desktop {
namespace {

struct SourceListing {
  std::vector<PulseAudioInputSource> sources;
  bool failed = false;
};

void collectSource(pa_context*, const pa_source_info* info, int eol, void* user) {
  auto* listing = static_cast<SourceListing*>(user);
  if (eol < 0) {
    listing->failed = true;
    return;
  }
  if (eol > 0 || info == nullptr) return;
  if (info->monitor_of_sink != PA_INVALID_INDEX) return;
  listing->sources.push_back({info->name != nullptr ? info->name : "",
                              info->description != nullptr ? info->description : ""});
}

}  // namespace

std::vector<PulseAudioInputSource> listPulseAudioInputSources(const std::optional<std::string>& server,
                                                              std::chrono::milliseconds timeout) {
  PulseAudioConnection connection(server, "Zividadaz", timeout);
  SourceListing listing;
  connection.wait(pa_context_get_source_info_list(connection.context(), collectSource, &listing),
                  "pa_context_get_source_info_list");
  if (listing.failed) {
    throw PulseAudioError("pa_context_get_source_info_list", pa_context_errno(connection.context()));
  }
  return std::move(listing.sources);
}

}  // namespace zividadaz::desktop
