#include "engine/export/ExportPresetStore.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/support/AtomicFile.h"
#include "engine/support/JsonReader.h"
#include "engine/support/JsonWriter.h"
#include "engine/support/RecoverableFailure.h"
#include "engine/support/TextFormat.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kSchemaVersion = 2;

// Compares names as the user's language sorts them, ignoring case but not accents.
class NameCollator {
 public:
  NameCollator() {
    // ICU maps the C locale to en_US_POSIX, whose collation is plain code point order with
    // upper case first; the root collation is what "no particular language" means for sorting.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) {
      collator_.reset();
      return;
    }
    collator_->setStrength(icu::Collator::SECONDARY);
  }

  bool ascending(std::string_view a, std::string_view b) const {
    const icu::StringPiece first(a.data(), static_cast<int32_t>(a.size()));
    const icu::StringPiece second(b.data(), static_cast<int32_t>(b.size()));
    if (collator_) {
      UErrorCode status = U_ZERO_ERROR;
      const UCollationResult result = collator_->compareUTF8(first, second, status);
      if (U_SUCCESS(status)) return result == UCOL_LESS;
    }
    // Without collation data: case-folded code point order.
    return icu::UnicodeString::fromUTF8(first).caseCompare(icu::UnicodeString::fromUTF8(second), U_FOLD_CASE_DEFAULT) <
           0;
  }

 private:
  std::unique_ptr<icu::Collator> collator_;
};

// The listing order is not a strict weak ordering (names equal but for case are unordered, yet
// exactly equal names are ordered by id), which the standard sorts require. A plain insertion
// sort is stable and well defined for any comparison; stores hold a handful of presets.
void sortForListing(std::vector<ExportPreset>& presets) {
  const NameCollator collator;
  const auto before = [&collator](const ExportPreset& a, const ExportPreset& b) {
    if (a.name == b.name) return a.id < b.id;
    return collator.ascending(a.name, b.name);
  };
  for (std::size_t i = 1; i < presets.size(); ++i) {
    for (std::size_t j = i; j > 0 && before(presets[j], presets[j - 1]); --j) {
      std::swap(presets[j], presets[j - 1]);
    }
  }
}

}  // namespace

fs::path ExportPresetStore::defaultStorePath(const AppFolders& folders) {
  return folders.supportFolder() / "export-presets.json";
}

ExportPresetStore::ExportPresetStore(fs::path filePath, Clock now)
    : filePath_(std::move(filePath)), now_(std::move(now)), log_(kitFailureLog("ExportPresetStore")) {}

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
  // No file there (also when a plain file stands where a folder of the path should be) is an
  // empty store; anything else that stops the read is thrown by the read itself.
  std::error_code statusError;
  if (fs::status(filePath_, statusError).type() == fs::file_type::not_found) return {};
  const std::optional<std::string> data = readFileIfExists(filePath_);
  if (!data || data->empty()) return {};

  // Text that is not JSON fails both forms with the same error.
  std::optional<Json> json;
  std::string currentError;
  try {
    json = parseJsonText(*data);
    const JsonNode root(*json);
    return {Document{root.valueOr<std::int64_t>("schemaVersion", kSchemaVersion),
                     root.valueOr<std::vector<ExportPreset>>("customPresets", {})},
            nullptr};
  } catch (const JsonDecodeError& error) {
    currentError = error.what();
  }
  std::string legacyError = currentError;
  if (json) {
    try {
      return {Document{kSchemaVersion, JsonNode(*json).read<std::vector<ExportPreset>>()}, nullptr};
    } catch (const JsonDecodeError& error) {
      legacyError = error.what();
    }
  }

  const std::string storePath = filePath_.string();
  log_.log("readDocument.decodeCurrentSchema", currentError,
           {{"byteCount", std::to_string(data->size())}, {"storePath", storePath}});
  log_.log("readDocument.decodeLegacySchema", legacyError, {{"storePath", storePath}});
  return {Document{}, quarantineCorruptStore(*data)};
}

void ExportPresetStore::writeDocument(const ReadOutcome& read) const {
  if (read.unsavedCorruptFile) {
    try {
      std::rethrow_exception(read.unsavedCorruptFile);
    } catch (const std::exception& cause) {
      std::throw_with_nested(FileError("Unable to replace unreadable " + filePath_.string() +
                                       ", as no copy of it could be kept: " + cause.what()));
    }
  }
  const Json json{{"schemaVersion", read.document.schemaVersion}, {"customPresets", read.document.customPresets}};
  writeFileAtomically(filePath_, writeJsonText(json));
}

std::exception_ptr ExportPresetStore::quarantineCorruptStore(std::string_view data) const {
  fs::path destination = filePath_;
  destination.replace_extension();
  destination += ".corrupt-" + formatFileTimestamp(now_()) + ".json";
  try {
    writeFileAtomically(destination, data);
    return nullptr;
  } catch (const std::exception& error) {
    log_.log("quarantineCorruptStore", error, {{"destinationPath", destination.string()}});
    return std::current_exception();
  }
}

}  // namespace zividadaz
