#include "app/recorder/capture/KeptRecording.h"

#include "engine/capture/coordinator/CaptureSessionNote.h"
#include "engine/project/ProjectPackage.h"

namespace zividadaz::app {

namespace {

namespace fs = std::filesystem;

bool holdsManifest(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_regular_file(folder / ProjectPackage::kManifestFileName, ignored);
}

}  // namespace

std::optional<KeptRecording> KeptRecording::find(const fs::path& projectURL,
                                                 const std::optional<fs::path>& captureFolder) {
  if (holdsManifest(projectURL)) return KeptRecording{projectURL, true};
  // The engine takes the first free name of "<name> (recovered)", "-2", "-3" ...: the last
  // existing one is the newest.
  const fs::path base = projectURL.parent_path() / (projectURL.filename().string() + " (recovered)");
  std::optional<KeptRecording> newest;
  std::error_code error;
  fs::path candidate = base;
  for (int suffix = 2; fs::exists(fs::symlink_status(candidate, error)); ++suffix) {
    if (holdsManifest(candidate)) newest = KeptRecording{candidate, true};
    candidate = base.string() + "-" + std::to_string(suffix);
  }
  if (newest) return newest;
  if (!captureFolder) return std::nullopt;
  for (fs::directory_iterator it(*captureFolder, error), end; !error && it != end; it.increment(error)) {
    if (CaptureSessionNote::isNoteFileName(it->path().filename().string())) return KeptRecording{*captureFolder, false};
  }
  return std::nullopt;
}

std::string KeptRecording::sentence() const {
  if (isPackage) return "The recording was saved in \"" + folder.string() + "\".";
  if (stillWaiting) {
    return "The recorded files are still waiting in \"" + folder.string() +
           "\" to be saved as a project; the next start tries again.";
  }
  return "The recorded files were kept in \"" + folder.string() + "\" and are saved as a project at the next start.";
}

std::string KeptRecording::appendedTo(const std::string& description) const {
  const std::size_t end = description.find_last_not_of(" \t\n");
  if (end == std::string::npos) return sentence();
  std::string text = description.substr(0, end + 1);
  const char last = text.back();
  if (last != '.' && last != '!' && last != '?') text += '.';
  return text + " " + sentence();
}

}  // namespace zividadaz::app
