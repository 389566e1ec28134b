#include "engine/capture/camera/V4l2CameraDeviceSource.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <system_error>

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/desktop/V4l2DeviceList.h"
#include "engine/media/FfmpegOnDemand.h"

namespace zividadaz {
namespace {

// The "by-id" link names, by the node they point to. A node with several links (one per
// interface) takes the first in name order.
std::map<std::filesystem::path, std::string> byIdNames(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> links;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    links.push_back(it->path());
  }
  std::sort(links.begin(), links.end());
  std::map<std::filesystem::path, std::string> names;
  for (const auto& link : links) {
    std::error_code resolveError;
    const std::filesystem::path target = std::filesystem::canonical(link, resolveError);
    if (!resolveError) names.emplace(target, link.filename().string());
  }
  return names;
}

}  // namespace

std::vector<CameraDevice> V4l2CameraDeviceSource::devices() const {
  const auto names = byIdNames(byIdFolder_);
  std::vector<CameraDevice> devices;
  for (const auto& node : desktop::listV4l2CaptureDevices(deviceFolder_)) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(node.path, error);
    const auto named = error ? names.end() : names.find(target);
    devices.push_back({named != names.end() ? named->second : node.path.string(), node.path});
  }
  return devices;
}

media::InputFormatContextPtr V4l2CameraDeviceSource::open(const CameraDevice& device) const {
  static std::once_flag registered;
  std::call_once(registered, [] { media::deviceFunctions().registerAll(); });
  const AVInputFormat* format = av_find_input_format("video4linux2");
  if (format == nullptr) throw media::FfmpegError("Finding the video4linux2 input", AVERROR_DEMUXER_NOT_FOUND);
  AVFormatContext* raw = nullptr;
  media::checkFfmpeg(avformat_open_input(&raw, device.path.c_str(), format, nullptr), "Opening the camera");
  return media::InputFormatContextPtr(raw);
}

}  // namespace zividadaz
