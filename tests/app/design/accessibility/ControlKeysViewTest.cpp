// Which focused controls keep Space from a window's Space command: those a user presses, ticks,
// opens or types into, known by the role they present (hand-made ones included), while enabled.
#include "app/design/accessibility/ControlKeys.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace control_keys_view_test {

using zividadaz::app::testing::QmlScene;

const QString kControls = QStringLiteral(R"(
Column {
  Button { objectName: "button"; text: "Go" }
  Button { objectName: "disabledButton"; text: "Go"; enabled: false }
  CheckBox { objectName: "checkBox" }
  Switch { objectName: "switch" }
  ComboBox { objectName: "comboBox"; model: ["a", "b"] }
  TextField { objectName: "textField" }
  TabButton { objectName: "tabButton"; text: "Tab" }
  Slider { objectName: "slider" }
  Rectangle { objectName: "madeButton"; width: 20; height: 20; Accessible.role: Accessible.Button }
  Rectangle { objectName: "plainItem"; width: 20; height: 20 }
  Text { objectName: "label"; text: "Label" }
}
)");

TEST(ControlKeysViewTest, ControlsThatActOnSpaceAreKnownByTheirRole) {
  QmlScene scene(kControls, {300, 500}, QStringLiteral("import QtQuick.Controls"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const struct {
    const char* name;
    bool takesSpace;
  } cases[] = {{"button", true},     {"disabledButton", false}, {"checkBox", true},   {"switch", true},
               {"comboBox", true},   {"textField", true},       {"tabButton", true},  {"slider", false},
               {"madeButton", true}, {"plainItem", false},      {"label", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* item = scene.item(QString::fromLatin1(c.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ControlKeys::takesSpace(item), c.takesSpace);
  }
  EXPECT_FALSE(ControlKeys::takesSpace(nullptr));
  EXPECT_FALSE(ControlKeys::takesSpace(scene.window()->contentItem()));
}

}  // namespace control_keys_view_test
}  // namespace zividadaz::app
