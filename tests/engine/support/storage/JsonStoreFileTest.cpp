#include "engine/support/storage/JsonStoreFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TextLines.h"

namespace zividadaz {
namespace json_store_file_test {

namespace fs = std::filesystem;
using namespace std::string_literals;

const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'772'000'000));
constexpr std::size_t kMiB = std::size_t{1} << 20;

struct Document {
  std::int64_t value = 0;
};

class JsonStoreFileTest : public ::testing::Test {
 protected:
  JsonStoreFileTest()
      : path_(folder_ / "store.json"), file_(path_, kitFailureLog("TestStore"), [] { return kNow; }) {}

  // One read through a store that knows only the current form, {"value": n}; the legacy form is a
  // bare number.
  JsonStoreFile::Read<Document> read() const {
    return file_.read<Document>([](const JsonNode& root) { return Document{root.required<std::int64_t>("value")}; },
                                [](const JsonNode& root) { return Document{root.read<std::int64_t>()}; });
  }

  fs::path corruptCopyPath() const { return folder_ / ("store.corrupt-" + formatFileTimestamp(kNow) + ".json"); }

  testing::TemporaryFolder folder_;
  fs::path path_;
  JsonStoreFile file_;
};

TEST_F(JsonStoreFileTest, ReadsAFileUpToTheLimit) {
  std::string text = R"({"value": 7})";
  text.resize(JsonStoreFile::kMaxFileBytes, ' ');
  writeFileAtomically(path_, text);
  const auto outcome = read();
  EXPECT_EQ(outcome.document.value, 7);
  EXPECT_FALSE(outcome.unsavedCorruptFile);
  EXPECT_FALSE(fs::exists(corruptCopyPath()));
}

TEST_F(JsonStoreFileTest, UnreadableFilesAreCopiedAsideAndReadAsEmpty) {
  // Beyond the limit a file is not parsed at all, however valid; a NUL byte is damage, whatever
  // came before it.
  std::string oversized = R"({"value": 7})";
  oversized.resize(JsonStoreFile::kMaxFileBytes + 1, ' ');
  for (const std::string& text : {oversized, R"({"value": 7})"s + "\0garbage"s, "7\0"s}) {
    SCOPED_TRACE(text.size());
    writeFileAtomically(path_, text);
    ::testing::internal::CaptureStderr();
    const auto outcome = read();
    const auto lines = testing::terminatedLines(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(outcome.document.value, 0);
    EXPECT_FALSE(outcome.unsavedCorruptFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("[ZividadazKit.TestStore] readDocument.decodeCurrentSchema ")) << lines[0];
    EXPECT_NE(lines[0].find("byteCount=" + std::to_string(text.size())), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("[ZividadazKit.TestStore] readDocument.decodeLegacySchema ")) << lines[1];
    EXPECT_EQ(readFile(corruptCopyPath()), text);
    EXPECT_EQ(readFile(path_), text);  // kept until the store next writes
    fs::remove(corruptCopyPath());
  }
}

TEST_F(JsonStoreFileTest, SomethingElseThanAFileFailsWithoutWaiting) {
  // A read of a pipe would wait for a writer for ever.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  EXPECT_THROW(read(), FileError);
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_THROW(read(), FileError);
  EXPECT_FALSE(fs::exists(corruptCopyPath()));
}

}  // namespace json_store_file_test
}  // namespace zividadaz
