#include "tests/support/DamagedMedia.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ProcessRunner.h"

namespace zividadaz::testing {

namespace {

// The packets of the first `stream` of `file` as ffprobe lists them, each with its time, place
// and size; an empty list, failing the calling test, when it lists none.
nlohmann::json packetsOf(const std::filesystem::path& file, DamagedStream stream) {
  const ProcessOutput listed =
      runProcess({"ffprobe", "-v", "error", "-select_streams", stream == DamagedStream::video ? "v:0" : "a:0",
                  "-show_entries", "packet=pts_time,pos,size", "-print_format", "json", file.string()});
  EXPECT_EQ(listed.exitCode, 0) << listed.standardError;
  const nlohmann::json packets = nlohmann::json::parse(listed.standardOutput, nullptr, false);
  if (!packets.is_object() || !packets.contains("packets")) {
    ADD_FAILURE() << "no packets listed for " << file;
    return nlohmann::json::array();
  }
  return packets["packets"];
}

}  // namespace

int damagePacketsFrom(const std::filesystem::path& file, DamagedStream stream, double fromSeconds) {
  const nlohmann::json packets = packetsOf(file, stream);
  std::fstream movie(file, std::ios::in | std::ios::out | std::ios::binary);
  int damaged = 0;
  for (const nlohmann::json& packet : packets) {
    if (!packet.contains("pts_time") || std::stod(packet["pts_time"].get<std::string>()) < fromSeconds) continue;
    const std::vector<char> zeros(std::stoul(packet["size"].get<std::string>()), 0);
    movie.seekp(std::stoll(packet["pos"].get<std::string>()));
    movie.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    ++damaged;
  }
  EXPECT_TRUE(movie.good()) << "could not overwrite " << file;
  return damaged;
}

void cutInsideLastPacketBefore(const std::filesystem::path& file, DamagedStream stream, double seconds) {
  std::optional<std::uintmax_t> cut;
  for (const nlohmann::json& packet : packetsOf(file, stream)) {
    if (!packet.contains("pts_time") || std::stod(packet["pts_time"].get<std::string>()) >= seconds) continue;
    cut = std::stoull(packet["pos"].get<std::string>()) + std::stoull(packet["size"].get<std::string>()) / 2;
  }
  if (!cut) {
    ADD_FAILURE() << "no packet before " << seconds << " s in " << file;
    return;
  }
  std::filesystem::resize_file(file, *cut);
}

namespace {

// The top-level boxes of a QuickTime or MP4 file: where each starts, its length and type. Stops at
// a box sized by the file's end or by 64 bits (not in our tests).
struct Box {
  std::uintmax_t at = 0;
  std::uintmax_t length = 0;
  std::string type;
};

std::vector<Box> topLevelBoxes(const std::filesystem::path& file) {
  const std::uintmax_t size = std::filesystem::file_size(file);
  std::ifstream movie(file, std::ios::binary);
  std::vector<Box> boxes;
  std::uintmax_t at = 0;
  while (at + 8 <= size) {
    unsigned char header[8] = {};
    movie.seekg(static_cast<std::streamoff>(at));
    movie.read(reinterpret_cast<char*>(header), 8);
    const std::uintmax_t length = (std::uintmax_t{header[0]} << 24) | (std::uintmax_t{header[1]} << 16) |
                                  (std::uintmax_t{header[2]} << 8) | header[3];
    if (length < 8) break;
    boxes.push_back({at, length, std::string(reinterpret_cast<char*>(header) + 4, 4)});
    at += length;
  }
  return boxes;
}

}  // namespace

void cutInsideMediaData(const std::filesystem::path& file) {
  const std::uintmax_t size = std::filesystem::file_size(file);
  for (const Box& box : topLevelBoxes(file)) {
    if (box.type == "mdat" && box.at + box.length > size / 2) {
      std::filesystem::resize_file(file, std::max(box.at + box.length / 2, size / 2));
      return;
    }
  }
  ADD_FAILURE() << "no media data past the middle of " << file;
}

void cutIntoBox(const std::filesystem::path& file, std::string_view type, double fraction, std::uintmax_t bytesIn) {
  const auto from = static_cast<std::uintmax_t>(static_cast<double>(std::filesystem::file_size(file)) * fraction);
  for (const Box& box : topLevelBoxes(file)) {
    if (box.type == type && box.at >= from) {
      ASSERT_LT(bytesIn, box.length) << "the " << type << " box at " << box.at << " of " << file << " is shorter";
      std::filesystem::resize_file(file, box.at + bytesIn);
      return;
    }
  }
  ADD_FAILURE() << "no " << type << " box starts past " << fraction << " of " << file;
}

void cutAfterBox(const std::filesystem::path& file, std::string_view type) {
  for (const Box& box : topLevelBoxes(file)) {
    if (box.type == type) {
      std::filesystem::resize_file(file, box.at + box.length);
      return;
    }
  }
  ADD_FAILURE() << "no " << type << " box in " << file;
}

void replaceWithRandomBytes(const std::filesystem::path& file, unsigned seed) {
  std::vector<char> noise(std::filesystem::file_size(file));
  std::mt19937 random(seed);
  std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random()); });
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

}  // namespace zividadaz::testing
