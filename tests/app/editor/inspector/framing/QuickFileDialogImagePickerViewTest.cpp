// The application's background picker: a Qt Quick file dialog, answered here by the test.
#include "app/editor/inspector/framing/QuickFileDialogImagePicker.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QQuickItem>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace quick_file_dialog_image_picker_view_test {

using zividadaz::app::testing::QmlScene;

class QuickFileDialogImagePickerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    picker = std::make_unique<QuickFileDialogImagePicker>(scene.engine(), scene.item("host"));
  }

  QmlScene scene{QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }")};
  std::unique_ptr<QuickFileDialogImagePicker> picker;
  int answers = 0;
  std::optional<std::filesystem::path> answer;
};

TEST_F(QuickFileDialogImagePickerViewTest, OffersOnePictureFileUnderTheImportLabel) {
  picker->pickImage([this](std::optional<std::filesystem::path> file) {
    ++answers;
    answer = std::move(file);
  });
  QObject* dialog = picker->openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->property("acceptLabel").toString(), QStringLiteral("Import Background"));
  EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{QuickFileDialogImagePicker::nameFilter()});
  EXPECT_TRUE(QuickFileDialogImagePicker::nameFilter().contains(QStringLiteral("*.png")));
  EXPECT_EQ(dialog->property("fileMode").toInt(), 0);  // FileDialog.OpenFile
  EXPECT_EQ(dialog->parent(), scene.item("host"));
  EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Choose a Background Image"));

  // A second request while the user answers the first gets no dialog and no answer.
  int secondAnswers = 0;
  picker->pickImage([&secondAnswers](std::optional<std::filesystem::path>) { ++secondAnswers; });
  EXPECT_EQ(picker->openDialog(), dialog);

  const zividadaz::testing::TemporaryFolder folder;
  const std::filesystem::path shot = folder / "shot one.png";
  zividadaz::testing::writeText(shot, "picture");
  // The user's choice, made in the dialog's own popup.
  QObject* popup = nullptr;
  for (QObject* child : scene.window()->findChildren<QObject*>()) {
    if (child->inherits("QQuickFileDialogImpl")) popup = child;
  }
  ASSERT_NE(popup, nullptr);
  popup->setProperty("currentFolder", QUrl::fromLocalFile(QString::fromStdString(folder.path().string())));
  popup->setProperty("selectedFile", QUrl::fromLocalFile(QString::fromStdString(shot.string())));
  QMetaObject::invokeMethod(dialog, "accept");
  ASSERT_TRUE(zividadaz::app::testing::waitFor([this] { return answers > 0; }));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answer, shot);
  EXPECT_EQ(secondAnswers, 0);
  EXPECT_EQ(picker->openDialog(), nullptr);
}

// Drawn by Qt Quick in the window, the dialog takes the application's colours: dark in the dark
// appearance, not the style's light ones, and its title, path bar and selected row read at 4.5:1
// or more as drawn.
TEST_F(QuickFileDialogImagePickerViewTest, TheDialogFollowsTheAppearanceAndItsTextsRead) {
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  const zividadaz::testing::TemporaryFolder folder;
  zividadaz::testing::writeText(folder / "backdrop.png", "picture");
  zividadaz::testing::writeText(folder / "sunrise.png", "picture");
  scene.window()->resize(900, 640);
  for (const auto appearance : {RivudadiRudozi::Dark, RivudadiRudozi::Light}) {
    SCOPED_TRACE(appearance == RivudadiRudozi::Dark ? "dark" : "light");
    palette.setAppearance(appearance);
    picker->pickImage([](std::optional<std::filesystem::path>) {});
    QObject* dialog = picker->openDialog();
    ASSERT_NE(dialog, nullptr);
    QObject* popup = nullptr;
    for (QObject* child : scene.window()->findChildren<QObject*>()) {
      if (child->inherits("QQuickFileDialogImpl")) popup = child;
    }
    ASSERT_NE(popup, nullptr);
    const QColor window = popup->property("palette").value<QObject*>()->property("window").value<QColor>();
    EXPECT_EQ(window.lightness() < 128, appearance == RivudadiRudozi::Dark) << window.name().toStdString();
    popup->setProperty("currentFolder", QUrl::fromLocalFile(QString::fromStdString(folder.path().string())));

    QQuickItem* root = scene.window()->contentItem();
    QQuickItem* title = nullptr;
    QQuickItem* selected = nullptr;
    // The first picture chosen in the list, as a click or the arrow keys do.
    ASSERT_TRUE(zividadaz::app::testing::waitFor([&] {
      title = zividadaz::app::testing::findDescendant(root, QStringLiteral("dialogTitleBarLabel"));
      selected = zividadaz::app::testing::findDescendant(root, QStringLiteral("fileDialogDelegate0"));
      if (QQuickItem* list = zividadaz::app::testing::findDescendant(root, QStringLiteral("fileDialogListView"))) {
        list->setProperty("currentIndex", 0);
      }
      return title != nullptr && selected != nullptr && selected->property("highlighted").toBool() &&
             title->width() > 0;
    }));
    // A folder's name in the path bar (under the title in the dialog's header) and the filter's
    // label in its footer.
    const QList<QQuickItem*> header = title->parentItem()->childItems();
    ASSERT_GE(header.size(), 2);
    const auto textItem = [](QQuickItem* under, const std::function<bool(const QString&)>& wanted) {
      std::vector<QQuickItem*> pending{under};
      while (!pending.empty()) {
        QQuickItem* next = pending.back();
        pending.pop_back();
        if (next->isVisible() && next->metaObject()->indexOfProperty("color") >= 0 &&
            wanted(next->property("text").toString())) {
          return next;
        }
        const QList<QQuickItem*> children = next->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
      }
      return static_cast<QQuickItem*>(nullptr);
    };
    QQuickItem* pathBar = textItem(header.at(1), [](const QString& text) { return text == QLatin1String("tmp"); });
    QQuickItem* filter = textItem(root, [](const QString& text) { return text == QLatin1String("Filter"); });
    ASSERT_NE(pathBar, nullptr);
    ASSERT_NE(filter, nullptr);
    const QImage shot = scene.grab();
    const double ratio = scene.window()->effectiveDevicePixelRatio();
    const auto pixels = [ratio](const QQuickItem* item) {
      const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      return QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
    };
    for (const auto& [name, item] : {std::pair{"title", title}, std::pair{"path bar", pathBar},
                                     std::pair{"selected row", selected}, std::pair{"filter", filter}}) {
      SCOPED_TRACE(name);
      EXPECT_GE(zividadaz::app::testing::inkContrast(shot, pixels(item)), 4.5);
    }
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(zividadaz::app::testing::waitFor([this] { return picker->openDialog() == nullptr; }));
  }
  palette.setAppearance(RivudadiRudozi::Light);
}

// The dialog opens in the pictures folder the desktop names, else ~/Pictures, else home; never
// in the folder the process was started from.
TEST_F(QuickFileDialogImagePickerViewTest, TheDialogStartsInThePicturesFolderElseHome) {
  const zividadaz::testing::TemporaryFolder home;
  const zividadaz::testing::ScopedEnvironment homeVariable("HOME", home.path().string());
  const zividadaz::testing::ScopedEnvironment configVariable("XDG_CONFIG_HOME", (home / ".config").string());
  std::filesystem::create_directories(home / ".config");
  const auto url = [](const std::filesystem::path& folder) { return QUrl::fromLocalFile(QString::fromStdString(folder.string())); };

  EXPECT_EQ(QuickFileDialogImagePicker::startFolder(), url(home.path())) << "no pictures folder";
  std::filesystem::create_directories(home / "Pictures");
  EXPECT_EQ(QuickFileDialogImagePicker::startFolder(), url(home / "Pictures"));
  std::filesystem::create_directories(home / "Bilder");
  zividadaz::testing::writeText(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(QuickFileDialogImagePicker::startFolder(), url(home / "Bilder"));
  std::filesystem::remove(home / "Bilder");
  EXPECT_EQ(QuickFileDialogImagePicker::startFolder(), url(home.path())) << "the named folder is gone";

  picker->pickImage([](std::optional<std::filesystem::path>) {});
  ASSERT_NE(picker->openDialog(), nullptr);
  EXPECT_EQ(picker->openDialog()->property("currentFolder").toUrl(), url(home.path()));
}

TEST_F(QuickFileDialogImagePickerViewTest, ACancelledDialogAnswersNone) {
  picker->pickImage([this](std::optional<std::filesystem::path> file) {
    ++answers;
    answer = std::move(file);
  });
  ASSERT_NE(picker->openDialog(), nullptr);
  EXPECT_TRUE(picker->openDialog()->property("visible").toBool());
  QMetaObject::invokeMethod(picker->openDialog(), "reject");
  ASSERT_TRUE(zividadaz::app::testing::waitFor([this] { return answers > 0; }));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answer, std::nullopt);
  // The next request opens a new dialog.
  picker->pickImage([](std::optional<std::filesystem::path>) {});
  EXPECT_NE(picker->openDialog(), nullptr);
}

}  // namespace quick_file_dialog_image_picker_view_test
}  // namespace zividadaz::app
