#include "engine/support/errors/RecoverableFailure.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zividadaz {
namespace {

// backtrace_symbols gives "binary(mangled+0x1f) [0xaddr]"; show the demangled name when there is one.
std::string describeFrame(const char* symbol) {
  const std::string text(symbol);
  const auto open = text.find('(');
  const auto plus = text.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) {
    return text;
  }
  const std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

void appendMetadata(std::string& line, const RecoverableFailureLog::Metadata& metadata) {
  for (const auto& [key, value] : metadata) {
    line.push_back(' ');
    line.append(key);
    line.push_back('=');
    line.append(value);
  }
}

}  // namespace

RecoverableFailureLog::RecoverableFailureLog(std::string_view module, std::string_view typeName)
    : prefix_("[" + std::string(module) + "." + std::string(typeName) + "] ") {}

std::string RecoverableFailureLog::format(std::string_view context, std::string_view errorDescription,
                                          Metadata metadata) const {
  metadata["error"] = std::string(errorDescription);
  metadata["stack"] = currentStackSummary();
  std::string line = prefix_;
  line.append(context);
  appendMetadata(line, metadata);
  return line;
}

namespace {

void writeLine(std::string line) {
  line.push_back('\n');
  // One write per line so lines of concurrent writers do not interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void RecoverableFailureLog::log(std::string_view context, std::string_view errorDescription,
                                Metadata metadata) const {
  writeLine(format(context, errorDescription, std::move(metadata)));
}

std::string RecoverableFailureLog::formatInformation(std::string_view context, std::string_view text,
                                                     const Metadata& metadata) const {
  std::string line = prefix_;
  line.append(context);
  line.push_back(' ');
  line.append(text);
  appendMetadata(line, metadata);
  return line;
}

void RecoverableFailureLog::logInformation(std::string_view context, std::string_view text,
                                           const Metadata& metadata) const {
  writeLine(formatInformation(context, text, metadata));
}

void RecoverableFailureLog::log(std::string_view context, const std::exception& error, Metadata metadata) const {
  log(context, error.what(), std::move(metadata));
}

RecoverableFailureLog kitFailureLog(std::string_view typeName) {
  return RecoverableFailureLog("ZividadazKit", typeName);
}

std::string currentStackSummary(int maxFrames) {
  constexpr int kCapacity = 64;
  void* frames[kCapacity];
  const int count = ::backtrace(frames, kCapacity);
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
  std::string summary;
  if (!symbols) return summary;
  // Frame 0 is this function itself.
  int written = 0;
  for (int i = 1; i < count && written < maxFrames; ++i, ++written) {
    if (written > 0) summary.append(" | ");
    summary.append(describeFrame(symbols.get()[i]));
  }
  return summary;
}

}  // namespace zividadaz
