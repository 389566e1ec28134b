#include "engine/services/DiagnosticsCenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/DiagnosticEntry.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace diagnostics_center_test {

using std::chrono::system_clock;

// Logs "1" to "count" as free-text messages.
void logNumbered(DiagnosticsCenter& center, int count) {
  for (int i = 1; i <= count; ++i) center.log(DiagnosticLevel::info, "test.numbered", std::to_string(i));
}

std::vector<std::string> messages(const DiagnosticsCenter& center) {
  std::vector<std::string> result;
  for (const auto& entry : center.snapshot()) result.push_back(entry.message);
  return result;
}

std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> result;
  for (int i = first; i <= last; ++i) result.push_back(std::to_string(i));
  return result;
}

TEST(DiagnosticsCenterTest, KeepsTheNewestEntriesUpToACapacityOfAtLeastOneHundred) {
  struct Case {
    std::int64_t maxEntries;
    int logged;
    int firstKept;
  };
  for (const Case& c : {Case{0, 250, 151}, Case{-5, 250, 151}, Case{100, 101, 2}, Case{100, 250, 151},
                        Case{101, 250, 150}, Case{4000, 250, 1}, Case{100, 100, 1}}) {
    SCOPED_TRACE("capacity " + std::to_string(c.maxEntries) + ", logged " + std::to_string(c.logged));
    DiagnosticsCenter center(c.maxEntries);
    logNumbered(center, c.logged);
    EXPECT_EQ(messages(center), numbered(c.firstKept, c.logged));
  }
}

TEST(DiagnosticsCenterTest, ClearEmptiesTheLogAndKeepsTheCapacity) {
  DiagnosticsCenter center(100);
  logNumbered(center, 130);
  center.clear();
  EXPECT_TRUE(center.snapshot().empty());
  center.log(DiagnosticLevel::warning, "after.clear", "one");
  EXPECT_EQ(messages(center), std::vector<std::string>{"one"});
  center.clear();
  logNumbered(center, 250);
  EXPECT_EQ(messages(center), numbered(151, 250));
}

TEST(DiagnosticsCenterTest, TypedLogStoresTheDottedCategoryAndSetsTheCode) {
  DiagnosticsCenter center(10);
  const StringMetadata given{{"errorCode", "x"}, {"project", "p"}};
  center.log(DiagnosticLevel::error, DiagnosticCategory::exportFailed, "Export failed.", AppErrorCode::exportWriteFailed,
             given);
  center.log(DiagnosticLevel::info, DiagnosticCategory::exportCancelRequested, "No code.", std::nullopt, given);
  center.log(DiagnosticLevel::info, "", "", {});

  const auto entries = center.snapshot();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].category, "export.failed");
  EXPECT_EQ(entries[0].level, DiagnosticLevel::error);
  EXPECT_EQ(entries[0].metadata, (StringMetadata{{"errorCode", "EXP_WRITE_FAILED"}, {"project", "p"}}));
  EXPECT_EQ(entries[1].category, "export.cancel.requested");
  EXPECT_EQ(entries[1].metadata, given);
  EXPECT_EQ(entries[2].category, "");
}

TEST(DiagnosticsCenterTest, TimeStampsAreTakenWhenLogging) {
  DiagnosticsCenter center(100);
  const auto before = system_clock::now();
  logNumbered(center, 3);
  const auto after = system_clock::now();
  auto previous = before;
  for (const auto& entry : center.snapshot()) {
    EXPECT_GE(entry.timestamp, previous);
    EXPECT_LE(entry.timestamp, after);
    previous = entry.timestamp;
  }
}

TEST(DiagnosticsCenterTest, ConcurrentLoggersLoseNothingUpToTheCapacity) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  DiagnosticsCenter center(kThreads * kPerThread);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&center, t] {
        for (int i = 0; i < kPerThread; ++i) {
          center.log(DiagnosticLevel::info, "thread." + std::to_string(t), std::to_string(i));
        }
      });
    }
  }
  const auto entries = center.snapshot();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kPerThread));
  // Each thread's entries appear in its own order, and time stamps never go back.
  std::vector<int> next(kThreads, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int thread = std::stoi(entries[i].category.substr(7));
    EXPECT_EQ(entries[i].message, std::to_string(next[thread]++));
    if (i > 0) {
      EXPECT_GE(entries[i].timestamp, entries[i - 1].timestamp);
    }
  }
}

TEST(DiagnosticsCenterTest, EntriesCompareOverEveryFieldAndReadBackFromJson) {
  const auto time = system_clock::time_point(std::chrono::seconds(1'700'000'000));
  const DiagnosticEntry entry{time, DiagnosticLevel::warning, "capture.marker", "Marker added.", {{"project", "p"}}};
  DiagnosticEntry later = entry;
  later.timestamp += std::chrono::milliseconds(1);
  EXPECT_NE(entry, later);
  EXPECT_NE(std::hash<DiagnosticEntry>{}(entry), std::hash<DiagnosticEntry>{}(later));

  EXPECT_EQ(writeJsonText(entry), R"({
  "category": "capture.marker",
  "level": "warning",
  "message": "Marker added.",
  "metadata": {
    "project": "p"
  },
  "timestamp": "2023-11-14T22:13:20Z"
})");
  EXPECT_EQ(testing::roundTrip(entry), entry);
  testing::expectDecodeFailures<DiagnosticEntry>({
      {R"({"timestamp": "2023-11-14T22:13:20Z", "level": "debug", "category": "", "message": "", "metadata": {}})",
       JsonDecodeErrorCase::dataCorrupted, "level"},
      {R"({"timestamp": "yesterday", "level": "info", "category": "", "message": "", "metadata": {}})",
       JsonDecodeErrorCase::dataCorrupted, "timestamp"},
      {R"({"timestamp": "2023-11-14T22:13:20Z", "level": "info", "category": "", "message": ""})",
       JsonDecodeErrorCase::keyNotFound, "metadata"},
      {R"({"timestamp": "2023-11-14T22:13:20Z", "level": "info", "category": "", "message": "", "metadata": {"a": 1}})",
       JsonDecodeErrorCase::typeMismatch, "metadata.a"},
  });
}

}  // namespace diagnostics_center_test
}  // namespace zividadaz
