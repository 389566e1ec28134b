#include "app/design/text/MiddleElider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace zividadaz::app {
namespace {

const QChar kEllipsis(0x2026);

// Lays out one paragraph (no line breaks inside) and returns its lines, or only its natural width
// when `width` is negative.
struct ParagraphMeasure {
  int lines = 0;
  qreal naturalWidth = 0;
};

ParagraphMeasure measureParagraph(const QString& paragraph, const QFont& font, qreal width) {
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setUseDesignMetrics(true);
  option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  ParagraphMeasure measure;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width < 0 ? 1e9 : width);
    measure.naturalWidth = std::max(measure.naturalWidth, line.naturalTextWidth());
    ++measure.lines;
  }
  layout.endLayout();
  // An empty paragraph still takes a line.
  measure.lines = std::max(measure.lines, 1);
  return measure;
}

// Positions in `text` where a character (a grapheme: a letter with its accents, an emoji with
// its modifiers) begins, followed by the text's length.
QList<qsizetype> characterBoundaries(const QString& text) {
  QList<qsizetype> boundaries;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype position = 0; position >= 0; position = finder.toNextBoundary()) {
    boundaries.append(position);
  }
  if (boundaries.isEmpty() || boundaries.back() != text.size()) boundaries.append(text.size());
  return boundaries;
}

// The text kept: `head` code units of the beginning, the ellipsis, `tail` code units of the end.
struct Elision {
  QString text;
  qsizetype head = 0;
  qsizetype tail = 0;
};

Elision keepEnds(const QString& text, const QList<qsizetype>& boundaries, qsizetype kept) {
  const qsizetype characters = boundaries.size() - 1;
  const qsizetype headCharacters = (kept + 1) / 2;
  const qsizetype tailCharacters = kept - headCharacters;
  const qsizetype head = boundaries[headCharacters];
  const qsizetype tail = text.size() - boundaries[characters - tailCharacters];
  return {text.left(head) + kEllipsis + text.right(tail), head, tail};
}

Elision elision(const QString& text, const QFont& font, qreal width, int maximumLineCount) {
  if (width <= 0 || maximumLineCount <= 0 || MiddleElider::lineCount(text, font, width) <= maximumLineCount) {
    return {text, text.size(), 0};
  }
  const QList<qsizetype> boundaries = characterBoundaries(text);
  // The most characters kept that still fit. Fewer characters never take more lines, so the
  // count is found by halving.
  qsizetype fits = 0;
  qsizetype tooMany = boundaries.size() - 1;
  while (tooMany - fits > 1) {
    const qsizetype middle = fits + (tooMany - fits) / 2;
    if (MiddleElider::lineCount(keepEnds(text, boundaries, middle).text, font, width) <= maximumLineCount) {
      fits = middle;
    } else {
      tooMany = middle;
    }
  }
  return keepEnds(text, boundaries, fits);
}

}  // namespace

int MiddleElider::lineCount(const QString& text, const QFont& font, qreal width) {
  int lines = 0;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    lines += measureParagraph(paragraph, font, std::max<qreal>(width, 0)).lines;
  }
  return lines;
}

qreal MiddleElider::naturalWidth(const QString& text, const QFont& font) {
  qreal widest = 0;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    widest = std::max(widest, measureParagraph(paragraph, font, -1).naturalWidth);
  }
  return widest;
}

QString MiddleElider::elide(const QString& text, const QFont& font, qreal width, int maximumLineCount) {
  return elision(text, font, width, maximumLineCount).text;
}

QString MiddleElider::originalOf(const QString& text, const QFont& font, qreal width, int maximumLineCount,
                                 qsizetype start, qsizetype end) {
  const Elision cut = elision(text, font, width, maximumLineCount);
  if (cut.text == text) return text.mid(start, end - start);
  // A position before the ellipsis is the same in both texts; one after it is as far from the end.
  const auto original = [&](qsizetype position) {
    position = std::clamp<qsizetype>(position, 0, cut.text.size());
    return position <= cut.head ? position : text.size() - (cut.text.size() - position);
  };
  const qsizetype from = original(std::min(start, end));
  return text.mid(from, original(std::max(start, end)) - from);
}

void MiddleElider::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  emit inputChanged();
  emit naturalWidthChanged();
}

void MiddleElider::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  emit inputChanged();
  emit naturalWidthChanged();
}

void MiddleElider::setWidth(qreal width) {
  if (width == width_) return;
  width_ = width;
  emit inputChanged();
}

void MiddleElider::setMaximumLineCount(int count) {
  if (count == maximumLineCount_) return;
  maximumLineCount_ = count;
  emit inputChanged();
}

QString MiddleElider::elidedText() const {
  return elide(text_, font_, width_, maximumLineCount_);
}

void MiddleElider::copy(int start, int end) const {
  const QString copied = originalOf(text_, font_, width_, maximumLineCount_, start, end);
  if (!copied.isEmpty()) QGuiApplication::clipboard()->setText(copied);
}

qreal MiddleElider::naturalWidth() const {
  return naturalWidth(text_, font_);
}

}  // namespace zividadaz::app
