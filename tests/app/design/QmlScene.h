#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>

#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app::testing {

// A snippet of QML shown in a window of its own on the test's platform (offscreen or the test
// desktop's X server), over a flat opaque backdrop, ready to be probed pixel by pixel.
class QmlScene {
 public:
  static constexpr const char* kBackdrop = "#808080";

  // `content` is placed inside the window; `imports` come before the window; `prepare` readies
  // the engine for further modules.
  explicit QmlScene(const QString& content, QSize size = {480, 240}, const QString& imports = {},
                    const std::function<void(QQmlEngine&)>& prepare = {});
  ~QmlScene();

  // Empty when the QML loaded; otherwise the engine's errors.
  const QString& errors() const { return errors_; }
  QQuickWindow* window() const { return window_; }
  QQmlEngine& engine() { return engine_; }

  // The visual item with this object name, searched through the whole item tree.
  QQuickItem* item(const QString& objectName) const;

  // A fresh rendering of the window.
  QImage grab();

 private:
  QQmlEngine engine_;
  std::unique_ptr<QObject> root_;
  QQuickWindow* window_ = nullptr;
  QString errors_;
};

// The item with this object name inside `root` (itself included), searched depth first.
QQuickItem* findDescendant(QQuickItem* root, const QString& objectName);

// A left click at the centre of `item`.
void clickCentre(QQuickWindow* window, const QQuickItem* item);

// A left double click at `point` (window coordinates), its second press `gap` after the first. On
// the test desktop's X server (the xcb platform) it goes through the server as a hand gives it, and
// Qt tells the double click from the server's times; elsewhere Qt's test input gives both clicks
// at one time.
void doubleClick(QQuickWindow* window, QPointF point, std::chrono::milliseconds gap);

// The colour of the pixel under a point given in window coordinates.
QColor pixelAt(const QImage& image, QPointF point, double devicePixelRatio);

// How many pixels' worth of `ink` cover `area` (window coordinates) of a picture drawn over
// `background`: each pixel counts by how far it has moved from the background towards the ink,
// read in the channel where the two differ most. A shape's drawn area, antialiased edges
// included.
double inkCoverage(const QImage& image, const QRectF& area, double devicePixelRatio, const QColor& background,
                   const QColor& ink);

// `over` composited onto the opaque `under`.
QColor blendOver(const QColor& over, const QColor& under);

// WCAG's contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// How a text drawn in `area` (image pixels) reads: the contrast of its ink, the pixel furthest
// from the area's most common colour, against that colour (its background). 1 for an empty area.
double inkContrast(const QImage& image, const QRect& area);

// How a row of a design-system menu (`StudioMenu`) is drawn in a grab of `window`: its ground
// beside its label, and how its label reads on it (`inkContrast`).
struct MenuRowLook {
  QColor ground;
  double labelContrast = 1;
};
MenuRowLook menuRowLook(QQuickWindow& window, QQuickItem& row);
// Sets each of `appearances` in turn on the shared palette, lets the window settle (`settle`), and
// checks that the menu row `row` is drawn in it: on a dark ground in the dark appearance and a
// light one in the light, its label reading at 4.5:1 or more.
void expectMenuRowInAppearances(QQuickWindow& window, QQuickItem& row,
                                std::initializer_list<RivudadiRudozi::ColorScheme> appearances,
                                const std::function<void()>& settle);

// Whether every channel of two opaque colours differs by at most `tolerance` (0...255).
bool closeTo(const QColor& actual, const QColor& expected, int tolerance = 2);

// Types `text` key by key into the window's focused item (QTest types whole strings only into
// widgets). Latin-1 text only.
void typeText(QQuickWindow* window, const QString& text);

// Waits, turning the event loop, until `condition` holds or ten seconds have passed.
bool waitFor(const std::function<bool()>& condition);

// Makes `window` the focus window and waits until it is. The test desktop has no window manager
// and other test programs show windows on it at the same time, so one of theirs can take the
// focus back before this one is seen active: asks again a few times before giving up.
bool activateWindow(QWindow* window);

}  // namespace zividadaz::app::testing
