// The idle collection of script garbage: it runs once the delay has passed since the last
// restart, a restart before then puts it off, and a stop drops it.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace idle_script_collection_test {

using zividadaz::app::testing::waitFor;

TEST(IdleScriptCollectionTest, CollectsOnceLeftAloneForTheDelayAndNotWhenStopped) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import Zividadaz.Editor\nIdleScriptCollection { delay: 30 }", QUrl(QStringLiteral("qrc:/test.qml")));
  const std::unique_ptr<QObject> collection(component.create());
  ASSERT_NE(collection, nullptr) << component.errorString().toStdString();
  const auto collections = [&] { return collection->property("collections").toInt(); };
  const auto pending = [&] { return collection->property("pending").toBool(); };
  EXPECT_FALSE(pending());

  // Restarted within the delay: one collection, after the last restart.
  QMetaObject::invokeMethod(collection.get(), "restart");
  QMetaObject::invokeMethod(collection.get(), "restart");
  EXPECT_TRUE(pending());
  ASSERT_TRUE(waitFor([&] { return !pending(); }));
  EXPECT_EQ(collections(), 1);

  // Stopped before the delay passed: none.
  QMetaObject::invokeMethod(collection.get(), "restart");
  QMetaObject::invokeMethod(collection.get(), "stop");
  EXPECT_FALSE(pending());
  QTest::qWait(80);
  EXPECT_EQ(collections(), 1);
}

}  // namespace idle_script_collection_test
}  // namespace zividadaz::app
