#include "engine/export/ExportPresetStore.h"


#include <algorithm>
#include <string>
#include <utility>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/text/NameCollator.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/values/StableSort.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kSchemaVersion = 2;

void sortForListing(std::vector<ExportPreset>& presets) {
  const NameCollator collator;
  sortStably(presets, [&collator](const ExportPreset& a, const ExportPreset& b) { return collator.listsBefore(a, b); });
}

}  // namespace

fs::path ExportPresetStore::defaultStorePath(const AppFolders& folders) {
  return folders.supportFolder() / "export-presets.json";
}

ExportPresetStore::ExportPresetStore(fs::path filePath, Clock now)
    : file_(std::move(filePath), kitFailureLog("ExportPresetStore"), std::move(now)) {}

std::vector<ExportPreset> ExportPresetStore::builtInPresets(ExportCapabilityGate /*capability*/) {
  std::vector<ExportPreset> presets;
  for (const ExportAspectPreset aspect : allCases<ExportAspectPreset>()) {
    presets.push_back(ExportPreset::required1080p(aspect, ExportSpeedQualityMode::highQuality));
  }
  return presets;
}

std::vector<ExportPreset> ExportPresetStore::customPresets() const {
  std::vector<ExportPreset> presets;
  {
    const std::lock_guard lock(mutex_);
    presets = readDocument().document.customPresets;
  }
  sortForListing(presets);
  return presets;
}

ExportPreset ExportPresetStore::upsertCustomPreset(ExportPreset preset) {
  preset.category = ExportPresetCategory::custom;
  preset.isOptional = false;
  const std::lock_guard lock(mutex_);
  ReadOutcome read = readDocument();
  std::vector<ExportPreset>& presets = read.document.customPresets;
  const auto found = std::find_if(presets.begin(), presets.end(),
                                  [&preset](const ExportPreset& stored) { return stored.id == preset.id; });
  if (found != presets.end()) {
    *found = preset;
  } else {
    presets.push_back(preset);
  }
  writeDocument(read);
  return preset;
}

void ExportPresetStore::deleteCustomPreset(std::string_view id) {
  const std::lock_guard lock(mutex_);
  ReadOutcome read = readDocument();
  std::erase_if(read.document.customPresets, [id](const ExportPreset& stored) { return stored.id == id; });
  writeDocument(read);
}

ExportPresetStore::ReadOutcome ExportPresetStore::readDocument() const {
  return file_.read<Document>(
      [](const JsonNode& root) {
        return Document{root.valueOr<std::int64_t>("schemaVersion", kSchemaVersion),
                        root.valueOr<std::vector<ExportPreset>>("customPresets", {})};
      },
      [](const JsonNode& root) { return Document{kSchemaVersion, root.read<std::vector<ExportPreset>>()}; });
}

void ExportPresetStore::writeDocument(const ReadOutcome& read) const {
  file_.write(Json{{"schemaVersion", read.document.schemaVersion}, {"customPresets", read.document.customPresets}},
              read.unsavedCorruptFile);
}

}  // namespace zividadaz
