// What rows and chips say: rows leave out empty parts, chips keep them in place, overrides win
// even when empty, and a hint needs text.
#include <gtest/gtest.h>

#include <QVariant>

#include "app/design/compact/InspectorCompactAccessibility.h"
#include "app/design/text/OptionalText.h"

namespace zividadaz::app {
namespace inspector_compact_accessibility_test {

const OptionalQString kAbsent = std::nullopt;

TEST(InspectorCompactAccessibilityTest, ARowSpeaksTheDrawnParts) {
  struct Case {
    OptionalQString subtitle, value, badge;
    QString spoken;
  };
  const Case cases[] = {
      {QStringLiteral("S"), QStringLiteral("V"), kAbsent, QStringLiteral("S. V")},
      {kAbsent, kAbsent, QStringLiteral("B"), QStringLiteral("B")},
      {kAbsent, kAbsent, kAbsent, QString()},
      {QString(), QString(), QStringLiteral("B"), QStringLiteral("B")},
      {QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("S. V. B")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoken.toStdString());
    EXPECT_EQ(CompactSpokenText::rowValue(c.subtitle, c.value, c.badge), c.spoken);
  }
}

TEST(InspectorCompactAccessibilityTest, AChipKeepsAPresentEmptyPartInItsPlace) {
  EXPECT_EQ(CompactSpokenText::chipValue(QString(), QStringLiteral("B")), QStringLiteral(". B"));
  EXPECT_EQ(CompactSpokenText::chipValue(QStringLiteral("S"), QString()), QStringLiteral("S. "));
  EXPECT_EQ(CompactSpokenText::chipValue(kAbsent, QStringLiteral("B")), QStringLiteral("B"));
  EXPECT_EQ(CompactSpokenText::chipValue(kAbsent, kAbsent), QString());
}

TEST(InspectorCompactAccessibilityTest, OverridesAndHints) {
  EXPECT_EQ(CompactSpokenText::overridden(QString(), QStringLiteral("composed")), QString());
  EXPECT_EQ(CompactSpokenText::overridden(kAbsent, QStringLiteral("composed")), QStringLiteral("composed"));
  EXPECT_EQ(CompactSpokenText::overridden(QStringLiteral("Mine"), QStringLiteral("composed")), QStringLiteral("Mine"));
  EXPECT_EQ(CompactSpokenText::hint(kAbsent), QString());
  EXPECT_EQ(CompactSpokenText::hint(QStringLiteral("Opens it")), QStringLiteral("Opens it"));
}

TEST(InspectorCompactAccessibilityTest, QmlValuesUndefinedAndNullAreAbsent) {
  EXPECT_EQ(optionalText(QVariant()), std::nullopt);
  EXPECT_EQ(optionalText(QVariant::fromValue(nullptr)), std::nullopt);
  EXPECT_EQ(optionalText(QVariant(QString())), QString());
  EXPECT_EQ(optionalText(QVariant(QStringLiteral("x"))), QStringLiteral("x"));
  EXPECT_FALSE(OptionalText::shown(QVariant(QString())));
  EXPECT_TRUE(OptionalText::present(QVariant(QString())));
  EXPECT_EQ(InspectorCompactAccessibility::chipValue(QVariant(QString()), QVariant(QStringLiteral("B"))),
            QStringLiteral(". B"));
  EXPECT_EQ(InspectorCompactAccessibility::rowValue(QVariant(QString()), QVariant(), QVariant(QStringLiteral("B"))),
            QStringLiteral("B"));
}

}  // namespace inspector_compact_accessibility_test
}  // namespace zividadaz::app
