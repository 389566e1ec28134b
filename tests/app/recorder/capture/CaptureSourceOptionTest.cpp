#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/recorder/capture/CaptureSourceOption.h"

namespace capture_source_option_test {

using namespace zividadaz;
using namespace zividadaz::app;

CaptureSourceOption notesWindow() {
  return {"window:42", CaptureSourceOption::Kind::window, "Notes", "Editor",
          RecordingTarget::window("42"), Rect2D{0, 0, 800, 600}, "Editor", "org.example.editor"};
}

TEST(CaptureSourceOptionTest, PickerLabelAddsANonEmptySubtitleInParentheses) {
  EXPECT_EQ(notesWindow().pickerLabel(), "Notes (Editor)");
  CaptureSourceOption untitled = notesWindow();
  untitled.subtitle.clear();
  EXPECT_EQ(untitled.pickerLabel(), "Notes");
}

TEST(CaptureSourceOptionTest, EqualityAndHashCoverEveryFieldAndTellAbsentFromEmpty) {
  const std::hash<CaptureSourceOption> hash;
  const CaptureSourceOption base = notesWindow();
  EXPECT_EQ(hash(base), hash(notesWindow()));

  CaptureSourceOption noBounds = base;
  noBounds.captureBounds.reset();
  CaptureSourceOption emptyBundle = base;
  emptyBundle.bundleIdentifier = "";
  CaptureSourceOption noBundle = base;
  noBundle.bundleIdentifier.reset();
  CaptureSourceOption otherKind = base;
  otherKind.kind = CaptureSourceOption::Kind::area;
  for (const CaptureSourceOption& changed : {noBounds, emptyBundle, noBundle, otherKind}) {
    EXPECT_NE(changed, base);
    EXPECT_NE(hash(changed), hash(base));
  }
  EXPECT_NE(hash(emptyBundle), hash(noBundle));
}

TEST(CaptureSourceOptionTest, KindReadsOnlyItsRawValues) {
  EXPECT_EQ(fromRaw<CaptureSourceOption::Kind>("area"), CaptureSourceOption::Kind::area);
  EXPECT_FALSE(fromRaw<CaptureSourceOption::Kind>("Display"));
}

}  // namespace capture_source_option_test
