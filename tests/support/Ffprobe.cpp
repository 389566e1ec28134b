#include "tests/support/Ffprobe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ProcessRunner.h"

namespace zividadaz::testing {

nlohmann::json probeMedia(const std::filesystem::path& file, bool countFrames) {
  std::vector<std::string> arguments{"ffprobe", "-v", "error", "-print_format", "json", "-show_format", "-show_streams"};
  if (countFrames) arguments.push_back("-count_frames");
  arguments.push_back(file.string());
  const ProcessOutput output = runProcess(arguments);
  EXPECT_EQ(output.exitCode, 0) << "ffprobe failed on " << file << ": " << output.standardError;
  if (output.exitCode != 0) return nullptr;
  return nlohmann::json::parse(output.standardOutput, nullptr, false);
}

std::string decodingErrors(const std::filesystem::path& file) {
  // Frames pass with their own times: a recording's irregular frame times would otherwise be
  // rounded onto a guessed rate, and the null output would complain about the rounding.
  const ProcessOutput output = runProcess({"ffmpeg", "-nostdin", "-v", "error", "-i", file.string(), "-fps_mode",
                                           "passthrough", "-enc_time_base", "-1", "-f", "null", "-"});
  if (output.exitCode != 0 && output.standardError.empty()) return "ffmpeg ended with " + std::to_string(output.exitCode);
  return output.standardError;
}

const nlohmann::json* firstStream(const nlohmann::json& probe, const char* codecType) {
  if (!probe.is_object() || !probe.contains("streams")) return nullptr;
  for (const auto& stream : probe["streams"]) {
    if (stream.value("codec_type", "") == codecType) return &stream;
  }
  return nullptr;
}

std::vector<StreamEnd> streamEnds(const std::filesystem::path& file) {
  const nlohmann::json probe = probeMedia(file);
  std::vector<StreamEnd> ends;
  if (!probe.is_object() || !probe.contains("streams")) return ends;
  for (const auto& stream : probe["streams"]) {
    // The track's own span: a picture is shown until the next one, and the movie says so in the
    // length it gives its last sample, where ffprobe gives the packet its nominal length.
    double stated = 0;
    if (stream.contains("duration")) {
      stated = std::stod(stream["duration"].get<std::string>());
      if (stream.contains("start_time")) stated += std::stod(stream["start_time"].get<std::string>());
    }
    ends.push_back({stream.value("codec_type", ""), stated});
  }
  const ProcessOutput output = runProcess({"ffprobe", "-v", "error", "-print_format", "json", "-show_entries",
                                           "packet=stream_index,pts_time,duration_time", file.string()});
  EXPECT_EQ(output.exitCode, 0) << "ffprobe failed on " << file << ": " << output.standardError;
  const nlohmann::json packets = nlohmann::json::parse(output.standardOutput, nullptr, false);
  if (!packets.is_object() || !packets.contains("packets")) return ends;
  for (const auto& packet : packets["packets"]) {
    const auto index = packet.value("stream_index", -1);
    if (index < 0 || static_cast<std::size_t>(index) >= ends.size() || !packet.contains("pts_time")) continue;
    const double end = std::stod(packet["pts_time"].get<std::string>()) +
                       std::stod(packet.value("duration_time", std::string("0")));
    ends[static_cast<std::size_t>(index)].seconds = std::max(ends[static_cast<std::size_t>(index)].seconds, end);
  }
  return ends;
}

}  // namespace zividadaz::testing
