#include "app/shell/panels/WorkflowPanelTexts.h"

#include <algorithm>

namespace zividadaz::app::WorkflowPanelTexts {

namespace {
constexpr std::string_view kBullet = " \u2022 ";
}  // namespace

BadgeText feedbackBadge(WorkflowFeedbackTone tone) {
  switch (tone) {
    case WorkflowFeedbackTone::neutral: return {"Info", StudioBadgeTone::neutral};
    case WorkflowFeedbackTone::info: return {"Live", StudioBadgeTone::cool};
    case WorkflowFeedbackTone::success: return {"Ready", StudioBadgeTone::success};
    case WorkflowFeedbackTone::warning: return {"Needs attention", StudioBadgeTone::warning};
    case WorkflowFeedbackTone::danger: return {"Blocked", StudioBadgeTone::danger};
  }
  return {"Info", StudioBadgeTone::neutral};
}

ButtonText feedbackActionButton(WorkflowFeedbackAction action) {
  switch (action) {
    case WorkflowFeedbackAction::cancelExport: return {"Cancel Export", StudioButtonTone::destructive};
    case WorkflowFeedbackAction::chooseSource: return {"Choose Source", StudioButtonTone::cool};
    case WorkflowFeedbackAction::grantMicrophonePermission:
      return {"Review Microphone Access", StudioButtonTone::secondary};
    case WorkflowFeedbackAction::grantScreenPermission: return {"Review Screen Access", StudioButtonTone::secondary};
    case WorkflowFeedbackAction::openProject: return {"Open Project", StudioButtonTone::cool};
    case WorkflowFeedbackAction::showLatestExportInFinder: return {"Show in File Manager", StudioButtonTone::cool};
    case WorkflowFeedbackAction::muteMicrophoneAndExport:
      return {"Mute Microphone and Export", StudioButtonTone::cool};
    case WorkflowFeedbackAction::muteSystemAudioAndExport:
      return {"Mute System Audio and Export", StudioButtonTone::cool};
  }
  return {"Open", StudioButtonTone::cool};
}

std::string detailLine(const WorkflowFeedbackInsight& insight) {
  std::string joined;
  for (std::size_t i = 0; i < insight.detailItems.size(); ++i) {
    if (i > 0) joined.append(kBullet);
    joined.append(insight.detailItems[i]);
  }
  if (joined.empty()) return insight.message;
  return insight.message + std::string(kBullet) + joined;
}

BadgeText checklistSummaryBadge(std::span<const RecordSetupChecklistStep> steps) {
  const auto complete = std::count_if(steps.begin(), steps.end(), [](const RecordSetupChecklistStep& step) {
    return step.status == RecordSetupChecklistStep::Status::complete;
  });
  if (static_cast<std::size_t>(complete) == steps.size()) return {"Ready to record", StudioBadgeTone::success};
  return {std::to_string(complete) + "/" + std::to_string(steps.size()) + " complete", StudioBadgeTone::warning};
}

std::string checklistButtonTitle(WorkflowFeedbackAction action) {
  switch (action) {
    case WorkflowFeedbackAction::grantMicrophonePermission:
    case WorkflowFeedbackAction::grantScreenPermission: return "Review";
    case WorkflowFeedbackAction::chooseSource: return "Choose";
    default: return "Open";
  }
}

}  // namespace zividadaz::app::WorkflowPanelTexts
