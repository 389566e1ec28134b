#include "tests/support/DamagedMedia.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ProcessRunner.h"

namespace zividadaz::testing {

int damagePacketsFrom(const std::filesystem::path& file, DamagedStream stream, double fromSeconds) {
  const ProcessOutput listed =
      runProcess({"ffprobe", "-v", "error", "-select_streams", stream == DamagedStream::video ? "v:0" : "a:0",
                  "-show_entries", "packet=pts_time,pos,size", "-print_format", "json", file.string()});
  EXPECT_EQ(listed.exitCode, 0) << listed.standardError;
  const nlohmann::json packets = nlohmann::json::parse(listed.standardOutput, nullptr, false);
  if (!packets.is_object() || !packets.contains("packets")) {
    ADD_FAILURE() << "no packets listed for " << file;
    return 0;
  }
  std::fstream movie(file, std::ios::in | std::ios::out | std::ios::binary);
  int damaged = 0;
  for (const nlohmann::json& packet : packets["packets"]) {
    if (!packet.contains("pts_time") || std::stod(packet["pts_time"].get<std::string>()) < fromSeconds) continue;
    const std::vector<char> zeros(std::stoul(packet["size"].get<std::string>()), 0);
    movie.seekp(std::stoll(packet["pos"].get<std::string>()));
    movie.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    ++damaged;
  }
  EXPECT_TRUE(movie.good()) << "could not overwrite " << file;
  return damaged;
}

}  // namespace zividadaz::testing
