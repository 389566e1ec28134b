// The folder dialog: its title (the desktop's own dialog shows no other), its start folder, its
// confirm label, a cancel that chooses nothing, and Qt's own dialog drawn in the application's
// colours of either appearance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/design/color/RivudadiRudozi.h"
#include "app/shell/desktop/FolderChooser.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace folder_chooser_test {

struct Seen {
  QString title;
  QString directory;
  QString accept;
  QColor window;
  // The weakest contrast of the dialog's labels as drawn.
  double labelContrast = 0;
};

double weakestLabelContrast(QWidget& dialog) {
  const QImage shot = dialog.grab().toImage();
  const double ratio = shot.devicePixelRatio();
  double weakest = 21;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    const QRect area(label->mapTo(&dialog, QPoint(0, 0)) * ratio, label->size() * ratio);
    weakest = std::min(weakest, app::testing::inkContrast(shot, area));
  }
  return weakest;
}

TEST(FolderChooserTest, TheDialogIsTitledOpensAtTheStartFolderAndFollowsTheAppearance) {
  const zividadaz::testing::TemporaryFolder folder;
  const QString start = QString::fromStdString(folder.path().string());
  struct Case {
    const char* name;
    FolderChooser chooser;
    QString title;
    QString accept;
  };
  Case cases[] = {
      {"settings", FolderChooser(), QStringLiteral("Choose Project Folder"), QStringLiteral("Use Folder")},
      {"open project", FolderChooser(QStringLiteral("Open Project"), {}, QStringLiteral("Open Project")),
       QStringLiteral("Open Project"), QStringLiteral("Open Project")},
  };
  for (Case& c : cases) {
    for (const auto appearance : {RivudadiRudozi::Dark, RivudadiRudozi::Light}) {
      SCOPED_TRACE(::testing::Message() << c.name << (appearance == RivudadiRudozi::Dark ? ", dark" : ", light"));
      RivudadiRudozi::shared().setAppearance(appearance);
      Seen seen;
      // The dialog runs a loop of its own: it is read and cancelled from inside that loop, by a
      // timer that goes with the case.
      QTimer answer;
      QObject::connect(&answer, &QTimer::timeout, [&seen, &answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        answer.stop();
        seen = {dialog->windowTitle(), dialog->directory().absolutePath(), dialog->labelText(QFileDialog::Accept),
                dialog->palette().color(QPalette::Window), weakestLabelContrast(*dialog)};
        dialog->reject();
      });
      answer.start(10);
      EXPECT_EQ(c.chooser.chooseFolder(folder.path()), std::nullopt) << "cancelled";
      EXPECT_EQ(seen.title, c.title);
      EXPECT_EQ(seen.directory, start);
      EXPECT_EQ(seen.accept, c.accept);
      EXPECT_EQ(seen.window.lightness() < 128, appearance == RivudadiRudozi::Dark);
      EXPECT_GE(seen.labelContrast, 4.5);
    }
  }
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
}

}  // namespace folder_chooser_test
}  // namespace zividadaz::app
