#include "engine/support/storage/JsonStoreFile.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz {

namespace fs = std::filesystem;

JsonStoreFile::JsonStoreFile(fs::path path, RecoverableFailureLog log, Clock now)
    : path_(std::move(path)), log_(std::move(log)), now_(std::move(now)) {}

std::exception_ptr JsonStoreFile::readWith(const Decoder& current, const Decoder& legacy) const {
  // Not found covers a plain file standing where a folder of the path should be; anything else
  // that stops the read is thrown by the read itself.
  std::error_code statusError;
  const fs::file_status status = fs::status(path_, statusError);
  if (status.type() == fs::file_type::not_found) return nullptr;
  if (status.type() == fs::file_type::regular) {
    const std::uintmax_t size = fs::file_size(path_, statusError);
    if (!statusError && size > kMaxFileBytes) {
      const std::string error = "The file holds more than " + std::to_string(kMaxFileBytes) + " bytes.";
      logUnreadable(error, error, size);
      return quarantineCorruptStore(std::nullopt);
    }
  }
  const std::optional<std::string> data = readFileIfExists(path_, kMaxFileBytes);
  if (!data || data->empty()) return nullptr;

  // Text that is not JSON fails both forms with the same error.
  std::optional<Json> json;
  std::string currentError;
  try {
    json = parseJsonText(*data);
    current(JsonNode(*json));
    return nullptr;
  } catch (const JsonDecodeError& error) {
    currentError = error.what();
  }
  std::string legacyError = currentError;
  if (json) {
    try {
      legacy(JsonNode(*json));
      return nullptr;
    } catch (const JsonDecodeError& error) {
      legacyError = error.what();
    }
  }
  logUnreadable(currentError, legacyError, data->size());
  return quarantineCorruptStore(*data);
}

void JsonStoreFile::logUnreadable(std::string_view currentError, std::string_view legacyError,
                                  std::uintmax_t byteCount) const {
  const std::string storePath = path_.string();
  log_.log("readDocument.decodeCurrentSchema", currentError,
           {{"byteCount", std::to_string(byteCount)}, {"storePath", storePath}});
  log_.log("readDocument.decodeLegacySchema", legacyError, {{"storePath", storePath}});
}

void JsonStoreFile::write(const Json& json, const std::exception_ptr& unsavedCorruptFile) const {
  if (unsavedCorruptFile) {
    try {
      std::rethrow_exception(unsavedCorruptFile);
    } catch (const std::exception& cause) {
      std::throw_with_nested(FileError("Unable to replace unreadable " + path_.string() +
                                       ", as no copy of it could be kept: " + cause.what()));
    }
  }
  writeFileAtomically(path_, writeJsonText(json));
}

std::exception_ptr JsonStoreFile::quarantineCorruptStore(std::optional<std::string_view> data) const {
  fs::path destination = path_;
  destination.replace_extension();
  destination += ".corrupt-" + formatFileTimestamp(now_()) + ".json";
  try {
    if (data) {
      writeFileAtomically(destination, *data);
    } else {
      copyFileAtomically(path_, destination);
    }
    return nullptr;
  } catch (const std::exception& error) {
    log_.log("quarantineCorruptStore", error, {{"destinationPath", destination.string()}});
    return std::current_exception();
  }
}

}  // namespace zividadaz
