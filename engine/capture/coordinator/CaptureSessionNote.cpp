#include "engine/capture/coordinator/CaptureSessionNote.h"

#include <cmath>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {
namespace {

// One plain entry of the capture folder: no separator, no "..", nothing hidden, no control byte.
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name.starts_with("..") || name.find('/') != std::string_view::npos) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string requiredFileName(const JsonNode& root, std::string_view key) {
  const JsonNode node = root.child(key);
  std::string name = node.read<std::string>();
  if (!isPlainFileName(name)) node.failDataCorrupted("Expected a file name inside the capture folder.");
  return name;
}

std::optional<std::string> optionalFileName(const JsonNode& root, std::string_view key) {
  if (!root.contains(key)) return std::nullopt;
  return requiredFileName(root, key);
}

}  // namespace

std::string CaptureSessionNote::encode() const {
  Json json = Json::object();
  json["projectURL"] = projectURL.string();
  json["startedAt"] = startedAt;
  json["options"] = options;
  json["journalFileName"] = journalFileName;
  json["screenFileName"] = screenFileName;
  if (microphoneFileName) json["microphoneFileName"] = *microphoneFileName;
  if (cameraFileName) json["cameraFileName"] = *cameraFileName;
  return writeJsonText(json);
}

CaptureSessionNote CaptureSessionNote::decode(std::string_view text) {
  const Json json = parseJsonText(text);
  const JsonNode root(json);
  root.requireObject();
  CaptureSessionNote note;
  const JsonNode project = root.child("projectURL");
  note.projectURL = project.read<std::string>();
  if (!note.projectURL.is_absolute() || note.projectURL.lexically_normal() != note.projectURL ||
      !note.projectURL.has_filename()) {
    project.failDataCorrupted("Expected an absolute project folder.");
  }
  const JsonNode started = root.child("startedAt");
  note.startedAt = started.read<double>();
  if (!std::isfinite(note.startedAt)) started.failDataCorrupted("Expected a finite start time.");
  note.options = root.required<CaptureOptions>("options");
  note.journalFileName = requiredFileName(root, "journalFileName");
  note.screenFileName = requiredFileName(root, "screenFileName");
  note.microphoneFileName = optionalFileName(root, "microphoneFileName");
  note.cameraFileName = optionalFileName(root, "cameraFileName");
  return note;
}

bool CaptureSessionNote::isNoteFileName(std::string_view name) {
  return name.size() > kFilePrefix.size() + kFileExtension.size() && name.starts_with(kFilePrefix) &&
         name.ends_with(kFileExtension);
}

}  // namespace zividadaz
