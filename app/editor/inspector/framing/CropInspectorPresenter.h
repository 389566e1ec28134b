#pragma once

#include <string>
#include <vector>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// What the Crop module shows of the open project: the four steppers, whose ranges depend on the
// crop itself (an edge moves only as far as the size allows, a size grows only as far as the edge
// allows), the size summary and the Quick Frames chips, one per export preset. Follows the
// workspace's crop and export selection; every action is one model operation.
//
// Main thread only.
class CropInspectorPresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(double x READ x NOTIFY changed)
  Q_PROPERTY(double y READ y NOTIFY changed)
  Q_PROPERTY(double width READ width NOTIFY changed)
  Q_PROPERTY(double height READ height NOTIFY changed)
  Q_PROPERTY(double xUpper READ xUpper NOTIFY changed)
  Q_PROPERTY(double yUpper READ yUpper NOTIFY changed)
  Q_PROPERTY(double widthUpper READ widthUpper NOTIFY changed)
  Q_PROPERTY(double heightUpper READ heightUpper NOTIFY changed)
  // "32% × 100% • 9:16".
  Q_PROPERTY(QString summary READ summaryText NOTIFY changed)
  // One map per export preset in list order: "id", "title", "icon", "selected",
  // "accessibilityLabel", "accessibilityHint".
  Q_PROPERTY(QVariantList quickFrames READ quickFrameItems NOTIFY changed)

 public:
  // A stepper's closed range.
  struct Range {
    double lower = 0;
    double upper = 1;
    friend bool operator==(const Range&, const Range&) = default;
  };
  struct StepperRanges {
    Range left;    // x
    Range bottom;  // y
    Range width;
    Range height;
    friend bool operator==(const StepperRanges&, const StepperRanges&) = default;
  };
  static constexpr double kMinimumSide = 0.05;
  // Left 0 … 1 − width, Bottom 0 … 1 − height (never below 0); Width 0.05 … 1 − x, Height
  // 0.05 … 1 − y (never below 0.05).
  static StepperRanges stepperRanges(const CropRegion& crop);

  // Width and height in whole per cent, then the ratio: "100% × 100% • 16:9".
  static std::string summary(const CropRegion& crop, ExportAspectPreset aspect);

  struct QuickFrameChip {
    std::string presetID;
    ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
    std::string title;  // the ratio, "9:16"
    std::string icon;   // "checkmark" when selected, else "aspectratio"
    bool selected = false;
    std::string accessibilityLabel;  // "Apply centered 9:16 crop"
    std::string accessibilityHint;   // "Sets export to 9:16 and recenters the crop frame."
    friend bool operator==(const QuickFrameChip&, const QuickFrameChip&) = default;
  };
  // One chip per preset, in order; every preset of the selected aspect is selected.
  static std::vector<QuickFrameChip> quickFrameChips(const std::vector<ExportPreset>& presets,
                                                     ExportAspectPreset selectedAspect);

  explicit CropInspectorPresenter(QObject* parent = nullptr);

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);

  double x() const { return crop().x; }
  double y() const { return crop().y; }
  double width() const { return crop().width; }
  double height() const { return crop().height; }
  double xUpper() const { return stepperRanges(crop()).left.upper; }
  double yUpper() const { return stepperRanges(crop()).bottom.upper; }
  double widthUpper() const { return stepperRanges(crop()).width.upper; }
  double heightUpper() const { return stepperRanges(crop()).height.upper; }
  QString summaryText() const;
  QVariantList quickFrameItems() const;

  // The Quick Frames grid: adaptive columns of 84 to 120 points, 6 apart.
  Q_INVOKABLE static int quickFrameColumnCount(double width);
  Q_INVOKABLE static double quickFrameColumnWidth(double width);

  // Selects the preset's aspect for export and centres a crop of its shape; an unknown id does
  // nothing.
  Q_INVOKABLE void applyQuickFrame(const QString& presetID);
  // The full frame again.
  Q_INVOKABLE void resetCrop();

 signals:
  void workspaceChanged();
  void changed();

 private:
  static constexpr const char* kOwner = "CropInspectorPresenter";

  const CropRegion& crop() const;

  QPointer<EditorSessionModel> workspace_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace zividadaz::app
