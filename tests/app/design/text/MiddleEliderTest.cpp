// Cutting a long text in its middle to a number of wrapped lines, and the fit-to-space choice.
#include <gtest/gtest.h>

#include <QString>

#include "app/design/layout/FirstThatFits.h"
#include "app/design/text/MiddleElider.h"
#include "app/design/text/Typography.h"

namespace zividadaz::app {
namespace middle_elider_test {

const QChar kEllipsis(0x2026);

QString longPath() {
  QString path = QStringLiteral("/home/ada/Videos/Zividadaz");
  for (int i = 0; i < 30; ++i) path += QStringLiteral("/folder-%1").arg(i);
  return path + QStringLiteral("/final-cut.mov");
}

TEST(MiddleEliderTest, ALongTextKeepsItsBeginningAndEndInTheLinesAllowed) {
  const QFont font = Typography::makeFont(11.5, QFont::Medium);
  const QString text = longPath();
  for (const int lines : {1, 2, 3}) {
    SCOPED_TRACE(lines);
    ASSERT_GT(MiddleElider::lineCount(text, font, 220), lines);
    const QString elided = MiddleElider::elide(text, font, 220, lines);
    EXPECT_EQ(MiddleElider::lineCount(elided, font, 220), lines);
    const qsizetype cut = elided.indexOf(kEllipsis);
    ASSERT_GT(cut, 0);
    EXPECT_TRUE(text.startsWith(elided.left(cut)));
    EXPECT_TRUE(text.endsWith(elided.mid(cut + 1)));
    EXPECT_TRUE(elided.endsWith(QStringLiteral("final-cut.mov")));
    // Equal parts: the head is at most one character longer than the tail.
    EXPECT_LE(std::abs(cut - (elided.size() - cut - 1)), 1);
    // As much as fits: one more character each side would take another line.
    const QString more = text.left(cut + 1) + kEllipsis + text.right(elided.size() - cut);
    EXPECT_GT(MiddleElider::lineCount(more, font, 220), lines);
  }
}

TEST(MiddleEliderTest, ARangeOfTheElidedTextStandsForItsPartOfTheWholeText) {
  const QFont font = Typography::makeFont(11.5, QFont::Medium);
  const QString text = longPath();
  const QString elided = MiddleElider::elide(text, font, 220, 2);
  const qsizetype cut = elided.indexOf(kEllipsis);
  ASSERT_GT(cut, 4);
  const qsizetype tail = elided.size() - cut - 1;
  struct Case {
    const char* name;
    qsizetype start;
    qsizetype end;
    QString expected;
  };
  for (const Case& c : {
           Case{"all", 0, elided.size(), text},
           Case{"backwards", elided.size(), 0, text},
           Case{"head only", 1, cut, text.mid(1, cut - 1)},
           Case{"tail only", cut + 1, elided.size(), text.right(tail)},
           Case{"over the ellipsis", cut - 2, cut + 3, text.mid(cut - 2, text.size() - tail + 2 - (cut - 2))},
           Case{"the ellipsis alone", cut, cut + 1, text.mid(cut, text.size() - tail - cut)},
           Case{"nothing", 3, 3, QString()},
           Case{"past the end", 0, elided.size() + 50, text},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MiddleElider::originalOf(text, font, 220, 2, c.start, c.end), c.expected);
  }
  // A text that fits is its own original.
  EXPECT_EQ(MiddleElider::originalOf(QStringLiteral("Short"), font, 220, 2, 1, 3), QStringLiteral("ho"));
}

TEST(MiddleEliderTest, TextThatFitsOrNoRoomToMeasureLeavesTheTextAlone) {
  const QFont font = Typography::makeFont(11.5, QFont::Medium);
  struct Case {
    const char* name;
    QString text;
    qreal width;
    int lines;
  };
  for (const Case& c : {Case{"fits", QStringLiteral("Short"), 200, 3}, Case{"empty", QString(), 200, 3},
                        Case{"no width yet", longPath(), 0, 3}, Case{"no limit", longPath(), 200, 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MiddleElider::elide(c.text, font, c.width, c.lines), c.text);
  }
}

TEST(MiddleEliderTest, LineBreaksCountAsLinesAndCharactersAreNeverSplit) {
  const QFont font = Typography::makeFont(11.5, QFont::Medium);
  EXPECT_EQ(MiddleElider::lineCount(QStringLiteral("a\nb\n\nc"), font, 300), 4);
  // Emoji are two UTF-16 units each, some with a modifier: a cut between them keeps them whole.
  QString emoji;
  for (int i = 0; i < 60; ++i) emoji += QStringLiteral("\U0001F44D\U0001F3FD");
  const QString elided = MiddleElider::elide(emoji, font, 60, 1);
  const qsizetype cut = elided.indexOf(kEllipsis);
  ASSERT_GT(cut, 0);
  EXPECT_EQ(cut % 4, 0);
  EXPECT_EQ((elided.size() - cut - 1) % 4, 0);
}

TEST(MiddleEliderTest, TheQmlFaceFollowsItsInputs) {
  MiddleElider elider;
  elider.setFont(Typography::makeFont(11.5, QFont::Medium));
  elider.setText(longPath());
  elider.setMaximumLineCount(3);
  EXPECT_EQ(elider.elidedText(), longPath());  // no width yet
  elider.setWidth(200);
  EXPECT_TRUE(elider.elidedText().contains(kEllipsis));
  EXPECT_GT(elider.naturalWidth(), 1000);
}

TEST(FirstThatFitsTest, ChoosesTheFirstLayoutThatFitsElseTheLast) {
  struct Case {
    QList<qreal> widths;
    qreal available;
    int chosen;
  };
  for (const Case& c : {Case{{300, 120}, 400, 0}, Case{{300, 120}, 300, 0}, Case{{300, 120}, 299.999, 0},
                        Case{{300, 120}, 299, 1}, Case{{300, 120}, 100, 1}, Case{{300, 200, 100}, 250, 1},
                        Case{{300}, 10, 0}, Case{{}, 10, -1}}) {
    SCOPED_TRACE(c.available);
    EXPECT_EQ(FirstThatFits::choose(c.widths, c.available), c.chosen);
  }
  FirstThatFits fit;
  int changes = 0;
  QObject::connect(&fit, &FirstThatFits::chosenIndexChanged, [&changes] { ++changes; });
  fit.setIdealWidths({300, 120});
  fit.setAvailableWidth(400);
  EXPECT_EQ(fit.chosenIndex(), 0);
  fit.setAvailableWidth(200);
  fit.setAvailableWidth(150);
  EXPECT_EQ(fit.chosenIndex(), 1);
  EXPECT_EQ(changes, 3);  // from none to the last (no width yet), to the first, back to the last
}

}  // namespace middle_elider_test
}  // namespace zividadaz::app
