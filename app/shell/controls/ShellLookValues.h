#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

#include "app/shell/controls/ShellButtonLooks.h"
#include "app/shell/controls/ShellStripLook.h"

// The shell's button and strip looks resolved for one appearance, as QML value types, and the
// singleton that makes them. Each function takes the appearance (RivudadiRudozi.appearance), so a
// binding that calls it is evaluated again when the appearance changes.
namespace zividadaz::app {

class HeroRecordButtonLookValue {
  Q_GADGET
  QML_VALUE_TYPE(heroRecordButtonLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor tileFill MEMBER tileFill)
  Q_PROPERTY(QColor ink MEMBER ink)
  Q_PROPERTY(QColor shadow MEMBER shadow)
  Q_PROPERTY(double shadowRadius MEMBER shadowRadius)
  Q_PROPERTY(double shadowOffsetY MEMBER shadowOffsetY)
  Q_PROPERTY(double opacity MEMBER opacity)
  Q_PROPERTY(int glyph MEMBER glyph)

 public:
  HeroRecordButtonLookValue() = default;
  HeroRecordButtonLookValue(const HeroRecordButtonLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillSecond;
  QColor border;
  QColor tileFill;
  QColor ink;
  QColor shadow;
  double shadowRadius = 0;
  double shadowOffsetY = 0;
  double opacity = 1;
  int glyph = 0;  // a HeroGlyph number
};

class ShellActionButtonLookValue {
  Q_GADGET
  QML_VALUE_TYPE(shellActionButtonLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor iconFillFirst MEMBER iconFillFirst)
  Q_PROPERTY(QColor iconFillSecond MEMBER iconFillSecond)
  Q_PROPERTY(QColor iconColour MEMBER iconColour)
  Q_PROPERTY(QColor ink MEMBER ink)
  Q_PROPERTY(double opacity MEMBER opacity)

 public:
  ShellActionButtonLookValue() = default;
  ShellActionButtonLookValue(const ShellActionButtonLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillSecond;
  QColor border;
  QColor iconFillFirst;
  QColor iconFillSecond;
  QColor iconColour;
  QColor ink;
  double opacity = 1;
};

class WorkspaceTabButtonLookValue {
  Q_GADGET
  QML_VALUE_TYPE(workspaceTabButtonLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor foreground MEMBER foreground)

 public:
  WorkspaceTabButtonLookValue() = default;
  WorkspaceTabButtonLookValue(const WorkspaceTabButtonLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillSecond;
  QColor border;
  QColor foreground;
};

class ShellStripLookValue {
  Q_GADGET
  QML_VALUE_TYPE(shellStripLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor divider MEMBER divider)
  Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
  Q_PROPERTY(double padding MEMBER padding)
  Q_PROPERTY(double dividerInset MEMBER dividerInset)

 public:
  ShellStripLookValue() = default;
  ShellStripLookValue(const ShellStripLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillSecond;
  QColor border;
  QColor divider;
  double cornerRadius = 0;
  double padding = 0;
  double dividerInset = 0;
};

class ShellLooks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Tones are StudioButtonTone numbers.
  Q_INVOKABLE static HeroRecordButtonLookValue heroRecordButton(int tone, bool isRecording, bool enabled,
                                                                int appearance);
  Q_INVOKABLE static ShellActionButtonLookValue shellActionButton(int tone, bool enabled, int appearance);
  Q_INVOKABLE static WorkspaceTabButtonLookValue workspaceTabButton(bool isSelected, int appearance);
  // `readout` picks the readout strip, else the workflow step strip.
  Q_INVOKABLE static ShellStripLookValue strip(bool readout, bool vertical, int appearance);
  // `tone` is a StudioBadgeTone number.
  Q_INVOKABLE static QColor readoutTone(int tone, int appearance);
};

}  // namespace zividadaz::app
