#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/controls/DesignEnums.h"
#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/shell/controls/ShellButtonLooks.h"
#include "app/shell/controls/ShellStripLook.h"
#include "app/shell/presenters/WorkflowFeedback.h"

// QML's faces of the shell's enumerations, capitalised as QML wants; the same numbers as the C++
// cases. A number outside an enumeration falls back to its first case.
namespace zividadaz::app::qml {

namespace WorkflowFeedbackTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Neutral, Info, Success, Warning, Danger };
Q_ENUM_NS(Value)
}  // namespace WorkflowFeedbackTone

namespace WorkflowFeedbackAction {
Q_NAMESPACE
QML_ELEMENT
// None stands for an absent action.
enum Value { CancelExport, ChooseSource, GrantMicrophonePermission, GrantScreenPermission, OpenProject,
             ShowLatestExportInFinder, MuteMicrophoneAndExport, MuteSystemAudioAndExport, None = -1 };
Q_ENUM_NS(Value)
}  // namespace WorkflowFeedbackAction

namespace CaptureSourceKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Display, Window, Area };
Q_ENUM_NS(Value)
}  // namespace CaptureSourceKind

namespace HeroGlyph {
Q_NAMESPACE
QML_ELEMENT
enum Value { PulsingSquare, Xmark, Dot };
Q_ENUM_NS(Value)
}  // namespace HeroGlyph

namespace ShellStripAxis {
Q_NAMESPACE
QML_ELEMENT
enum Value { Horizontal, Vertical };
Q_ENUM_NS(Value)
}  // namespace ShellStripAxis

static_assert(WorkflowFeedbackTone::Danger == static_cast<int>(app::WorkflowFeedbackTone::danger));
static_assert(WorkflowFeedbackAction::MuteSystemAudioAndExport ==
              static_cast<int>(app::WorkflowFeedbackAction::muteSystemAudioAndExport));
static_assert(CaptureSourceKind::Area == static_cast<int>(app::CaptureSourceOption::Kind::area));
static_assert(HeroGlyph::Dot == static_cast<int>(app::HeroGlyph::dot));
static_assert(ShellStripAxis::Vertical == static_cast<int>(app::ShellStripAxis::vertical));

inline app::WorkflowFeedbackTone workflowFeedbackTone(int value) {
  return enumFromQml<app::WorkflowFeedbackTone, app::WorkflowFeedbackTone::danger>(value);
}
// Any number outside the enumeration is no action.
inline std::optional<app::WorkflowFeedbackAction> workflowFeedbackAction(int value) {
  if (value < 0 || value > static_cast<int>(app::WorkflowFeedbackAction::muteSystemAudioAndExport)) return std::nullopt;
  return static_cast<app::WorkflowFeedbackAction>(value);
}
inline int workflowFeedbackActionNumber(const std::optional<app::WorkflowFeedbackAction>& action) {
  return action ? static_cast<int>(*action) : static_cast<int>(WorkflowFeedbackAction::None);
}
inline app::CaptureSourceOption::Kind captureSourceKind(int value) {
  return enumFromQml<app::CaptureSourceOption::Kind, app::CaptureSourceOption::Kind::area>(value);
}

}  // namespace zividadaz::app::qml
