#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

// The file of a small JSON store in the support folder ("export-presets.json",
// "brand-kits.json"), read in the store's current form or an older one and written whole,
// atomically.
//
// A file that reads in neither form (also text that is not JSON, and a file larger than
// `kMaxFileBytes`, which is not parsed) is reported with two recoverable-failure lines,
// "readDocument.decodeCurrentSchema" and "readDocument.decodeLegacySchema", copied aside as
// "<name>.corrupt-yyyyMMdd-HHmmss.json" in its folder, and read as an empty store; the file
// itself stays until the store next writes.
// When that copy cannot be made ("quarantineCorruptStore" line), the read says so and the next
// write refuses to replace the file: it is then the only copy of the user's data.
//
// Holds no state besides its settings; the owning store serialises the calls.
class JsonStoreFile {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // No store comes near this size; a larger file is not parsed but taken as unreadable, so a
  // damaged one cannot hold start-up for seconds and take the memory of its whole text.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{8} << 20;

  // One read: the document, and the failure to copy an unreadable file aside, which the next
  // write must be given.
  template <class Document>
  struct Read {
    Document document;
    std::exception_ptr unsavedCorruptFile;
  };

  // `log` is the store's own; `now` stamps the names of corrupt copies.
  JsonStoreFile(std::filesystem::path path, RecoverableFailureLog log, Clock now);

  const std::filesystem::path& path() const noexcept { return path_; }

  // Nothing at the path (also a plain file where one of its folders should be) or a file of
  // zero bytes: `Document{}`. Otherwise the parsed file read by `current`, or, when that fails
  // with a `JsonDecodeError`, by `legacy`; when both fail, `Document{}` after the log lines and
  // the copy. A file that exists but cannot be read throws a `FileError`, and so does anything
  // there but a regular file (a pipe is not waited on).
  template <class Document, class Current, class Legacy>
  Read<Document> read(const Current& current, const Legacy& legacy) const {
    Read<Document> result;
    result.unsavedCorruptFile = readWith([&](const JsonNode& root) { result.document = current(root); },
                                         [&](const JsonNode& root) { result.document = legacy(root); });
    return result;
  }

  // Writes `json` pretty-printed with sorted keys, creating the folder. Throws `JsonEncodeError`
  // for a number that is not finite and `FileError` when the file cannot be written, leaving the
  // old file intact; with `unsavedCorruptFile` set it writes nothing and throws a `FileError`
  // that nests that failure.
  void write(const Json& json, const std::exception_ptr& unsavedCorruptFile) const;

 private:
  using Decoder = std::function<void(const JsonNode& root)>;

  std::exception_ptr readWith(const Decoder& current, const Decoder& legacy) const;
  void logUnreadable(std::string_view currentError, std::string_view legacyError, std::uintmax_t byteCount) const;
  // Copies the unreadable file aside: `data` when it was read, else the file itself.
  std::exception_ptr quarantineCorruptStore(std::optional<std::string_view> data) const;

  std::filesystem::path path_;
  RecoverableFailureLog log_;
  Clock now_;
};

}  // namespace zividadaz
