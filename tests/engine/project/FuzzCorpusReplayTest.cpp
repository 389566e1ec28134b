#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/support/storage/Files.h"
#include "fuzz/ProjectDocumentsFuzzing.h"

namespace zividadaz {
namespace fuzz_corpus_replay_test {

namespace fs = std::filesystem;
using fuzzing::FuzzedDocument;

// Every file of the target's corpus runs through the checks the fuzzer makes, so a finding
// committed to a corpus stays fixed without clang and a fuzzing run.
TEST(FuzzCorpusReplayTest, EveryCorpusDocumentReadsOrFailsWithTheReadersError) {
  const std::pair<FuzzedDocument, const char*> targets[] = {
      {FuzzedDocument::manifest, "manifest"}, {FuzzedDocument::events, "events"}, {FuzzedDocument::edits, "edits"}};
  for (const auto& [document, name] : targets) {
    const fs::path folder = fs::path(ZIVIDADAZ_FUZZ_CORPUS_DIR) / name;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    EXPECT_FALSE(files.empty()) << folder;
    for (const fs::path& file : files) {
      SCOPED_TRACE(file);
      const std::string bytes = readFile(file);
      EXPECT_NO_THROW(fuzzing::fuzzDocument(document, bytes));
    }
  }
}

}  // namespace fuzz_corpus_replay_test
}  // namespace zividadaz
