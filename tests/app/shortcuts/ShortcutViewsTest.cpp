// The shortcut settings section and the reference sheet as built over a real manager: what they
// list, the capture as the user drives it with the mouse and the keyboard, and the sheet's
// buttons.
#include <gtest/gtest.h>

#include <memory>

#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace shortcut_views_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

const QString kImports = QStringLiteral("import Zividadaz.Shortcuts");

QString textOf(QQuickItem* item) {
  return item->property("text").toString();
}

void collectTexts(QQuickItem* item, QStringList& texts) {
  for (QQuickItem* child : item->childItems()) {
    if (!child->isVisible()) continue;
    if (child->inherits("QQuickText")) texts.append(textOf(child));
    collectTexts(child, texts);
  }
}

// Every visible text below `item`, in item order.
QStringList textsIn(QQuickItem* item) {
  QStringList texts;
  collectTexts(item, texts);
  return texts;
}

void click(QmlScene& scene, QQuickItem* item) {
  const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

class ShortcutViewsTest : public ::testing::Test {
 protected:
  QmlScene scene(const QString& content, QSize size = {560, 900}) {
    return QmlScene(content, size, kImports, [this](QQmlEngine& engine) {
      engine.rootContext()->setContextProperty(QStringLiteral("testManager"), &manager_);
    });
  }

  ShortcutManager manager_{std::make_unique<MemoryShortcutConfigurationStore>()};
};

const QString kSection = QStringLiteral(
    "property int quits: 0\n"
    "Shortcut { sequence: \"Ctrl+Q\"; context: Qt.ApplicationShortcut; onActivated: quits += 1 }\n"
    "Flickable { width: 540; height: parent.height; contentHeight: section.height\n"
    "  ShortcutSettingsSection { id: section; objectName: \"section\"; manager: testManager } }\n");

TEST_F(ShortcutViewsTest, TheSectionListsGroupsCommandsAndReservedShortcuts) {
  QmlScene view = scene(kSection);
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  const QStringList texts = textsIn(view.item("section"));
  EXPECT_EQ(texts.mid(0, 2), (QStringList{"Keyboard Shortcuts",
                                          "Click a shortcut, then press the new key combination. Press Esc to cancel "
                                          "rebinding."}));
  qsizetype last = 0;
  for (const char* header : {"FILE", "PLAYBACK", "HISTORY", "CREATE", "HELP", "FIXED"}) {
    const qsizetype at = texts.indexOf(QString::fromLatin1(header));
    EXPECT_GT(at, last) << header;
    last = at;
  }
  EXPECT_EQ(texts.indexOf("Reserved while editing shortcut bindings."), texts.indexOf("Cancel Rebinding") + 1);
  EXPECT_EQ(texts.count("Reserved app command."), 5);
  EXPECT_EQ(textOf(findDescendant(view.item("binding-undo"), "label")), QStringLiteral("Ctrl+Z"));
  EXPECT_FALSE(view.item("statusLine")->isVisible());
}

TEST_F(ShortcutViewsTest, RebindingWithTheMouseAndTheKeyboard) {
  QmlScene view = scene(kSection);
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  QQuickItem* undo = view.item("binding-undo");
  QQuickItem* redo = view.item("binding-redo");
  ASSERT_TRUE(undo && redo);
  QQuickItem* undoLabel = findDescendant(undo, "label");

  const QImage idle = view.grab();
  click(view, undo);
  EXPECT_EQ(textOf(undoLabel), QStringLiteral("Press Keys"));
  EXPECT_EQ(view.item("section")->property("capturingAction").toString(), QStringLiteral("undo"));

  // The capturing chip: accentStrong at 0.14 over the card.
  const QImage capturing = view.grab();
  const double dpr = view.window()->effectiveDevicePixelRatio();
  const QPointF inside = undo->mapToScene(QPointF(3, undo->height() / 2));
  const QPointF outside = undo->mapToScene(QPointF(-4, undo->height() / 2));
  const QColor card = zividadaz::app::testing::pixelAt(capturing, outside, dpr);
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(capturing, outside, dpr), zividadaz::app::testing::pixelAt(idle, outside, dpr)));
  QColor fill = RivudadiRudozi::shared().accentStrong();
  fill.setAlphaF(0.14);
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(capturing, inside, dpr), zividadaz::app::testing::blendOver(fill, card), 3))
      << zividadaz::app::testing::pixelAt(capturing, inside, dpr).name().toStdString() << " over "
      << card.name().toStdString();

  // Ctrl alone waits on; Ctrl+Z (redo's binding is Ctrl+Shift+Z) from redo's row swaps.
  click(view, redo);
  EXPECT_EQ(textOf(undoLabel), QStringLiteral("Ctrl+Z"));
  QTest::keyClick(view.window(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(textOf(findDescendant(redo, "label")), QStringLiteral("Press Keys"));
  QTest::keyClick(view.window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(textOf(findDescendant(redo, "label")), QStringLiteral("Ctrl+Z"));
  EXPECT_EQ(textOf(undoLabel), QStringLiteral("Ctrl+Shift+Z"));
  // Each outcome shows right under the row that was rebound, where the user is looking.
  QQuickItem* status = view.item("statusLine");
  QQuickItem* redoStatus = view.item("status-redo");
  QQuickItem* undoStatus = view.item("status-undo");
  ASSERT_TRUE(status && redoStatus && undoStatus);
  EXPECT_FALSE(status->isVisible());
  EXPECT_TRUE(redoStatus->isVisible());
  EXPECT_EQ(textOf(redoStatus), QStringLiteral("Swapped Redo with Undo."));
  const QQuickItem* redoRow = view.item("command-redo");
  view.grab();  // the column lays out the line that appeared
  EXPECT_NEAR(redoStatus->mapToScene({0, 0}).y(), redoRow->mapToScene({0, redoRow->height()}).y(), 1);

  // Ctrl+Q while waiting is reported, not run.
  click(view, undo);
  EXPECT_FALSE(redoStatus->isVisible());
  QTest::keyClick(view.window(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(view.window()->property("quits").toInt(), 0);
  EXPECT_TRUE(undoStatus->isVisible());
  EXPECT_EQ(textOf(undoStatus), QStringLiteral("Ctrl+Q is reserved for Quit."));

  // Reset keeps a waiting row waiting; its outcome shows under the buttons.
  click(view, undo);
  click(view, view.item("resetToDefaults"));
  EXPECT_FALSE(undoStatus->isVisible());
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(textOf(status), QStringLiteral("Reset to the default shortcut set."));
  EXPECT_EQ(textOf(undoLabel), QStringLiteral("Press Keys"));
  EXPECT_EQ(textOf(findDescendant(redo, "label")), QStringLiteral("Ctrl+Shift+Z"));
}

// A chip reached with Tab and pressed with Space waits for keys; the ring grows with it to
// "Press Keys" (the chip grows leftwards from the row's right edge).
TEST_F(ShortcutViewsTest, SpaceOnAFocusedChipStartsTheCaptureAndTheRingGrowsWithTheChip) {
  QmlScene view = scene(kSection);
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(view.window()));
  QQuickItem* undo = view.item("binding-undo");
  ASSERT_NE(undo, nullptr);
  undo->forceActiveFocus(Qt::TabFocusReason);
  const FocusRing* ring = FocusIndication::ringOf(*view.window());
  ASSERT_NE(ring, nullptr);
  const auto expected = [undo] {
    const double outset = FocusRing::kGap + FocusRing::kWidth;
    return undo->mapRectToScene(QRectF(0, 0, undo->width(), undo->height())).adjusted(-outset, -outset, outset, outset);
  };
  view.grab();
  const double narrow = undo->width();
  EXPECT_EQ(QRectF(ring->position(), ring->size()), expected());

  QTest::keyClick(view.window(), Qt::Key_Space);
  EXPECT_EQ(textOf(findDescendant(undo, "label")), QStringLiteral("Press Keys"));
  view.grab();
  ASSERT_GT(undo->width(), narrow);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->target(), undo);
  EXPECT_EQ(QRectF(ring->position(), ring->size()), expected());
}

// A binding pressed with Space and given its new keys, and the reset pressed with Space, keep the
// keyboard focus on the control pressed, still the same item, so the next Tab goes on from it and
// not from the window's top; the rebinding relabels both rows of a swap in place.
TEST_F(ShortcutViewsTest, PressesByKeyKeepTheFocusOnTheControlPressed) {
  QmlScene view = scene(kSection);
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(view.window()));
  // Guarded: a control made again leaves these empty rather than dangling.
  const QPointer<QQuickItem> undo = view.item("binding-undo");
  const QPointer<QQuickItem> redo = view.item("binding-redo");
  const QPointer<QQuickItem> reset = view.item("resetToDefaults");
  ASSERT_TRUE(undo && redo && reset);
  const auto keepsTheFocus = [&](const QPointer<QQuickItem>& control, const char* name) {
    if (control == nullptr || view.item(name) != control) {
      ADD_FAILURE() << name << " was made again";
      return false;
    }
    EXPECT_EQ(view.window()->activeFocusItem(), control.data()) << name;
    return true;
  };

  redo->forceActiveFocus(Qt::TabFocusReason);
  QQuickItem* afterRedo = redo->nextItemInFocusChain(true);
  QTest::keyClick(view.window(), Qt::Key_Space);
  ASSERT_EQ(view.item("section")->property("capturingAction").toString(), QStringLiteral("redo"));
  ASSERT_TRUE(keepsTheFocus(redo, "binding-redo"));
  QTest::keyClick(view.window(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(keepsTheFocus(redo, "binding-redo"));
  ASSERT_TRUE(undo && view.item("binding-undo") == undo) << "binding-undo was made again";
  EXPECT_EQ(textOf(findDescendant(redo, "label")), QStringLiteral("Ctrl+Z"));
  EXPECT_EQ(textOf(findDescendant(undo, "label")), QStringLiteral("Ctrl+Shift+Z"));
  QTest::keyClick(view.window(), Qt::Key_Tab);
  EXPECT_EQ(view.window()->activeFocusItem(), afterRedo);

  reset->forceActiveFocus(Qt::TabFocusReason);
  QQuickItem* afterReset = reset->nextItemInFocusChain(true);
  QTest::keyClick(view.window(), Qt::Key_Space);
  ASSERT_TRUE(keepsTheFocus(reset, "resetToDefaults"));
  ASSERT_NE(redo, nullptr) << "binding-redo was made again";
  EXPECT_EQ(textOf(findDescendant(redo, "label")), QStringLiteral("Ctrl+Shift+Z"));
  QTest::keyClick(view.window(), Qt::Key_Tab);
  EXPECT_EQ(view.window()->activeFocusItem(), afterReset);
}

TEST_F(ShortcutViewsTest, ASectionHiddenOrClosedStopsWaiting) {
  QmlScene view = scene(kSection);
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  QQuickItem* section = view.item("section");
  QQuickItem* undo = view.item("binding-undo");

  click(view, undo);
  section->setVisible(false);
  EXPECT_EQ(section->property("capturingAction").toString(), QString());
  section->setVisible(true);
  EXPECT_EQ(textOf(findDescendant(undo, "label")), QStringLiteral("Ctrl+Z"));

  click(view, undo);
  view.window()->close();
  EXPECT_EQ(section->property("capturingAction").toString(), QString());
  view.window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
  EXPECT_EQ(textOf(findDescendant(undo, "label")), QStringLiteral("Ctrl+Z"));
  QTest::keyClick(view.window(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(view.window()->property("quits").toInt(), 1);
}

const QString kSheets = QStringLiteral(
    "property string log: \"\"\n"
    "ShortcutReferenceSheet { objectName: \"fromSettings\"; width: 620; height: 900; manager: testManager\n"
    "  onDismissRequested: log += \"settings dismiss;\" }\n"
    "ShortcutReferenceSheet { objectName: \"fromEditor\"; x: 640; width: 620; height: 900; manager: testManager;"
    " offersSettings: true\n"
    "  onDismissRequested: log += \"editor dismiss;\"; onOpenSettingsRequested: log += \"editor settings;\" }\n");

TEST_F(ShortcutViewsTest, TheSheetListsCardsAndDismissesBeforeOpeningTheSettings) {
  QmlScene view = scene(kSheets, {1260, 900});
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  QQuickItem* fromSettings = view.item("fromSettings");
  QQuickItem* fromEditor = view.item("fromEditor");
  ASSERT_TRUE(fromSettings && fromEditor);

  for (const auto& [card, title] : {std::pair{"group-file", "File"}, std::pair{"group-playback", "Playback"},
                                    std::pair{"group-history", "History"}, std::pair{"group-create", "Create"},
                                    std::pair{"group-help", "Help"}, std::pair{"group-fixed", "Fixed"}}) {
    QQuickItem* item = findDescendant(fromSettings, QString::fromLatin1(card));
    ASSERT_NE(item, nullptr) << card;
    EXPECT_EQ(item->property("title").toString(), QString::fromLatin1(title));
  }
  const QStringList fixed = textsIn(findDescendant(fromSettings, "group-fixed"));
  EXPECT_EQ(fixed.indexOf("Used only while recording a new shortcut."), fixed.indexOf("Cancel Rebinding") + 1);
  EXPECT_EQ(fixed.count("Core Linux app command."), 5);

  EXPECT_FALSE(findDescendant(fromSettings, "customizeInSettings")->isVisible());
  QQuickItem* customize = findDescendant(fromEditor, "customizeInSettings");
  QQuickItem* done = findDescendant(fromEditor, "done");
  ASSERT_TRUE(customize->isVisible());
  EXPECT_LT(customize->mapToScene({0, 0}).x(), done->mapToScene({0, 0}).x());

  click(view, findDescendant(fromSettings, "done"));
  click(view, customize);
  click(view, done);
  EXPECT_EQ(view.window()->property("log").toString(),
            QStringLiteral("settings dismiss;editor dismiss;editor settings;editor dismiss;"));
}

TEST_F(ShortcutViewsTest, AnOpenSheetRelabelsAtOnce) {
  QmlScene view = scene(kSection + QStringLiteral("ShortcutReferenceSheet { objectName: \"sheet\"; x: 560; width: 620;"
                                                  " height: 900; manager: testManager }\n"),
                        {1180, 900});
  ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
  QQuickItem* row = findDescendant(view.item("sheet"), "reference-undo");
  ASSERT_NE(row, nullptr);
  QQuickItem* binding = findDescendant(row, "binding");
  EXPECT_EQ(textOf(binding), QStringLiteral("Ctrl+Z"));
  click(view, view.item("binding-undo"));
  QTest::keyClick(view.window(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(textOf(binding), QStringLiteral("Ctrl+Shift+K"));
}

}  // namespace shortcut_views_test
}  // namespace zividadaz::app
