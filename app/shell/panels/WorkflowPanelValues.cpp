#include "app/shell/panels/WorkflowPanelValues.h"

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/presenters/RecordSetupChecklistBuilder.h"
#include "app/shell/ShellEnums.h"
#include "app/shell/panels/WorkflowPanelTexts.h"
#include "app/support/Utf8Text.h"

namespace zividadaz::app {
namespace {


RecorderAppModel::PermissionState permissionState(int value) {
  return qml::enumFromQml<RecorderAppModel::PermissionState, RecorderAppModel::PermissionState::denied>(value);
}

}  // namespace

QString WorkflowFeedbackInsightValue::title() const { return qStringFromUtf8(insight_.title); }
QString WorkflowFeedbackInsightValue::message() const { return qStringFromUtf8(insight_.message); }

QStringList WorkflowFeedbackInsightValue::detailItems() const {
  QStringList items;
  items.reserve(static_cast<qsizetype>(insight_.detailItems.size()));
  for (const std::string& item : insight_.detailItems) items.append(qStringFromUtf8(item));
  return items;
}

int WorkflowFeedbackInsightValue::primaryAction() const {
  return qml::workflowFeedbackActionNumber(insight_.primaryAction);
}

QString WorkflowFeedbackInsightValue::detailLine() const { return qStringFromUtf8(WorkflowPanelTexts::detailLine(insight_)); }
QString WorkflowFeedbackInsightValue::badgeTitle() const {
  return qStringFromUtf8(WorkflowPanelTexts::feedbackBadge(insight_.tone).title);
}
int WorkflowFeedbackInsightValue::badgeTone() const {
  return static_cast<int>(WorkflowPanelTexts::feedbackBadge(insight_.tone).tone);
}

QString WorkflowFeedbackInsightValue::actionTitle() const {
  if (!insight_.primaryAction) return {};
  return qStringFromUtf8(WorkflowPanelTexts::feedbackActionButton(*insight_.primaryAction).title);
}

int WorkflowFeedbackInsightValue::actionTone() const {
  if (!insight_.primaryAction) return static_cast<int>(StudioButtonTone::primary);
  return static_cast<int>(WorkflowPanelTexts::feedbackActionButton(*insight_.primaryAction).tone);
}

QString RecordSetupChecklistStepValue::id() const { return qStringFromUtf8(step_.id); }
QString RecordSetupChecklistStepValue::title() const { return qStringFromUtf8(step_.title); }
QString RecordSetupChecklistStepValue::detail() const { return qStringFromUtf8(step_.detail); }
int RecordSetupChecklistStepValue::action() const { return qml::workflowFeedbackActionNumber(step_.action); }

QString RecordSetupChecklistStepValue::buttonTitle() const {
  if (!step_.action) return {};
  return qStringFromUtf8(WorkflowPanelTexts::checklistButtonTitle(*step_.action));
}

WorkflowFeedbackInsightValue WorkflowPanels::insight(int tone, const QString& title, const QString& message,
                                                     const QStringList& detailItems, int action) {
  WorkflowFeedbackInsight insight{qml::workflowFeedbackTone(tone), title.toStdString(), message.toStdString(), {},
                                  qml::workflowFeedbackAction(action)};
  for (const QString& item : detailItems) insight.detailItems.push_back(item.toStdString());
  return WorkflowFeedbackInsightValue(std::move(insight));
}

RecordSetupChecklistStepValue WorkflowPanels::step(const QString& id, const QString& title, const QString& detail,
                                                   bool isComplete, int action) {
  return RecordSetupChecklistStepValue(RecordSetupChecklistStep{
      id.toStdString(), title.toStdString(), detail.toStdString(),
      isComplete ? RecordSetupChecklistStep::Status::complete : RecordSetupChecklistStep::Status::pending,
      qml::workflowFeedbackAction(action)});
}

QVariantList WorkflowPanels::checklist(int screenPermission, int microphonePermission, bool includeMicrophone,
                                       bool hasSelectedSource) {
  QVariantList steps;
  for (RecordSetupChecklistStep& step :
       RecordSetupChecklistBuilder::build(permissionState(screenPermission), permissionState(microphonePermission),
                                          includeMicrophone, hasSelectedSource)) {
    steps.append(QVariant::fromValue(RecordSetupChecklistStepValue(std::move(step))));
  }
  return steps;
}

std::vector<RecordSetupChecklistStep> WorkflowPanels::stepsFrom(const QVariantList& steps) {
  std::vector<RecordSetupChecklistStep> result;
  result.reserve(static_cast<std::size_t>(steps.size()));
  for (const QVariant& entry : steps) {
    if (entry.canConvert<RecordSetupChecklistStepValue>()) {
      result.push_back(entry.value<RecordSetupChecklistStepValue>().step());
    }
  }
  return result;
}

QString WorkflowPanels::checklistSummaryTitle(const QVariantList& steps) {
  return qStringFromUtf8(WorkflowPanelTexts::checklistSummaryBadge(stepsFrom(steps)).title);
}

int WorkflowPanels::checklistSummaryTone(const QVariantList& steps) {
  return static_cast<int>(WorkflowPanelTexts::checklistSummaryBadge(stepsFrom(steps)).tone);
}

}  // namespace zividadaz::app
