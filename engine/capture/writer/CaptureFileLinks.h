#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz {

// Holds a descriptor open on each file of a take, so that a file which loses its last link while
// the take runs (its folder removed, say) is noticed, and what was written to it can still be
// written back: the writers' own descriptors keep filling a file nobody can open any more.
//
// The set of files is fixed at construction; a file may only be released from the watch.
// `checkLinked` may run on any thread, also while `restoreUnlinked` or `release` runs on another.
class CaptureFileLinks {
 public:
  // Files that cannot be opened (not made yet, say) are not watched.
  explicit CaptureFileLinks(const std::vector<std::filesystem::path>& files);
  CaptureFileLinks(const CaptureFileLinks&) = delete;
  CaptureFileLinks& operator=(const CaptureFileLinks&) = delete;

  // Stops watching `file` (any thread): its recorder gave up and removes it on purpose.
  void release(const std::filesystem::path& file) const;
  // Throws `FileError` (ENOENT) naming the first watched file that has no link left.
  void checkLinked() const;
  // Writes each watched file that has no link left back to its path from the open descriptor,
  // with everything written to it until now, creating its folder again; the copy replaces
  // whatever lies at the path meanwhile. The files written back, in watching order. Throws
  // `FileError` when one cannot be written back (those before it are).
  std::vector<std::filesystem::path> restoreUnlinked() const;
  // Writes the files that `restoreUnlinked` wrote back once more, with what was written to them
  // since. A file that still had its link then and lost it later is left gone: a recorder that
  // gives up removes its own file on purpose. Throws as `restoreUnlinked` does.
  std::vector<std::filesystem::path> rewriteRestored() const;

 private:
  struct Watched {
    Watched(std::filesystem::path file, int descriptor) : path(std::move(file)), fd(descriptor) {}
    std::filesystem::path path;
    FileDescriptor fd;
    mutable std::atomic<bool> writtenBack{false};
    mutable std::atomic<bool> released{false};
  };
  bool isUnlinked(const Watched& file) const;

  std::deque<Watched> files_;  // a deque, as a descriptor does not move
};

}  // namespace zividadaz
