// A double click whose first click closed a widget window (a dialog's button, a menu's row, a
// press outside a menu) leaves the Qt Quick window under it alone on the second.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/design/QmlScene.h"
#include "tests/app/design/controls/ServerClicks.h"

namespace zividadaz::app {
namespace closed_popup_clicks_widgets_view_test {

using std::chrono::milliseconds;
using zividadaz::app::testing::clickThroughServer;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;

bool onTestDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A widget window shown over a point of the screen, with its control (a button, a menu row)
// centred on that point; it counts how often that control acted and tells whether it stands.
class Closer {
 public:
  virtual ~Closer() = default;
  virtual void showOver(QPoint global) = 0;
  virtual bool standing() const = 0;
  int acted = 0;
};

// A dialog whose Cancel button rejects it; one kept, as a dialog run by its owner is, or one that
// deletes itself once closed, as a message box does.
class DialogCloser : public Closer {
 public:
  enum class Once { kept, deleted };
  explicit DialogCloser(Once once) : dialog_(new QDialog) {
    auto* layout = new QVBoxLayout(dialog_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), dialog_);
    layout->addWidget(cancel_);
    QObject::connect(cancel_, &QPushButton::clicked, [this] {
      acted += 1;
      dialog_->reject();
    });
    if (once == Once::deleted) dialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  ~DialogCloser() override { delete dialog_.data(); }
  void showOver(QPoint global) override {
    dialog_->open();
    (void)QTest::qWaitForWindowExposed(dialog_);
    const QPoint button = cancel_->mapToGlobal(cancel_->rect().center());
    dialog_->move(dialog_->pos() + (global - button));
    (void)waitFor([&] { return cancel_->mapToGlobal(cancel_->rect().center()) == global; });
  }
  bool standing() const override { return dialog_ != nullptr && dialog_->isVisible(); }

 private:
  QPointer<QDialog> dialog_;
  QPushButton* cancel_ = nullptr;
};

// A menu with a row, as the tray's is, shown with that row over the point or beside it.
class MenuCloser : public Closer {
 public:
  enum class Row { over, beside };
  explicit MenuCloser(Row row) : row_(row) {
    entry_ = menu_.addAction(QStringLiteral("Display 60"));
    menu_.addAction(QStringLiteral("Display 30"));
    QObject::connect(entry_, &QAction::triggered, [this] { acted += 1; });
  }
  void showOver(QPoint global) override {
    menu_.ensurePolished();
    menu_.adjustSize();
    const QPoint shift = row_ == Row::over ? QPoint() : QPoint(menu_.width() + 40, 0);
    menu_.popup(global + shift - menu_.actionGeometry(entry_).center());
    (void)QTest::qWaitForWindowExposed(&menu_);
  }
  bool standing() const override { return menu_.isVisible(); }

 private:
  Row row_;
  QMenu menu_;
  QAction* entry_ = nullptr;
};

const QString kScene = QStringLiteral(R"(
CompactSwitch { objectName: "switchUnder"; x: 20; y: 60; width: 300; height: 24
                property int presses: 0; onToggled: presses += 1 }
)");

TEST(ClosedPopupClicksWidgetsViewTest, TheSecondClickOfADoubleClickThatClosedAWidgetWindowLeavesTheQuickWindowAlone) {
  if (!onTestDesktop()) GTEST_SKIP() << "needs the test desktop's X server: only there do windows lie over each other";
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const struct {
    const char* name;
    std::function<std::unique_ptr<Closer>()> make;
    int acts;  // how often its control acts
  } closers[] = {
      {"a dialog", [] { return std::make_unique<DialogCloser>(DialogCloser::Once::kept); }, 1},
      {"a dialog deleted once closed", [] { return std::make_unique<DialogCloser>(DialogCloser::Once::deleted); },
       1},
      {"a menu's row", [] { return std::make_unique<MenuCloser>(MenuCloser::Row::over); }, 1},
      // The menu holds the pointer: a press outside it closes it and reaches nothing else.
      {"a press outside a menu", [] { return std::make_unique<MenuCloser>(MenuCloser::Row::beside); }, 0},
  };
  const struct {
    const char* name;
    milliseconds gap;
    int underPresses;  // how often the switch beneath acts
  } series[] = {
      {"double click 100 ms apart", milliseconds(100), 0},
      {"double click 300 ms apart", milliseconds(300), 0},
      {"a click after the double-click time", milliseconds(interval + 100), 1},
  };
  for (const auto& closer : closers) {
    for (const auto& s : series) {
      SCOPED_TRACE(std::string(closer.name) + ", " + s.name);
      QmlScene scene(kScene, {480, 240});
      ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
      QQuickItem* under = scene.item(QStringLiteral("switchUnder"));
      ASSERT_NE(under, nullptr);
      const QPoint target =
          scene.window()->mapToGlobal(under->mapToScene(QPointF(under->width() / 3, under->height() / 2))).toPoint();
      const std::unique_ptr<Closer> above = closer.make();
      above->showOver(target);
      ASSERT_TRUE(above->standing());
      clickThroughServer(target, {{{}, milliseconds(0)}, {{}, s.gap}});
      ASSERT_TRUE(waitFor([&] { return !above->standing(); })) << "it stays open";
      EXPECT_EQ(above->acted, closer.acts);
      EXPECT_EQ(under->property("presses").toInt(), s.underPresses);
    }
  }
}

}  // namespace closed_popup_clicks_widgets_view_test
}  // namespace zividadaz::app
