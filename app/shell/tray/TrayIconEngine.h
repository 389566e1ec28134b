#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QString>

namespace zividadaz::app {

// The tray item's icon. It carries a `-symbolic` theme name, so a tray that looks its items' icons
// up by name (a StatusNotifierItem host) takes ours from the icon theme and recolours it to suit
// its panel. Every other tray, and one whose theme lacks the name, shows the drawn picture: a light
// symbol inside a dark outline, which stands out on light and dark panels alike whatever the
// desktop's colour scheme says. Drawn when a tray first asks for a size, never at start-up.
// Main thread.
class TrayIconEngine final : public QIconEngine {
 public:
  static constexpr auto kIdleName = "zividadaz-record-symbolic";
  static constexpr auto kRecordingName = "zividadaz-recording-symbolic";

  static QIcon icon(bool isRecording) { return QIcon(new TrayIconEngine(isRecording)); }
  static QString themeName(bool isRecording);
  // The drawn picture, `pixels` square.
  static QImage draw(bool isRecording, int pixels);

  explicit TrayIconEngine(bool isRecording) : isRecording_(isRecording) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override { return new TrayIconEngine(isRecording_); }
  QString key() const override { return QStringLiteral("ZividadazTrayIconEngine"); }
  QString iconName() override { return themeName(isRecording_); }
  bool isNull() override { return false; }

 private:
  bool isRecording_;
};

}  // namespace zividadaz::app
