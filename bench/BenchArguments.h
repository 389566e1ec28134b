#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zividadaz::bench {

// One `--name` a bench program takes; `value` names its argument, empty for a flag.
struct BenchOption {
  std::string name;
  std::string value;
  std::string help;
};

// One word a bench program takes in place (a program to start, a mode).
struct BenchWord {
  std::string name;
  std::string help;
};

// The command line of a bench program. `--help` (or `-h`) prints the usage and ends the program
// before any work; an unknown option, a missing value, a number that is none or a word too many
// is refused with the usage and exit status 2, so a typo never starts a long run on defaults.
// Read it before the program opens a display: --help works without one.
class BenchArguments {
 public:
  BenchArguments(std::string program, std::string summary, std::vector<BenchOption> options,
                 std::vector<BenchWord> words = {})
      : program_(std::move(program)),
        summary_(std::move(summary)),
        options_(std::move(options)),
        words_(std::move(words)) {}

  void parse(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
      const std::string argument = argv[index];
      if (argument == "--help" || argument == "-h") {
        printUsage(stdout);
        std::exit(0);
      }
      if (argument.rfind("-", 0) == 0) {
        const BenchOption* option = find(argument);
        if (option == nullptr) refuse("unknown option " + argument);
        if (option->value.empty()) {
          values_[option->name] = "";
        } else if (index + 1 < argc) {
          values_[option->name] = argv[++index];
        } else {
          refuse(argument + " needs " + option->value);
        }
        continue;
      }
      if (given_.size() >= words_.size()) refuse("unexpected argument " + argument);
      given_.push_back(argument);
    }
  }

  bool has(const std::string& name) const { return values_.contains(name); }

  std::string text(const std::string& name, const std::string& fallback) const {
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
  }

  double number(const std::string& name, double fallback) const {
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : parsedNumber(name, found->second);
  }

  // The index-th word in place, or `fallback` when fewer were given.
  std::string word(std::size_t index, const std::string& fallback) const {
    return index < given_.size() ? given_[index] : fallback;
  }

  double wordNumber(std::size_t index, double fallback) const {
    return index < given_.size() ? parsedNumber(words_[index].name, given_[index]) : fallback;
  }

  [[noreturn]] void refuse(const std::string& why) const {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), why.c_str());
    printUsage(stderr);
    std::exit(2);
  }

 private:
  const BenchOption* find(const std::string& name) const {
    for (const BenchOption& option : options_) {
      if (option.name == name) return &option;
    }
    return nullptr;
  }

  double parsedNumber(const std::string& name, const std::string& text) const {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0') refuse(name + " takes a number, not \"" + text + "\"");
    return value;
  }

  void printUsage(std::FILE* to) const {
    std::string line = "usage: " + program_ + " [--help]";
    for (const BenchOption& option : options_) {
      line += " [" + option.name + (option.value.empty() ? "" : " " + option.value) + "]";
    }
    for (const BenchWord& word : words_) line += " [" + word.name + "]";
    std::fprintf(to, "%s\n%s\n", line.c_str(), summary_.c_str());
    for (const BenchOption& option : options_) {
      const std::string left = option.name + (option.value.empty() ? "" : " " + option.value);
      std::fprintf(to, "  %-24s %s\n", left.c_str(), option.help.c_str());
    }
    for (const BenchWord& word : words_) std::fprintf(to, "  %-24s %s\n", word.name.c_str(), word.help.c_str());
  }

  std::string program_;
  std::string summary_;
  std::vector<BenchOption> options_;
  std::vector<BenchWord> words_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> given_;
};

}  // namespace zividadaz::bench
