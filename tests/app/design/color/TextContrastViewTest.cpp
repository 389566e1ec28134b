// Every text the design system and the shell draw reads at 4.5:1 or more against what lies under
// it, in both appearances: each gallery page (every component in every tone and state) is drawn,
// and each text on it measured on the drawn pixels, its ink against its ground. Disabled controls
// are left out, as the accessibility guidelines leave them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "app/gallery/GalleryPages.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace text_contrast_view_test {

using zividadaz::app::testing::QmlScene;

constexpr double kLeast = 4.5;

// Whether a text is there for the user to read: shown (an item faded out all the way counts as
// hidden), in an enabled control (a disabled one is dimmed on purpose), with something to read.
bool readable(const QQuickItem& item) {
  if (!item.isVisible() || !item.isEnabled()) return false;
  for (const QQuickItem* up = &item; up != nullptr; up = up->parentItem()) {
    if (up->opacity() <= 0) return false;
  }
  return !item.property("text").toString().trimmed().isEmpty();
}

bool isText(const QQuickItem& item) {
  return item.inherits("QQuickText") || item.inherits("QQuickTextEdit") || item.inherits("QQuickTextInput");
}

// Where a text's glyphs lie in the window: its laid-out content placed by its alignment, inside
// the item.
QRectF inkArea(const QQuickItem& text) {
  const double width = std::min(text.property("contentWidth").toDouble(), text.width());
  const double height = std::min(text.property("contentHeight").toDouble(), text.height());
  const int horizontal = text.property("effectiveHorizontalAlignment").isValid()
                             ? text.property("effectiveHorizontalAlignment").toInt()
                             : text.property("horizontalAlignment").toInt();
  const int vertical = text.property("verticalAlignment").toInt();
  double x = 0;
  if (horizontal & Qt::AlignRight) x = text.width() - width;
  if (horizontal & Qt::AlignHCenter) x = (text.width() - width) / 2;
  double y = 0;
  if (vertical & Qt::AlignBottom) y = text.height() - height;
  if (vertical & Qt::AlignVCenter) y = (text.height() - height) / 2;
  return text.mapRectToScene(QRectF(x, y, width, height));
}

// Whether the whole of `area` shows: no item that clips its children (a list, a scroll view) cuts
// any of it off.
bool unclipped(const QQuickItem& text, const QRectF& area) {
  for (const QQuickItem* up = text.parentItem(); up != nullptr; up = up->parentItem()) {
    if (up->clip() && !up->mapRectToScene(QRectF(0, 0, up->width(), up->height())).contains(area)) return false;
  }
  return true;
}

void collectTexts(QQuickItem* item, std::vector<QQuickItem*>& texts) {
  if (item == nullptr || !item->isVisible()) return;
  if (isText(*item)) texts.push_back(item);
  for (QQuickItem* child : item->childItems()) collectTexts(child, texts);
}

// The way up from the page to an item, by object names and types, to tell a failing text.
std::string pathOf(const QQuickItem& item) {
  std::string path;
  for (const QQuickItem* up = &item; up != nullptr && up->parentItem() != nullptr; up = up->parentItem()) {
    const QString name = up->objectName();
    if (!name.isEmpty()) path = "/" + name.toStdString() + path;
  }
  return path;
}

struct Case {
  RivudadiRudozi::ColorScheme appearance;
  QUrl page;
};

class TextContrastViewTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

TEST_P(TextContrastViewTest, EveryTextOfThePageReadsAtFourAndAHalfToOne) {
  RivudadiRudozi::shared().setAppearance(GetParam().appearance);
  const QString type = QFileInfo(GetParam().page.path()).baseName();
  QmlScene scene(type + QStringLiteral(" { id: page; width: Math.max(implicitWidth, 980) }"), {1500, 2600},
                 QStringLiteral("import Zividadaz.Gallery"), gallery::prepareGalleryEngine);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QTest::qWait(300);  // what grows or fades in (a tooltip's bubble) has settled
  const QImage shot = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  std::vector<QQuickItem*> texts;
  collectTexts(scene.window()->contentItem(), texts);
  int measured = 0;
  for (QQuickItem* text : texts) {
    if (!readable(*text)) continue;
    const QRectF area = inkArea(*text);
    const QRect pixels = QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect();
    if (pixels.isEmpty() || !shot.rect().contains(pixels) || !unclipped(*text, area)) continue;
    ++measured;
    const double contrast = zividadaz::app::testing::inkContrast(shot, pixels);
    EXPECT_GE(contrast, kLeast) << "\"" << text->property("text").toString().toStdString() << "\" "
                                << pathOf(*text) << " reads at " << contrast;
  }
  EXPECT_GT(measured, 0);
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    for (const QUrl& page : gallery::galleryPages()) cases.push_back({appearance, page});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    GalleryPages, TextContrastViewTest, ::testing::ValuesIn(allCases()), [](const auto& info) {
      return std::string(info.param.appearance == RivudadiRudozi::Dark ? "Dark" : "Light") +
             QFileInfo(info.param.page.path()).baseName().toStdString();
    });

}  // namespace text_contrast_view_test
}  // namespace zividadaz::app
