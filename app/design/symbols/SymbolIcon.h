#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration>

#include "app/design/pictures/PreparablePicture.h"

namespace zividadaz::app {

// One of our own symbol images ("play.fill", "chevron.down" ...), drawn in one colour at the
// size of the text beside it. The shapes come from the module's SVG icons; an unknown name
// draws nothing. Lives on the Qt main thread.
class SymbolIcon : public QQuickPaintedItem, public PreparablePicture {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
  // As a font's weight (Font.Bold ...): the symbol's strokes are as heavy as text of its size.
  Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)
  Q_PROPERTY(bool available READ available NOTIFY nameChanged)

 public:
  explicit SymbolIcon(QQuickItem* parent = nullptr);

  QString name() const { return name_; }
  void setName(const QString& name);
  QColor color() const { return color_; }
  void setColor(const QColor& colour);
  double size() const { return size_; }
  void setSize(double size);
  int weight() const { return weight_; }
  void setWeight(int weight);
  // Whether `name` names one of our symbols.
  bool available() const;

  // The resource path of a symbol; empty for names that cannot be one (only lower-case letters,
  // digits and dots make a name).
  static QString resourcePath(const QString& name);

  void paint(QPainter* painter) override;
  std::function<void()> pictureJob(double devicePixelRatio) const override;

 signals:
  void nameChanged();
  void colorChanged();
  void sizeChanged();
  void weightChanged();

 private:
  QString name_;
  QColor color_ = Qt::black;
  double size_ = 12;
  int weight_ = QFont::Normal;
  QImage tinted_;
  bool stale_ = true;
};

}  // namespace zividadaz::app
