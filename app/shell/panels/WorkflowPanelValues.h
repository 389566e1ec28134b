#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include "app/shell/presenters/RecordSetupChecklistStep.h"
#include "app/shell/presenters/WorkflowFeedback.h"

namespace zividadaz::app {

// One feedback card for QML, with the texts and tones the card derives from it. Tones and
// actions are the numbers of WorkflowFeedbackTone and WorkflowFeedbackAction (None: no action).
class WorkflowFeedbackInsightValue {
  Q_GADGET
  QML_VALUE_TYPE(workflowFeedbackInsight)
  Q_PROPERTY(int tone READ tone CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QStringList detailItems READ detailItems CONSTANT)
  Q_PROPERTY(int primaryAction READ primaryAction CONSTANT)
  Q_PROPERTY(bool hasPrimaryAction READ hasPrimaryAction CONSTANT)
  Q_PROPERTY(QString detailLine READ detailLine CONSTANT)
  Q_PROPERTY(QString badgeTitle READ badgeTitle CONSTANT)
  Q_PROPERTY(int badgeTone READ badgeTone CONSTANT)
  Q_PROPERTY(QString actionTitle READ actionTitle CONSTANT)
  Q_PROPERTY(int actionTone READ actionTone CONSTANT)

 public:
  WorkflowFeedbackInsightValue() = default;
  explicit WorkflowFeedbackInsightValue(WorkflowFeedbackInsight insight) : insight_(std::move(insight)) {}

  const WorkflowFeedbackInsight& insight() const { return insight_; }

  int tone() const { return static_cast<int>(insight_.tone); }
  QString title() const;
  QString message() const;
  QStringList detailItems() const;
  int primaryAction() const;
  bool hasPrimaryAction() const { return insight_.primaryAction.has_value(); }
  QString detailLine() const;
  QString badgeTitle() const;
  int badgeTone() const;
  // Empty and the primary tone without a primary action.
  QString actionTitle() const;
  int actionTone() const;

  friend bool operator==(const WorkflowFeedbackInsightValue&, const WorkflowFeedbackInsightValue&) = default;

 private:
  WorkflowFeedbackInsight insight_;
};

// One checklist step for QML.
class RecordSetupChecklistStepValue {
  Q_GADGET
  QML_VALUE_TYPE(recordSetupChecklistStep)
  Q_PROPERTY(QString id READ id CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString detail READ detail CONSTANT)
  Q_PROPERTY(bool isComplete READ isComplete CONSTANT)
  Q_PROPERTY(int action READ action CONSTANT)
  Q_PROPERTY(bool hasAction READ hasAction CONSTANT)
  Q_PROPERTY(QString buttonTitle READ buttonTitle CONSTANT)

 public:
  RecordSetupChecklistStepValue() = default;
  explicit RecordSetupChecklistStepValue(RecordSetupChecklistStep step) : step_(std::move(step)) {}

  const RecordSetupChecklistStep& step() const { return step_; }

  QString id() const;
  QString title() const;
  QString detail() const;
  bool isComplete() const { return step_.status == RecordSetupChecklistStep::Status::complete; }
  int action() const;
  bool hasAction() const { return step_.action.has_value(); }
  QString buttonTitle() const;

  friend bool operator==(const RecordSetupChecklistStepValue&, const RecordSetupChecklistStepValue&) = default;

 private:
  RecordSetupChecklistStep step_;
};

// Makes the panels' values in QML (the gallery's samples, a host's literal cards) and derives
// the checklist's summary badge. Stateless.
class WorkflowPanels : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // `action` is a WorkflowFeedbackAction number; None (or any other number) gives no action.
  Q_INVOKABLE static WorkflowFeedbackInsightValue insight(int tone, const QString& title, const QString& message,
                                                          const QStringList& detailItems, int action);
  Q_INVOKABLE static RecordSetupChecklistStepValue step(const QString& id, const QString& title,
                                                        const QString& detail, bool isComplete, int action);
  // The checklist for permission states given as RecorderAppModel.PermissionState numbers.
  Q_INVOKABLE static QVariantList checklist(int screenPermission, int microphonePermission, bool includeMicrophone,
                                            bool hasSelectedSource);
  // Entries that are not checklist steps are left out.
  Q_INVOKABLE static QString checklistSummaryTitle(const QVariantList& steps);
  Q_INVOKABLE static int checklistSummaryTone(const QVariantList& steps);

  static std::vector<RecordSetupChecklistStep> stepsFrom(const QVariantList& steps);
};

}  // namespace zividadaz::app
