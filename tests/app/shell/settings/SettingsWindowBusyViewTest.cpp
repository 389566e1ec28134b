// The settings window's Library card while the recorder works: "Change" is off while a recording
// runs or stops and during an export, and asks for no folder then; "Reveal"
// stays on. Also a rebinding's outcome under a command at the window's foot, scrolled into sight.
// The recorder model is the real one over the recording fakes. Named *ViewTest so that the Xvfb
// run of this target picks it up.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/QmlModules.h"
#include "app/shell/desktop/AppearanceController.h"
#include "app/shell/settings/SettingsWindowModel.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/recorder/RecorderModelFixture.h"
#include "tests/app/shell/ShellRootFixture.h"
#include "tests/fakes/FakeCaptureMediaProbe.h"

namespace zividadaz::app {
namespace settings_window_busy_view_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::RecorderModelFixture;

// A bootstrapped recorder with one display to record, and its settings window on screen.
struct BusySettings {
  BusySettings() {
    fixture.catalog = std::make_shared<::zividadaz::testing::ScriptedCaptureSourceCatalog>(
        std::vector<::zividadaz::testing::ScriptedCaptureSourceCatalog::Outcome>{
            {{::zividadaz::testing::displaySource(1)}, nullptr}});
    RecorderCollaborators given = fixture.collaborators();
    given.captureSyncValidator = CaptureSyncValidator::make(
        {std::make_shared<::zividadaz::testing::FakeCaptureMediaProbe>(
             std::map<std::string, ::zividadaz::testing::FakeCaptureMediaProbe::Answer>{
                 {"screen.mov", CaptureMediaInfo{10, true, false}}}),
         0.75, 80});
    model = std::make_unique<RecorderAppModel>(std::move(given), fixture.factory());
    exportRun = fixture.makeExportRun(*model);
    settings = std::make_unique<SettingsWindowModel>(*model, *exportRun, appearance, chooser, revealer);
    prepareQmlEngine(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/settings/qml/SettingsWindow.qml")));
    window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
        {{QStringLiteral("shortcutManager"), QVariant::fromValue(&shortcuts)},
         {QStringLiteral("settings"), QVariant::fromValue(settings.get())}})));
    EXPECT_NE(window, nullptr) << component.errorString().toStdString();
  }

  bool start() {
    return window != nullptr &&
           RecorderModelFixture::runToEnd([this](RecorderAppModel::Done done) { model->bootstrap(std::move(done)); });
  }

  // Searched through the visual tree: a scroll view's content is a visual child only.
  QQuickItem* button(const char* name) const {
    return ::zividadaz::app::testing::findDescendant(window->contentItem(), QString::fromLatin1(name));
  }

  // "Change" off and "Reveal" on, and a click on "Change" asks for nothing.
  void expectChangeOff(const char* state) {
    SCOPED_TRACE(state);
    EXPECT_FALSE(settings->canChangeProjectFolder());
    EXPECT_FALSE(button("changeFolder")->isEnabled());
    EXPECT_TRUE(button("revealFolder")->isEnabled());
    settings->chooseProjectRoot();
    EXPECT_TRUE(chooser.asked.empty());
  }
  void expectChangeOn(const char* state) {
    SCOPED_TRACE(state);
    EXPECT_TRUE(settings->canChangeProjectFolder());
    EXPECT_TRUE(button("changeFolder")->isEnabled());
    EXPECT_TRUE(button("revealFolder")->isEnabled());
  }

  RecorderModelFixture fixture;
  std::unique_ptr<RecorderAppModel> model;
  std::unique_ptr<EditorExportRun> exportRun;
  AppearanceController appearance{
      std::make_unique<QSettings>(QString::fromStdString((fixture.home / "settings.ini").string()), QSettings::IniFormat),
      [] { return std::optional<Appearance>(Appearance::light); }};
  ::zividadaz::testing::ScriptedFolderChooser chooser;
  ::zividadaz::testing::RevealSpy revealer;
  std::unique_ptr<SettingsWindowModel> settings;
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
};

TEST(SettingsWindowBusyViewTest, ChangeIsOffWhileRecordingStoppingOrExporting) {
  BusySettings s;
  ASSERT_TRUE(s.start());
  s.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.window.get()));
  ASSERT_NE(s.button("changeFolder"), nullptr);
  ASSERT_NE(s.button("revealFolder"), nullptr);
  s.expectChangeOn("idle");

  bool armed = false;
  s.model->armRecordingCountdown(1, false, [&] { armed = true; });
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return armed; }));
  s.fixture.scheduler->advance(std::chrono::seconds(1));
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return s.model->isRecording() && !s.model->isBusy(); }));
  s.expectChangeOff("recording");

  bool stopped = false;
  s.model->stopRecording(RecorderAppModel::RecordingStopReason::manual, [&] { stopped = true; });
  s.expectChangeOff("stopping");
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return stopped; }));
  s.expectChangeOn("stopped");

  ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) {
    s.model->openProjectSession(s.fixture.writeProject("Demo"), std::move(done));
  }));
  ASSERT_NE(s.model->editorWorkspace(), nullptr);
  s.fixture.exporter->holdUntilReleased = true;
  bool exported = false;
  s.exportRun->start(s.model->editorWorkspace(), [&] { exported = true; });
  ASSERT_TRUE(s.exportRun->isExporting());
  s.expectChangeOff("exporting");
  s.fixture.exporter->release();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return exported; }));
  s.expectChangeOn("exported");
}

// The outcome of a rebinding shows under its command; with that command at the foot of a short
// window the message would lie below the part in sight: the window scrolls it into sight.
TEST(SettingsWindowBusyViewTest, ARebindingsOutcomeAtTheWindowsFootIsScrolledIntoSight) {
  BusySettings s;
  ASSERT_TRUE(s.start());
  s.window->resize(520, 360);
  s.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.window.get()));
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(s.window.get()));
  QQuickItem* scroll = s.button("settings-scroll-layout-v2");
  ASSERT_NE(scroll, nullptr);
  auto* view = scroll->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(view, nullptr);
  QQuickItem* binding = s.button("binding-showShortcutReference");
  ASSERT_NE(binding, nullptr);
  // The command's row just in sight at the foot of the window.
  const QRectF row = binding->mapRectToItem(view, QRectF(0, 0, binding->width(), binding->height()));
  view->setProperty("contentY", view->property("contentY").toDouble() + row.bottom() - view->height() + 2);
  QTest::qWait(20);

  auto* capture = s.button("shortcuts")->property("capture").value<QObject*>();
  ASSERT_NE(capture, nullptr);
  QMetaObject::invokeMethod(capture, "toggle", Q_ARG(QString, QStringLiteral("showShortcutReference")));
  QTest::keyClick(s.window.get(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_FALSE(s.shortcuts.statusMessage().isEmpty());
  QQuickItem* outcome = s.button("status-showShortcutReference");
  ASSERT_NE(outcome, nullptr);
  ASSERT_TRUE(outcome->isVisible());
  const auto frameOf = [view](const QQuickItem* item) {
    return item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
  };
  // Once the columns have placed it under its command.
  ASSERT_TRUE(::zividadaz::app::testing::waitFor(
      [&] { return outcome->height() > 0 && frameOf(outcome).top() >= frameOf(binding).bottom(); }));
  QTest::qWait(50);
  EXPECT_GE(frameOf(outcome).top(), 0);
  EXPECT_LE(frameOf(outcome).bottom(), view->height()) << "the outcome lies below the part in sight";
  EXPECT_GE(frameOf(binding).top(), 0) << "the command it tells of stays in sight too";
}

}  // namespace settings_window_busy_view_test
}  // namespace zividadaz::app
