#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Cuts a text in its middle so that, wrapped at a width, it takes at most a number of lines:
// Qt elides the middle of a single line only. The beginning and the end are kept in equal parts
// (whole characters, never half of one) around an ellipsis. Lines are measured the way Qt Quick's
// text items lay them out (design metrics, wrapping at word boundaries or anywhere, a line per
// line break), so the result shows in those lines in a text item of the same font and width.
// Main thread, like every QML object.
class MiddleElider : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
  Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
  Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY inputChanged)
  Q_PROPERTY(QString elidedText READ elidedText NOTIFY inputChanged)
  // Told apart from the other inputs: a layout that sizes the text from its natural width sets
  // the width it gets, which must not ask for the natural width again.
  Q_PROPERTY(qreal naturalWidth READ naturalWidth NOTIFY naturalWidthChanged)

 public:
  using QObject::QObject;

  // `text` unchanged when it fits or when the width or the line count is not positive.
  static QString elide(const QString& text, const QFont& font, qreal width, int maximumLineCount);
  // The part of `text` that the positions `start` to `end` of its elided form show: a range over
  // the ellipsis takes in everything the ellipsis stands for.
  static QString originalOf(const QString& text, const QFont& font, qreal width, int maximumLineCount,
                            qsizetype start, qsizetype end);
  // The lines `text` takes when wrapped at `width`.
  static int lineCount(const QString& text, const QFont& font, qreal width);
  // The width of the widest line of `text` left unwrapped.
  static qreal naturalWidth(const QString& text, const QFont& font);

  QString text() const { return text_; }
  void setText(const QString& text);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  qreal width() const { return width_; }
  void setWidth(qreal width);
  int maximumLineCount() const { return maximumLineCount_; }
  void setMaximumLineCount(int count);

  QString elidedText() const;
  // Puts on the clipboard what the range `start` to `end` of `elidedText` stands for in `text`,
  // so a copied value is whole, never cut around an ellipsis.
  Q_INVOKABLE void copy(int start, int end) const;
  qreal naturalWidth() const;

 signals:
  void inputChanged();
  void naturalWidthChanged();

 private:
  QString text_;
  QFont font_;
  qreal width_ = 0;
  int maximumLineCount_ = 1;
};

}  // namespace zividadaz::app
