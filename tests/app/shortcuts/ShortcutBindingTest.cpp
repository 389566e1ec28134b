#include "app/shortcuts/ShortcutBinding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/shortcuts/ShortcutAction.h"
#include "tests/app/shortcuts/ShortcutTestValues.h"

namespace zividadaz::app {
namespace shortcut_binding_test {

TEST(ShortcutBindingTest, EveryCommandHasItsDefaultBindingAndGroup) {
  struct Row {
    ShortcutAction action;
    const char* title;
    ShortcutActionGroup group;
    const char* label;
  };
  using A = ShortcutAction;
  using G = ShortcutActionGroup;
  const std::vector<Row> rows{
      {A::openProject, "Open Project", G::file, "Ctrl+O"},
      {A::saveProject, "Save Project", G::file, "Ctrl+S"},
      {A::exportProject, "Export MP4", G::file, "Ctrl+E"},
      {A::undo, "Undo", G::history, "Ctrl+Z"},
      {A::redo, "Redo", G::history, "Ctrl+Shift+Z"},
      {A::playPausePreview, "Play / Pause Preview", G::playback, "Space"},
      {A::jumpTrimStart, "Jump To Trim Start", G::playback, "Ctrl+←"},
      {A::jumpTrimEnd, "Jump To Trim End", G::playback, "Ctrl+→"},
      {A::toggleDetachedPreview, "Toggle Detached Preview", G::playback, "Ctrl+Alt+P"},
      {A::addSpeedRegion, "Add Speed Region", G::create, "Ctrl+Alt+S"},
      {A::addTextAnnotation, "Add Text Annotation", G::create, "Ctrl+Alt+T"},
      {A::addImageAnnotation, "Add Image Annotation", G::create, "Ctrl+Alt+I"},
      {A::addFigureAnnotation, "Add Figure Annotation", G::create, "Ctrl+Alt+F"},
      {A::showShortcutReference, "Show Shortcut Reference", G::help, "Ctrl+/"},
  };
  ASSERT_EQ(rows.size(), allCases<ShortcutAction>().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.title);
    EXPECT_EQ(allCases<ShortcutAction>()[i], row.action);
    EXPECT_EQ(title(row.action), row.title);
    EXPECT_FALSE(summary(row.action).empty());
    EXPECT_EQ(group(row.action), row.group);
    EXPECT_EQ(defaultBinding(row.action).displayLabel(), row.label);
  }
  EXPECT_EQ(summary(A::redo), "Redo the most recently undone change.");
  EXPECT_EQ(defaultBinding(A::redo), bound("z", {M::command, M::shift}));
  EXPECT_EQ(defaultBinding(A::playPausePreview), bound("space"));
  EXPECT_EQ(defaultBinding(A::jumpTrimStart), bound("leftArrow", {M::command}));
  EXPECT_EQ(defaultBinding(A::showShortcutReference), bound("/", {M::command}));
}

TEST(ShortcutBindingTest, NoTwoCommandsShareADefaultBinding) {
  std::set<std::string> labels;
  for (const ShortcutAction action : allCases<ShortcutAction>()) {
    EXPECT_TRUE(labels.insert(defaultBinding(action).displayLabel()).second) << rawValue(action);
  }
}

TEST(ShortcutBindingTest, LabelsNameModifiersInDeclarationOrderThenTheKey) {
  struct Row {
    ShortcutBinding binding;
    const char* label;
  };
  const std::vector<Row> rows{
      {bound("a", {M::control, M::option, M::shift, M::command}), "Ctrl+Shift+Alt+Super+A"},
      {bound("a", {M::shift}), "Shift+A"},
      {bound("q", {M::command}), "Ctrl+Q"},
      {bound("escape"), "Esc"},
      {bound("delete", {M::option}), "Alt+⌫"},
      {bound("forwardDelete"), "⌦"},
      {bound("upArrow", {M::control}), "Super+↑"},
      {bound("downArrow"), "↓"},
      {bound("tab"), "Tab"},
      {bound("home"), "Home"},
      {bound("end"), "End"},
      {bound("pageUp"), "PgUp"},
      {bound("pageDown"), "PgDn"},
      {bound("return"), "Return"},
      {bound(","), ","},
      {bound("A"), "A"},
      {bound("ab"), "AB"},
      {bound("ß"), "SS"},
      {bound("é", {M::command}), "Ctrl+É"},
      {bound("Space"), "SPACE"},  // named keys are matched exactly
      {bound(""), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.binding.displayLabel(), row.label);
  }
}

TEST(ShortcutBindingTest, KeysCompareExactlyAndModifiersAsASet) {
  EXPECT_NE(bound("A", {M::command}), bound("a", {M::command}));
  EXPECT_EQ(bound("a", {M::shift, M::command}), bound("a", {M::command, M::shift}));
  EXPECT_NE(bound("q", {M::command, M::shift}), bound("q", {M::command}));
  EXPECT_NE(bound("space"), bound("space", {M::shift}));
}

}  // namespace shortcut_binding_test
}  // namespace zividadaz::app
