#pragma once

#include <QPointF>
#include <QPointer>
#include <QtNumeric>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQmlIntegration>
#include <memory>
#include <vector>

#include "app/design/tooltip/TooltipPlacement.h"
#include "app/design/tooltip/TooltipReveal.h"

namespace zividadaz::app {

class TooltipHost;

// The tooltip of one control (StudioHelp): follows the hover, creates the bubble from `bubble` at
// its first reveal and keeps it, puts it into the enclosing host's layer (or on the control when
// there is none) and places it. A text that is absent or empty makes it inactive. Main thread.
class TooltipController : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  // An item the bubble must not cover either, such as the header a control belongs to: the bubble
  // is placed for the frame spanning the control and it. None: the control's frame alone.
  Q_PROPERTY(QQuickItem* keepClear READ keepClear WRITE setKeepClear NOTIFY keepClearChanged)
  Q_PROPERTY(QVariant text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QString displayText READ displayText NOTIFY textChanged)
  Q_PROPERTY(bool active READ active NOTIFY textChanged)
  Q_PROPERTY(QQmlComponent* bubble READ bubble WRITE setBubble NOTIFY bubbleChanged)
  // Read by the bubble: appearing is a plain fade when on.
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY reduceMotionChanged)
  // Where the pointer rests on the control, in the control's coordinates: the bubble goes beside
  // it when every side of the control is taken by other controls.
  Q_PROPERTY(QPointF pointer READ pointer WRITE setPointer NOTIFY pointerChanged)
  // The side the bubble goes to while there is room for it there (Above unless told).
  Q_PROPERTY(Side preferredSide READ preferredSide WRITE setPreferredSide NOTIFY preferredSideChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(Transition transition READ transition NOTIFY transitionChanged)
  Q_PROPERTY(Side side READ side NOTIFY placementChanged)
  Q_PROPERTY(double bubbleX READ bubbleX NOTIFY placementChanged)
  Q_PROPERTY(double bubbleY READ bubbleY NOTIFY placementChanged)

 public:
  enum Transition { Reveal, FadeOut, Instant };
  Q_ENUM(Transition)
  enum Side { Above, Below, Left, Right, AtPointer };
  Q_ENUM(Side)

  explicit TooltipController(QObject* parent = nullptr);
  ~TooltipController() override;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  QQuickItem* keepClear() const { return keepClear_; }
  void setKeepClear(QQuickItem* item);
  QVariant text() const { return text_; }
  void setText(const QVariant& text);
  QString displayText() const;
  bool active() const;
  QQmlComponent* bubble() const { return bubble_; }
  void setBubble(QQmlComponent* bubble);
  Side preferredSide() const { return preferredSide_ == TooltipSide::below ? Below : Above; }
  void setPreferredSide(Side side);
  QPointF pointer() const { return pointer_; }
  void setPointer(QPointF pointer);

  bool shown() const { return reveal_.visible(); }
  Transition transition() const { return transition_; }
  Side side() const;
  // The bubble's top-left corner in its parent: the host's layer, or the control without a host.
  QPointF position() const { return position_; }
  double bubbleX() const { return position_.x(); }
  double bubbleY() const { return position_.y(); }

  Q_INVOKABLE void setHovered(bool hovered);
  // Shows the bubble at once (showcases and tests).
  Q_INVOKABLE void showNow();

 signals:
  void targetChanged();
  void keepClearChanged();
  void textChanged();
  void bubbleChanged();
  void reduceMotionChanged();
  void preferredSideChanged();
  void pointerChanged();
  void shownChanged();
  void transitionChanged();
  void placementChanged();

 private:
  class QtRevealTimer : public RevealTimer {
   public:
    QtRevealTimer();
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel() override;

   private:
    QTimer timer_;
    std::function<void()> fire_;
  };

  void visibilityChanged(bool visible, TooltipTransition transition);
  void ensureBubble();
  void place();
  QRectF anchorIn(QQuickItem* frame) const;
  // The frames, in the host, of the other controls in sight around the target.
  std::vector<QRectF> otherControls(QRectF anchor) const;
  void targetLeftOrHid();
  // While the bubble shows, a control that moves (a list that changes, a view that scrolls) loses it.
  void watchForMoves(bool shown);
  void hideIfMoved();
  QPointF centreInScene() const;
  void raiseTarget(bool raise);

  QPointer<QQuickItem> target_;
  QPointer<QQuickItem> keepClear_;
  QVariant text_;
  QPointer<QQmlComponent> bubble_;
  QPointer<QQuickItem> bubbleItem_;
  QPointer<TooltipHost> host_;
  QSizeF measured_;
  TooltipPlacement placement_;
  TooltipSide preferredSide_ = TooltipSide::above;
  QPointF position_;
  QPointF pointer_{qQNaN(), qQNaN()};
  QPointF shownAt_;
  QMetaObject::Connection frameConnection_;
  Transition transition_ = Reveal;
  double targetZ_ = 0;
  bool raised_ = false;
  bool reduceMotion_ = false;
  QtRevealTimer timer_;
  TooltipReveal reveal_;
  QList<QMetaObject::Connection> targetConnections_;
  QList<QMetaObject::Connection> hostConnections_;
};

}  // namespace zividadaz::app
