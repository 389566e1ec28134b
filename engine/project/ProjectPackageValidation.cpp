#include "engine/project/ProjectPackage.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/support/text/TextTrimming.h"

namespace zividadaz {
namespace {

// C0 controls (NUL included), DEL and the C1 controls U+0080 to U+009F (UTF-8 C2 80 to C2 9F;
// 0xC2 is never a continuation byte, so the pair cannot be misread).
bool containsControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// An optional "+" or "-" and one or more ASCII digits, within the 64-bit signed range.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // Two's complement: the magnitude 2^63 negated is the smallest value.
  return negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
}

// A JSON number with an exact integer value within the 64-bit signed range.
std::optional<std::int64_t> exactInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (std::in_range<std::int64_t>(number)) return static_cast<std::int64_t>(number);
    return std::nullopt;
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isfinite(number) && std::trunc(number) == number && number >= -kTwoTo63 && number < kTwoTo63) {
      return static_cast<std::int64_t>(number);
    }
  }
  return std::nullopt;
}

// Refuses a document name (`field` "events" or "edits") that names the manifest, the screen
// movie, an audio file or a camera movie.
void requireOwnName(const ProjectManifest& manifest, const std::string& name, const std::string& field) {
  using Error = ProjectPackageValidationError;
  if (name == ProjectPackage::kManifestFileName) throw Error::duplicateDocumentFileName(field, "manifest", name);
  if (name == manifest.screenFileName) throw Error::duplicateDocumentFileName(field, "screen", name);
  for (const AudioTrackDescriptor& track : manifest.audioTracks) {
    if (name == track.fileName) {
      throw Error::duplicateDocumentFileName(field, std::string(rawValue(track.kind)) + " audio", name);
    }
  }
  for (const CameraTrackDescriptor& track : manifest.cameraTracks) {
    if (name == track.fileName) throw Error::duplicateDocumentFileName(field, "camera", name);
  }
}

bool contains(std::initializer_list<std::int64_t> values, std::int64_t value) {
  for (const std::int64_t candidate : values) {
    if (candidate == value) return true;
  }
  return false;
}

}  // namespace

void ProjectPackage::validateFileName(std::string_view value, std::string_view field) {
  const std::string trimmed = trimmingWhitespaceAndNewlines(value);
  const bool invalid = trimmed.find("..") != std::string::npos || trimmed.find('/') != std::string::npos ||
                       trimmed.find('\\') != std::string::npos || trimmed.empty() || containsControlCharacter(value);
  if (invalid) throw ProjectPackageValidationError::invalidFileName(std::string(field), std::string(value));
}

void ProjectPackage::validateManifest(const ProjectManifest& manifest,
                                      std::initializer_list<std::int64_t> supportedSchemas) {
  if (!contains(supportedSchemas, manifest.schemaVersion)) {
    throw ProjectPackageValidationError::unsupportedSchemaVersion(manifest.schemaVersion);
  }
  validateFileName(manifest.screenFileName, "screen");
  validateFileName(manifest.eventsFileName, "events");
  validateFileName(manifest.editsFileName, "edits");

  std::set<AudioTrackDescriptor::Kind> audioKinds;
  std::set<std::string_view> audioNames;
  for (const AudioTrackDescriptor& track : manifest.audioTracks) {
    const std::string_view kind = rawValue(track.kind);
    if (!audioKinds.insert(track.kind).second) throw ProjectPackageValidationError::duplicateAudioTrackKind(kind);
    validateFileName(track.fileName, std::string(kind) + " audio");
    if (!audioNames.insert(track.fileName).second) {
      throw ProjectPackageValidationError::duplicateAudioTrackFileName(track.fileName);
    }
  }
  std::set<std::string_view> cameraNames;
  for (const CameraTrackDescriptor& track : manifest.cameraTracks) {
    validateFileName(track.fileName, "camera");
    if (!cameraNames.insert(track.fileName).second) {
      throw ProjectPackageValidationError::duplicateCameraTrackFileName(track.fileName);
    }
  }

  // The documents are written by replacement: one named like another file would overwrite it.
  // Media files may share names, as they are only ever read.
  requireOwnName(manifest, manifest.eventsFileName, "events");
  if (manifest.editsFileName == manifest.eventsFileName) {
    throw ProjectPackageValidationError::duplicateDocumentFileName("edits", "events", manifest.editsFileName);
  }
  requireOwnName(manifest, manifest.editsFileName, "edits");
}

std::int64_t ProjectPackage::schemaVersion(std::string_view manifestData) {
  const Json json = parseJsonText(manifestData);
  const auto member = json.is_object() ? json.find("schemaVersion") : json.end();
  if (!json.is_object() || member == json.end()) {
    throw ProjectPackageValidationError::invalidManifest("Missing schemaVersion field.");
  }
  std::optional<std::int64_t> version;
  if (member->is_number()) {
    version = exactInteger(*member);
  } else if (member->is_string()) {
    version = decimalInteger(member->get_ref<const std::string&>());
  }
  if (!version) throw ProjectPackageValidationError::invalidManifest("schemaVersion must be an integer.");
  return *version;
}

}  // namespace zividadaz
