#pragma once

#include <span>
#include <string>

#include "app/design/controls/StudioBadgeLook.h"
#include "app/design/controls/StudioButtonLook.h"
#include "app/shell/presenters/RecordSetupChecklistStep.h"
#include "app/shell/presenters/WorkflowFeedback.h"

// The texts and tones the feedback card and the setup checklist derive from what they show.
namespace zividadaz::app::WorkflowPanelTexts {

struct BadgeText {
  std::string title;
  StudioBadgeTone tone = StudioBadgeTone::neutral;
  friend bool operator==(const BadgeText&, const BadgeText&) = default;
};

struct ButtonText {
  std::string title;
  StudioButtonTone tone = StudioButtonTone::primary;
  friend bool operator==(const ButtonText&, const ButtonText&) = default;
};

// "Info", "Live", "Ready", "Needs attention" or "Blocked" with its badge tone.
BadgeText feedbackBadge(WorkflowFeedbackTone tone);

// The card's button for its primary action ("Cancel Export", "Show in File Manager" ...).
ButtonText feedbackActionButton(WorkflowFeedbackAction action);

// The message, then " • " and the detail items joined with " • " when that text is not empty.
std::string detailLine(const WorkflowFeedbackInsight& insight);

// "Ready to record" (success) when every step is complete, also for none; else "2/4 complete"
// (warning).
BadgeText checklistSummaryBadge(std::span<const RecordSetupChecklistStep> steps);

// A step's button: "Review" for a permission, "Choose" for the source, "Open" otherwise.
std::string checklistButtonTitle(WorkflowFeedbackAction action);

}  // namespace zividadaz::app::WorkflowPanelTexts
