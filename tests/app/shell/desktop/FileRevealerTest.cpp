// Revealing a file without a file manager on the session bus: the folder goes to the desktop's
// opener, and when none opens it the user is told so instead of seeing nothing happen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "app/shell/desktop/FileRevealer.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace file_revealer_test {

namespace fs = std::filesystem;
using zividadaz::testing::ScopedEnvironment;
using zividadaz::testing::TemporaryFolder;

struct Notice {
  QString title;
  QString detail;
};

// The real opener, found on a PATH of this test's own: missing, or a stand-in that ends with
// xdg-open's "no program for this" status.
TEST(FileRevealerTest, WhenNoProgramOpensTheFolderTheUserIsToldSo) {
  for (const bool openerInstalled : {false, true}) {
    SCOPED_TRACE(openerInstalled ? "the opener gives up" : "no opener");
    TemporaryFolder bin;
    if (openerInstalled) {
      std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    const ScopedEnvironment path("PATH", bin.path().string());
    std::vector<Notice> notices;
    FileRevealer revealer({}, [&](const QString& title, const QString& detail) { notices.push_back({title, detail}); });
    revealer.reveal("/home/ada/Videos/Zividadaz/Demo.zividadaz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.empty(); }, 10000));
    EXPECT_EQ(notices.front().title, QStringLiteral("Could not open the folder"));
    EXPECT_TRUE(notices.front().detail.contains(QStringLiteral("/home/ada/Videos/Zividadaz")))
        << notices.front().detail.toStdString();
    EXPECT_EQ(notices.size(), 1u);
  }
}

// The notice the user sees is drawn in the application's colours: dark in the dark appearance,
// its title and detail reading at 4.5:1 or more.
TEST(FileRevealerTest, TheNoticeFollowsTheAppearanceAndItsTextsRead) {
  for (const auto appearance : {RivudadiRudozi::Dark, RivudadiRudozi::Light}) {
    SCOPED_TRACE(appearance == RivudadiRudozi::Dark ? "dark" : "light");
    RivudadiRudozi::shared().setAppearance(appearance);
    FileRevealer revealer([](const QString&, std::function<void(bool)> done) { done(false); });
    revealer.reveal("/home/ada/Videos/Zividadaz");
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<QMessageBox*>(widget); shown != nullptr && shown->isVisible()) box = shown;
      }
      return box != nullptr;
    }));
    EXPECT_EQ(box->palette().color(QPalette::Window).lightness() < 128, appearance == RivudadiRudozi::Dark);
    const QImage shot = box->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
      SCOPED_TRACE(name);
      const auto* label = box->findChild<QLabel*>(QLatin1String(name));
      ASSERT_NE(label, nullptr);
      const QRect area(label->mapTo(box, QPoint(0, 0)) * ratio, label->size() * ratio);
      EXPECT_GE(app::testing::inkContrast(shot, area), 4.5);
    }
    box->close();
    QTest::qWait(10);
  }
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
}

// A folder (the library) is opened itself; a file's folder is opened for the file.
TEST(FileRevealerTest, AFolderIsOpenedItselfAndAFileInItsFolder) {
  TemporaryFolder library;
  std::ofstream(library / "export.mp4") << "movie";
  std::vector<QString> opened;
  FileRevealer revealer([&](const QString& folder, std::function<void(bool)> done) {
    opened.push_back(folder);
    done(true);
  });
  revealer.reveal(library.path());
  revealer.reveal(library / "export.mp4");
  const QString folder = QString::fromStdString(library.path().string());
  EXPECT_EQ(opened, (std::vector<QString>{folder, folder}));
}

// Without the opener the notice comes before the click is over, one per click, and names the
// whole path on a line that never breaks inside a name.
TEST(FileRevealerTest, WithoutAnOpenerTheNoticeComesAtOnce) {
  TemporaryFolder bin;
  TemporaryFolder home;
  const fs::path library = home / "Zividadaz Library";
  fs::create_directories(library);
  const ScopedEnvironment path("PATH", bin.path().string());
  std::vector<Notice> notices;
  FileRevealer revealer({}, [&](const QString& title, const QString& detail) { notices.push_back({title, detail}); });
  revealer.reveal(library);
  EXPECT_EQ(notices.size(), 1u);
  revealer.reveal(library);
  EXPECT_EQ(notices.size(), 2u);
  ASSERT_FALSE(notices.empty());
  const QString markup = FileRevealer::noticeMarkup(notices.front().detail);
  EXPECT_TRUE(markup.contains(QStringLiteral("<br><nobr>“%1”.</nobr><br>Open").arg(QString::fromStdString(library.string()))))
      << markup.toStdString();
}

TEST(FileRevealerTest, AnOpenerThatTookTheFolderLeavesNoNotice) {
  std::vector<QString> opened;
  std::function<void(bool)> answer;
  int notices = 0;
  FileRevealer revealer(
      [&](const QString& folder, std::function<void(bool)> done) {
        opened.push_back(folder);
        answer = std::move(done);
      },
      [&](const QString&, const QString&) { ++notices; });
  revealer.reveal("/home/ada/Videos/Zividadaz/export.mp4");
  EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("/home/ada/Videos/Zividadaz")});
  answer(true);
  EXPECT_EQ(notices, 0);

  // An answer that comes after the revealer is gone shows nothing.
  std::optional<FileRevealer> gone(std::in_place, [&](const QString&, std::function<void(bool)> done) { answer = std::move(done); },
                                   [&](const QString&, const QString&) { ++notices; });
  gone->reveal("/tmp/a/b");
  gone.reset();
  answer(false);
  EXPECT_EQ(notices, 0);
}

}  // namespace file_revealer_test
}  // namespace zividadaz::app
