#pragma once

#include <vector>

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include "app/editor/inspector/regions/RegionListModel.h"

namespace zividadaz::app {

// The Zoom module's rows: the workspace's zoom segments in start-time order, one row per segment,
// with the row's texts, switch, chips and stepper ranges. Main thread only.
class ZoomSegmentListModel : public zividadaz::app::RegionListModel {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QString generateTitle READ generateTitle NOTIFY summaryChanged)
  // Chips: `[{ key, label }]`; the keys are the stored names ("auto", "smooth" ...).
  Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
  Q_PROPERTY(QVariantList transitionOptions READ transitionOptions CONSTANT)

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,  // upper-case id text
    TitleRole,                  // "Move <n>"
    DetailRole,                 // "Auto · Smooth · 1.50s"
    EnabledRole,
    ModeRole,        // the mode's key
    TransitionRole,  // the transition's key
    StartTimeRole,
    EndTimeRole,
    StartMinRole,
    StartMaxRole,
    EndMinRole,
    EndMaxRole,
  };

  explicit ZoomSegmentListModel(QObject* parent = nullptr);

  QString badgeText() const override;
  QString emptyTitle() const override;
  QString emptySubtitle() const override;
  QString generateTitle() const;
  static QVariantList modeOptions();
  static QVariantList transitionOptions();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // "Generate Zooms" and "Refresh Auto-Zoom".
  Q_INVOKABLE void generate();
  Q_INVOKABLE void setEnabled(const QString& id, bool enabled);
  // An unknown key does nothing.
  Q_INVOKABLE void chooseMode(const QString& id, const QString& key);
  Q_INVOKABLE void chooseTransition(const QString& id, const QString& key);
  // The value clamped into the row's range; the other bound is left as it is.
  Q_INVOKABLE void setStart(const QString& id, double seconds);
  Q_INVOKABLE void setEnd(const QString& id, double seconds);
  Q_INVOKABLE void startToPlayhead(const QString& id);
  Q_INVOKABLE void endToPlayhead(const QString& id);
  Q_INVOKABLE void remove(const QString& id);

 protected:
  void refresh() override;
  std::vector<void (EditorSessionModel::*)()> refreshSignals() const override;

 private:
  // A copy: a write refreshes the rows before the workspace is done with its arguments.
  std::optional<ZoomSegment> segment(const QString& id) const;

  std::vector<ZoomSegment> rows_;
};

}  // namespace zividadaz::app
