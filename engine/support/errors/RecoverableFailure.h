#pragma once

#include <exception>
#include <map>
#include <string>
#include <string_view>

namespace zividadaz {

// Writes failures that do not stop an operation, and information, as one line to standard error:
//
//   [ZividadazKit.ExportPresetStore] load.decode error=<what> path=/x stack=<8 frames joined by " | ">
//
// Metadata is written as key=value pairs sorted by key and joined by blanks; "error" and "stack"
// are always among them. Each type that logs so holds one of these, named after itself.
class RecoverableFailureLog {
 public:
  using Metadata = std::map<std::string, std::string>;

  RecoverableFailureLog(std::string_view module, std::string_view typeName);

  // `context` is dotted: the function, then the step ("stopCaptureWithTimeout.sleep").
  void log(std::string_view context, std::string_view errorDescription, Metadata metadata = {}) const;
  void log(std::string_view context, const std::exception& error, Metadata metadata = {}) const;

  // The line `log` writes, without its newline.
  std::string format(std::string_view context, std::string_view errorDescription, Metadata metadata) const;

  // What went well and is worth a line (a recovery that worked, a take's delivery figures), written
  // as a failure is but without "error" and "stack":
  //
  //   [ZividadazKit.XcbStreamCapture] stop.restoreUnlinkedFile A file was written back. outputPath=/x
  void logInformation(std::string_view context, std::string_view text, const Metadata& metadata = {}) const;
  std::string formatInformation(std::string_view context, std::string_view text, const Metadata& metadata) const;

 private:
  std::string prefix_;
};

// The engine's log, for a type named `typeName`: "[ZividadazKit.<typeName>] ".
RecoverableFailureLog kitFailureLog(std::string_view typeName);

// The first `maxFrames` frames of the calling thread's stack, demangled, joined by " | ".
std::string currentStackSummary(int maxFrames = 8);

}  // namespace zividadaz
