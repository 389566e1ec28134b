#include "tests/app/design/QmlScene.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "app/shell/QmlModules.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app::testing {
QQuickItem* findDescendant(QQuickItem* root, const QString& objectName) {
  if (root == nullptr) return nullptr;
  if (root->objectName() == objectName) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findDescendant(child, objectName)) return found;
  }
  return nullptr;
}

void clickCentre(QQuickWindow* window, const QQuickItem* item) {
  const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void doubleClick(QQuickWindow* window, QPointF point, std::chrono::milliseconds gap) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    return;
  }
  ::zividadaz::testing::XTestInput input{std::nullopt};
  const QPoint at = window->mapToGlobal(point).toPoint();
  input.moveTo(at.x(), at.y());
  QTest::qWait(20);
  input.click(1);
  QTest::qWait(static_cast<int>(gap.count()));
  input.click(1);
  // Both clicks delivered, and what they did done.
  QTest::qWait(100);
}

QmlScene::QmlScene(const QString& content, QSize size, const QString& imports,
                   const std::function<void(QQmlEngine&)>& prepare) {
  prepareQmlEngine(engine_);
  if (prepare) prepare(engine_);
  const QString source = QStringLiteral(
                             "import QtQuick\nimport QtQuick.Window\nimport Zividadaz.Design\n%1\n"
                             "Window { width: %2; height: %3; visible: true; color: \"%4\"\n%5\n}\n")
                             .arg(imports)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(QString::fromLatin1(kBackdrop), content);
  QQmlComponent component(&engine_);
  component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
  root_.reset(component.create());
  window_ = qobject_cast<QQuickWindow*>(root_.get());
  if (window_ == nullptr) {
    errors_ = component.errorString();
    if (errors_.isEmpty()) errors_ = QStringLiteral("the scene's root is not a window");
    return;
  }
  if (!QTest::qWaitForWindowExposed(window_)) {
    errors_ = QStringLiteral("the scene's window was not exposed");
  }
}

QmlScene::~QmlScene() = default;

QQuickItem* QmlScene::item(const QString& objectName) const {
  return window_ == nullptr ? nullptr : findDescendant(window_->contentItem(), objectName);
}

QImage QmlScene::grab() {
  return window_ == nullptr ? QImage() : window_->grabWindow();
}

QColor pixelAt(const QImage& image, QPointF point, double devicePixelRatio) {
  const QPoint pixel(static_cast<int>(std::floor(point.x() * devicePixelRatio)),
                     static_cast<int>(std::floor(point.y() * devicePixelRatio)));
  return image.pixelColor(pixel);
}

double inkCoverage(const QImage& image, const QRectF& area, double devicePixelRatio, const QColor& background,
                   const QColor& ink) {
  const auto channels = [](const QColor& colour) {
    return std::array<int, 3>{colour.red(), colour.green(), colour.blue()};
  };
  const std::array<int, 3> from = channels(background);
  const std::array<int, 3> to = channels(ink);
  std::size_t widest = 0;
  for (std::size_t channel = 1; channel < 3; ++channel) {
    if (std::abs(to[channel] - from[channel]) > std::abs(to[widest] - from[widest])) widest = channel;
  }
  if (to[widest] == from[widest]) return 0;
  const QRect pixels = QRectF(area.topLeft() * devicePixelRatio, area.size() * devicePixelRatio).toAlignedRect();
  double covered = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const double moved = double(channels(image.pixelColor(x, y))[widest] - from[widest]) / (to[widest] - from[widest]);
      covered += std::clamp(moved, 0.0, 1.0);
    }
  }
  return covered / (devicePixelRatio * devicePixelRatio);
}

QColor blendOver(const QColor& over, const QColor& under) {
  const double alpha = over.alphaF();
  auto channel = [alpha](int top, int bottom) {
    return static_cast<int>(std::lround(top * alpha + bottom * (1 - alpha)));
  };
  return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                channel(over.blue(), under.blue()));
}

double contrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& colour) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
  };
  const double first = luminance(a);
  const double second = luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double inkContrast(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  }
  if (counts.empty()) return 1;
  const QColor background(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first);
  double furthest = 1;
  for (const auto& [pixel, count] : counts) furthest = std::max(furthest, contrastRatio(QColor(pixel), background));
  return furthest;
}

MenuRowLook menuRowLook(QQuickWindow& window, QQuickItem& row) {
  const QImage shot = window.grabWindow();
  const double dpr = window.effectiveDevicePixelRatio();
  MenuRowLook look;
  // Beside a short title, the row's right end shows only its ground.
  look.ground = pixelAt(shot, row.mapToScene(QPointF(row.width() - 6, row.height() / 2)), dpr);
  if (QQuickItem* label = findDescendant(&row, QStringLiteral("label"))) {
    const QRectF area =
        label->mapRectToScene(QRectF(0, 0, label->property("contentWidth").toDouble(), label->height()));
    look.labelContrast = inkContrast(shot, QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect());
  }
  return look;
}

void expectMenuRowInAppearances(QQuickWindow& window, QQuickItem& row,
                                std::initializer_list<RivudadiRudozi::ColorScheme> appearances,
                                const std::function<void()>& settle) {
  for (const RivudadiRudozi::ColorScheme appearance : appearances) {
    const bool dark = appearance == RivudadiRudozi::Dark;
    SCOPED_TRACE(dark ? "dark" : "light");
    RivudadiRudozi::shared().setAppearance(appearance);
    settle();
    const MenuRowLook look = menuRowLook(window, row);
    EXPECT_EQ(look.ground.lightness() < 128, dark) << look.ground.name().toStdString();
    EXPECT_GE(look.labelContrast, 4.5);
  }
}

bool closeTo(const QColor& actual, const QColor& expected, int tolerance) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

void typeText(QQuickWindow* window, const QString& text) {
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// Generous: it returns as soon as the condition holds, and a busy machine (an X server handing a key
// to a window beside a full test run) can take seconds.
bool waitFor(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 10000);
}

bool activateWindow(QWindow* window) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    window->requestActivate();
    // A window reads as active while its transient parent holds the focus, and keys then still go
    // to the parent: it is active once it is the focus window itself.
    if (QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window; }, 2000)) return true;
  }
  return false;
}

}  // namespace zividadaz::app::testing
