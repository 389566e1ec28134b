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

// What the editor's toolbar shows of the open project: its name, the one-line status summary,
// the export-aspect menu and the export button, which turns into the cancel button while an
// export runs. Follows the workspace's published fields and the application's export flags.
//
// Main thread only.
class EditorToolbarPresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(bool canExport READ canExport WRITE setCanExport NOTIFY changed)
  Q_PROPERTY(bool isExporting READ isExporting WRITE setIsExporting NOTIFY changed)
  Q_PROPERTY(bool isBusy READ isBusy WRITE setIsBusy NOTIFY changed)

  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString summary READ summary NOTIFY changed)
  // The selected preset's ratio ("16:9") and name ("1080p"), the menu's label.
  Q_PROPERTY(QString exportRatio READ exportRatio NOTIFY changed)
  Q_PROPERTY(QString exportPresetName READ exportPresetName NOTIFY changed)
  // One map per preset in list order: "id", "text" ("Wide 16:9") and "checked". Notified only
  // when the list or the check moves: a new list rebuilds the menu's rows.
  Q_PROPERTY(QVariantList presetItems READ presetItems NOTIFY presetItemsChanged)

  // The export button: "Export MP4" or, while exporting, "Cancel Export".
  Q_PROPERTY(bool offersCancel READ isExporting NOTIFY changed)
  Q_PROPERTY(QString exportTitle READ exportTitle NOTIFY changed)
  Q_PROPERTY(QString exportIcon READ exportIcon NOTIFY changed)
  Q_PROPERTY(QString exportTooltip READ exportTooltip NOTIFY changed)
  Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY changed)

 public:
  // The summary's inputs, so the rule can be checked without a workspace.
  struct SummaryFacts {
    double previewDuration = 0;
    double trimmedDuration = 0;
    bool isTrimActive = false;
    CropRegion crop;
    std::string selectedInspectorTrack;
    std::size_t zoomSegmentCount = 0;
    ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
  };
  // "Keep 8.00s of 12.50s • Export 9:16 • Crop 80% × 75% • 3 zooms": the crop part only when the
  // crop is not the full frame, the zoom part only while the Zoom module shows segments.
  static std::string summary(const SummaryFacts& facts);

  explicit EditorToolbarPresenter(QObject* parent = nullptr);

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);
  bool canExport() const { return canExport_; }
  void setCanExport(bool on);
  bool isExporting() const { return isExporting_; }
  void setIsExporting(bool on);
  bool isBusy() const { return isBusy_; }
  void setIsBusy(bool on);

  QString title() const;
  QString summary() const;
  QString exportRatio() const;
  QString exportPresetName() const;
  QVariantList presetItems() const { return presetItems_; }
  QString exportTitle() const;
  QString exportIcon() const;
  QString exportTooltip() const;
  // Always while an export runs, so that it can be cancelled.
  bool exportEnabled() const { return isExporting_ || (canExport_ && !isBusy_); }

 signals:
  void workspaceChanged();
  void changed();
  void presetItemsChanged();

 private:
  // The menu's rows from the workspace's presets; notified when they differ from the last ones.
  void refreshPresetItems();

  // The name the main-thread checks report.
  static constexpr const char* kOwner = "EditorToolbarPresenter";

  QPointer<EditorSessionModel> workspace_;
  std::vector<QMetaObject::Connection> connections_;
  bool canExport_ = false;
  bool isExporting_ = false;
  bool isBusy_ = false;
  QVariantList presetItems_;
};

}  // namespace zividadaz::app
