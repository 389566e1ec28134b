#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"

namespace zividadaz::app {

// The document of a small store that moves an unreadable file aside rather than copying it, and
// then keeps the user's only copy: when the move fails, the file stays in place, and the next
// write tries the move again and, failing, refuses to overwrite it.
//
// What "aside" means is the store's: `moveAside` moves the file at the given path away or throws
// a `FileError`. Main thread only, like the stores that hold one.
class AsideMovingStoreFile {
 public:
  using MoveAside = std::function<void(const std::filesystem::path&)>;

  AsideMovingStoreFile(std::filesystem::path path, MoveAside moveAside, std::size_t maxBytes = kNoFileSizeLimit)
      : path_(std::move(path)), moveAside_(std::move(moveAside)), maxBytes_(maxBytes) {}

  const std::filesystem::path& path() const noexcept { return path_; }

  // `decode` of the file's text. Nothing at the path (also a plain file where one of its folders
  // should be): nullopt. A file `decode` rejects with a `JsonDecodeError`, one that cannot be
  // read, and anything there that is not a regular file (a FIFO could block the read for good)
  // are moved aside: nullopt.
  template <class Decode>
  auto read(const Decode& decode) -> std::optional<decltype(decode(std::string()))> {
    std::error_code statusError;
    const std::filesystem::file_type type = std::filesystem::status(path_, statusError).type();
    if (type == std::filesystem::file_type::not_found) return std::nullopt;
    if (type == std::filesystem::file_type::regular) {
      try {
        const std::optional<std::string> text = readFileIfExists(path_, maxBytes_);
        if (!text) return std::nullopt;
        return decode(*text);
      } catch (const JsonDecodeError&) {
      } catch (const FileError&) {
      }
    }
    try {
      moveAsideIfPresent();
    } catch (const FileError&) {
      unreadableFileInPlace_ = true;
    }
    return std::nullopt;
  }

  // Call before writing the file: moves aside an unreadable file left in place, or throws a
  // `FileError` so that the write does not replace it.
  void prepareWrite() {
    if (!unreadableFileInPlace_) return;
    try {
      moveAsideIfPresent();
    } catch (const FileError& error) {
      throw FileError("Unable to replace unreadable " + path_.string() + ", as it could not be moved aside: " +
                      error.what());
    }
    unreadableFileInPlace_ = false;
  }

 private:
  void moveAsideIfPresent() const {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return;
    moveAside_(path_);
  }

  std::filesystem::path path_;
  MoveAside moveAside_;
  std::size_t maxBytes_;
  // Set while an unreadable file could not be moved aside.
  bool unreadableFileInPlace_ = false;
};

}  // namespace zividadaz::app
