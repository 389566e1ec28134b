#include "tests/support/ProjectFixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/project/ProjectPackageValidationError.h"
#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"

namespace zividadaz::testing {

namespace fs = std::filesystem;

void writeText(const fs::path& path, std::string_view text) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::map<std::string, std::string> folderSnapshot(const fs::path& root) {
  std::map<std::string, std::string> snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      snapshot[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      snapshot[name] = "<folder>";
    } else if (!entry.is_regular_file()) {
      snapshot[name] = "<special>";  // never opened: a pipe would block
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      snapshot[name] = bytes.str();
    }
  }
  return snapshot;
}

std::string packageManifestText(int schemaVersion) {
  return R"({"schemaVersion": )" + std::to_string(schemaVersion) + R"(, "createdAt": "2026-03-01T09:00:00Z",
    "screenFileName": "screen.mov", "cursorExcluded": false,
    "audioTracks": [{"kind": "microphone", "fileName": "mic_audio.m4a"},
                    {"kind": "system", "fileName": "system_audio.m4a"}],
    "cameraTracks": [{"fileName": "camera.mov", "timebaseOffsetSeconds": 0.25, "driftMillisecondsPerHour": 3}],
    "eventsFileName": "events.json", "editsFileName": "edits.json"})";
}

void writePackage(const fs::path& root, int schemaVersion) {
  writeText(root / "screen.mov", "screen movie");
  writeText(root / "mic_audio.m4a", "microphone");
  writeText(root / "system_audio.m4a", "system audio");
  writeText(root / "camera.mov", "camera movie");
  writeText(root / "events.json",
            R"({"mouseEvents": [{"timestamp": 2, "location": {"x": 0.5, "y": 0.5}, "kind": "moved"},)"
            R"({"timestamp": 1, "location": {"x": 0.25, "y": 0.75}, "kind": "moved"}]})");
  writeText(root / "edits.json", R"({"audioRouting": {"preferredRoles": ["system"], "normalizeBeforeMix": true}})");
  writeText(root / "manifest.json", packageManifestText(schemaVersion));
}

std::string failureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ProjectPackageValidationError& error) {
    return error.what();
  } catch (const JsonDecodeError& error) {
    constexpr const char* kCases[] = {"typeMismatch", "keyNotFound", "valueNotFound", "dataCorrupted"};
    return std::string("decode error ") + kCases[static_cast<int>(error.errorCase())] + " at " + error.path();
  } catch (const JsonEncodeError&) {
    return "encode error";
  } catch (const FileError&) {
    return "file error";
  } catch (const std::exception& error) {
    return std::string("other: ") + error.what();
  }
  return "none";
}

}  // namespace zividadaz::testing
