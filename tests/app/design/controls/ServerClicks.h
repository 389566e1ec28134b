#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QStyleHints>
#include <QTest>

#include <chrono>
#include <optional>
#include <vector>

#include "tests/support/XTestInput.h"

namespace zividadaz::app::testing {

// A left click of a series: where, from the series' first point, and how long after the click
// before it.
struct ServerClick {
  QPoint offset;
  std::chrono::milliseconds after{0};
};

// Left clicks through the test desktop's X server (the xcb platform), as a hand gives them, so
// that Qt tells double clicks from the server's times and the server picks the window under each.
// The first stands alone: it comes a double-click time after any click before the series.
inline void clickThroughServer(QPoint globalStart, const std::vector<ServerClick>& clicks) {
  ::zividadaz::testing::XTestInput input{std::nullopt};
  QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  for (const ServerClick& click : clicks) {
    QTest::qWait(static_cast<int>(click.after.count()));
    const QPoint at = globalStart + click.offset;
    input.moveTo(at.x(), at.y());
    input.click(1);
  }
  // Every click delivered, and what it did done.
  QTest::qWait(100);
}

}  // namespace zividadaz::app::testing
