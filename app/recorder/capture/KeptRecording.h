#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zividadaz::app {

// Where the capture engine kept what a failed stop had recorded: the session's own folder or a
// "<name> (recovered)" folder beside it when a package was written, else the capture folder whose
// files the next start-up saves; or, when that start-up could not save them either, the capture
// folder where they still wait. Reads the disk only; any thread.
struct KeptRecording {
  std::filesystem::path folder;
  // A complete package (false: the live files waiting in the capture folder).
  bool isPackage = false;
  // The files waited for a start already, and it could not save them either.
  bool stillWaiting = false;

  friend bool operator==(const KeptRecording&, const KeptRecording&) = default;

  // None when the stop kept nothing.
  static std::optional<KeptRecording> find(const std::filesystem::path& projectURL,
                                           const std::optional<std::filesystem::path>& captureFolder);

  // The sentence the recorder appends to the error of a failed stop, or of the start that could not
  // save the files.
  std::string sentence() const;
  // `description` (an error's message, often without a full stop) followed by `sentence()`, the
  // two read as sentences of their own.
  std::string appendedTo(const std::string& description) const;
};

}  // namespace zividadaz::app
