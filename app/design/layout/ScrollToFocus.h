#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Keeps the keyboard's focus in sight: when a control inside `flickable`'s content takes the focus
// from the keyboard (Tab, Backtab or a shortcut), the flickable scrolls just far enough to show
// the control and its focus ring. A click that focuses a half-hidden control scrolls nothing, so
// nothing moves under the pointer. One per scrolling view, each a single handler: one application
// event filter serves them all, and nested views scroll innermost first. Main thread.
class ScrollToFocus : public QObject {
  Q_OBJECT
  QML_ELEMENT

  // A Flickable (a ScrollView's `contentItem`).
  Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
  // An item of the content that may be kept in sight over the view's bottom edge (the Record
  // tab's controls): controls in it show already, and others are kept clear of it.
  Q_PROPERTY(QQuickItem* footer READ footer WRITE setFooter NOTIFY footerChanged)

 public:
  // Room kept around the control: its focus ring and a little air.
  static constexpr double kMargin = 8;

  explicit ScrollToFocus(QObject* parent = nullptr);
  ~ScrollToFocus() override;

  QQuickItem* flickable() const { return flickable_; }
  void setFlickable(QQuickItem* flickable);
  QQuickItem* footer() const { return footer_; }
  void setFooter(QQuickItem* footer);

  // Scrolls `flickable` on both axes so that `control`, which lies inside its content, shows with
  // `kMargin` around it where the content allows, above `footer` when there is one.
  static void reveal(QQuickItem& flickable, const QQuickItem& control, const QQuickItem* footer = nullptr);

  // Brings `item` of the content into sight as the keyboard's focus would be, soon after (once the
  // layouts around it have placed it): for what appears without taking the focus (a message under
  // the control that caused it). An item outside the flickable's content is left alone.
  Q_INVOKABLE void bringIntoView(QQuickItem* item);

 signals:
  void flickableChanged();
  void footerChanged();

 private:
  QPointer<QQuickItem> flickable_;
  QPointer<QQuickItem> footer_;
};

}  // namespace zividadaz::app
