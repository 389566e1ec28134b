#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/inspector/regions/RegionListModel.h"

namespace zividadaz::app {

// The Annotations module's cards: the workspace's annotations in track order. Every control's
// write copies the card's region, changes one field and replaces the region (one undo step).
// Main thread only.
class AnnotationRegionListModel : public zividadaz::app::RegionListModel {
  Q_OBJECT
  QML_ELEMENT

  // Chips `[{ key, label }]`; the keys are the stored names ("arrow", "upLeft" ...).
  Q_PROPERTY(QVariantList shapeOptions READ shapeOptions CONSTANT)
  Q_PROPERTY(QVariantList directionOptions READ directionOptions CONSTANT)

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    TitleRole,     // "Annotation <n>"
    SubtitleRole,  // "Text · 1.50s"
    TypeRole,      // "text", "image" or "figure"
    ContentRole,
    ImagePathRole,  // empty for none
    ShapeRole,      // the shown figure's keys: an arrow to the right without a figure
    DirectionRole,
    StartTimeRole,
    EndTimeRole,
    StartMinRole,
    StartMaxRole,
    EndMinRole,
    EndMaxRole,
    PositionXRole,
    PositionYRole,
    WidthRole,
    HeightRole,
  };

  explicit AnnotationRegionListModel(QObject* parent = nullptr);

  QString badgeText() const override;
  QString emptyTitle() const override;
  QString emptySubtitle() const override;
  static QVariantList shapeOptions();
  static QVariantList directionOptions();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // "Text" (content "Callout"), "Image" and "Figure": a new annotation at the playhead through the
  // view's default. An unknown type does nothing.
  Q_INVOKABLE void add(zividadaz::app::EditorViewState* viewState, const QString& typeKey);
  Q_INVOKABLE void setContent(const QString& id, const QString& text);
  Q_INVOKABLE void setImagePath(const QString& id, const QString& text);
  Q_INVOKABLE void chooseShape(const QString& id, const QString& key);
  Q_INVOKABLE void chooseDirection(const QString& id, const QString& key);
  // Steppers: the value clamped into the card's range.
  Q_INVOKABLE void setStart(const QString& id, double seconds);
  Q_INVOKABLE void setEnd(const QString& id, double seconds);
  Q_INVOKABLE void setPositionX(const QString& id, double fraction);
  Q_INVOKABLE void setPositionY(const QString& id, double fraction);
  Q_INVOKABLE void setWidth(const QString& id, double fraction);
  Q_INVOKABLE void setHeight(const QString& id, double fraction);
  Q_INVOKABLE void remove(const QString& id);

 protected:
  void refresh() override;
  std::vector<void (EditorSessionModel::*)()> refreshSignals() const override;

 private:
  // Copies the region, lets `change` edit the copy and hands it to the workspace.
  void update(const QString& id, const std::function<void(AnnotationRegion&)>& change);

  std::vector<AnnotationRegion> rows_;
};

}  // namespace zividadaz::app
