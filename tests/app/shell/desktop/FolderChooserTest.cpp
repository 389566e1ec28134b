// The folder dialog: its title (the desktop's own dialog shows no other), its start folder, its
// confirm label, and a cancel that chooses nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/shell/desktop/FolderChooser.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace folder_chooser_test {

struct Seen {
  QString title;
  QString directory;
  QString accept;
};

TEST(FolderChooserTest, TheDialogIsTitledAndOpensAtTheStartFolder) {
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
    SCOPED_TRACE(c.name);
    Seen seen;
    // The dialog runs a loop of its own: it is read and cancelled from inside that loop.
    std::function<void()> answer = [&seen, &answer] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        QTimer::singleShot(10, answer);
        return;
      }
      seen = {dialog->windowTitle(), dialog->directory().absolutePath(), dialog->labelText(QFileDialog::Accept)};
      dialog->reject();
    };
    QTimer::singleShot(0, answer);
    EXPECT_EQ(c.chooser.chooseFolder(folder.path()), std::nullopt) << "cancelled";
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.directory, start);
    EXPECT_EQ(seen.accept, c.accept);
  }
}

}  // namespace folder_chooser_test
}  // namespace zividadaz::app
