#include "engine/services/BrandKitStore.h"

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

constexpr std::int64_t kSchemaVersion = 1;

void sortIntoLibraryOrder(std::vector<BrandKitPreset>& presets) {
  const NameCollator collator;
  sortStably(presets, [&collator](const BrandKitPreset& a, const BrandKitPreset& b) {
    if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
    return collator.listsBefore(a, b);
  });
}

// The name rule never leaves a name empty; the check guards the rule, not the caller.
std::string requireName(std::string_view name) {
  std::string normalized = BrandKitPreset::normalizedName(name);
  if (normalized.empty()) throw BrandKitStoreError(BrandKitStoreErrorCase::invalidPresetName);
  return normalized;
}

template <class Presets>
auto findPreset(Presets& presets, const Uuid& id) {
  const auto found =
      std::find_if(presets.begin(), presets.end(), [&id](const BrandKitPreset& preset) { return preset.id == id; });
  if (found == presets.end()) throw BrandKitStoreError(BrandKitStoreErrorCase::presetNotFound);
  return found;
}

}  // namespace

fs::path BrandKitStore::defaultStorePath(const AppFolders& folders) {
  return folders.supportFolder() / "brand-kits.json";
}

BrandKitStore::BrandKitStore(fs::path filePath, DateProvider dateProvider, DateProvider clock)
    : file_(std::move(filePath), kitFailureLog("BrandKitStore"), std::move(clock)),
      dateProvider_(std::move(dateProvider)) {}

std::vector<BrandKitPreset> BrandKitStore::loadPresets() {
  const std::lock_guard lock(mutex_);
  return loadPresetsLocked();
}

BrandKitPreset BrandKitStore::savePresetFromTimeline(std::string_view name, const TimelineModel& timeline,
                                                     std::string_view author) {
  const std::string normalized = requireName(name);
  const std::lock_guard lock(mutex_);
  ReadOutcome read = readDocument();
  BrandKitPreset preset = BrandKitPreset::from(timeline, normalized, author, dateProvider_());
  read.document.presets.push_back(preset);
  writeDocument(read);
  return preset;
}

BrandKitPreset BrandKitStore::renamePreset(const Uuid& id, std::string_view name) {
  const std::string normalized = requireName(name);
  const std::lock_guard lock(mutex_);
  ReadOutcome read = readDocument();
  const auto found = findPreset(read.document.presets, id);
  found->name = normalized;
  found->updatedAt = dateProvider_();
  BrandKitPreset renamed = *found;
  writeDocument(read);
  return renamed;
}

BrandKitPreset BrandKitStore::duplicatePreset(const Uuid& id, std::optional<std::string_view> name) {
  const std::lock_guard lock(mutex_);
  ReadOutcome read = readDocument();
  const BrandKitPreset& source = *findPreset(read.document.presets, id);
  const Time now = dateProvider_();
  BrandKitPreset copy = BrandKitPreset::make({
      .id = Uuid::random(),
      .name = name ? std::string(*name) : source.name + " Copy",
      .cursorStyle = source.cursorStyle,
      .typingStyle = source.typingStyle,
      .framingStyle = source.framingStyle,
      .watermarkStyle = source.watermarkStyle,
      .createdAt = now,
      .updatedAt = now,
      .author = source.author,
  });
  read.document.presets.push_back(copy);
  writeDocument(read);
  return copy;
}

void BrandKitStore::deletePreset(const Uuid& id) {
  const std::lock_guard lock(mutex_);
  ReadOutcome read = readDocument();
  std::erase_if(read.document.presets, [&id](const BrandKitPreset& preset) { return preset.id == id; });
  if (read.document.presets.empty()) read.document.presets = defaultPresets();
  writeDocument(read);
}

void BrandKitStore::resetToDefaults() {
  const std::lock_guard lock(mutex_);
  ReadOutcome fresh{Document{kSchemaVersion, defaultPresets()}, nullptr};
  writeDocument(fresh);
}

BrandKitPreset BrandKitStore::preset(const Uuid& id) {
  const std::lock_guard lock(mutex_);
  const std::vector<BrandKitPreset> presets = loadPresetsLocked();
  return *findPreset(presets, id);
}

TimelineModel BrandKitStore::applyPreset(const Uuid& id, TimelineModel timeline) {
  preset(id).applying(timeline);
  return timeline;
}

std::vector<BrandKitPreset> BrandKitStore::loadPresetsLocked() {
  ReadOutcome read = readDocument();
  if (read.document.presets.empty()) {
    read.document = Document{kSchemaVersion, defaultPresets()};
    writeDocument(read);
  } else {
    sortIntoLibraryOrder(read.document.presets);
  }
  return std::move(read.document.presets);
}

std::vector<BrandKitPreset> BrandKitStore::defaultPresets() { return {BrandKitPreset::defaultKit(dateProvider_())}; }

BrandKitStore::ReadOutcome BrandKitStore::readDocument() const {
  return file_.read<Document>(
      [](const JsonNode& root) {
        return Document{root.valueOr<std::int64_t>("schemaVersion", kSchemaVersion),
                        root.valueOr<std::vector<BrandKitPreset>>("presets", {})};
      },
      [](const JsonNode& root) { return Document{kSchemaVersion, root.read<std::vector<BrandKitPreset>>()}; });
}

void BrandKitStore::writeDocument(ReadOutcome& read) const {
  sortIntoLibraryOrder(read.document.presets);
  file_.write(Json{{"schemaVersion", read.document.schemaVersion}, {"presets", read.document.presets}},
              read.unsavedCorruptFile);
}

}  // namespace zividadaz
