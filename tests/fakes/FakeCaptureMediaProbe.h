#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/capture/coordinator/CaptureMediaProbing.h"

namespace zividadaz::testing {

// A media probe scripted by file name: each name answers with the facts given for it or throws a
// `std::runtime_error` with the text given for it; any other name throws "No such file". Records
// every file it is asked about, in order.
class FakeCaptureMediaProbe final : public CaptureMediaProbing {
 public:
  using Answer = std::variant<CaptureMediaInfo, std::string>;

  explicit FakeCaptureMediaProbe(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {}

  CaptureMediaInfo mediaInfo(const std::filesystem::path& file) const override {
    const std::string name = file.filename().string();
    probed_.push_back(name);
    const auto found = answers_.find(name);
    if (found == answers_.end()) throw std::runtime_error("No such file");
    if (const auto* failure = std::get_if<std::string>(&found->second)) throw std::runtime_error(*failure);
    return std::get<CaptureMediaInfo>(found->second);
  }

  // File names asked about so far.
  const std::vector<std::string>& probed() const { return probed_; }

 private:
  std::map<std::string, Answer> answers_;
  mutable std::vector<std::string> probed_;
};

}  // namespace zividadaz::testing
