#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include "app/editor/inspector/framing/BackgroundImagePicking.h"
#include "app/editor/session/EditorSessionModel.h"
#include "app/editor/inspector/framing/FramingBackgroundTileModel.h"

namespace zividadaz::app {

// What the Framing module shows of the open project: the background tiles in three sections by
// source (built-in wallpapers, the project's own pictures, colour presets), the asset count, the
// canvas and shadow numbers, and the import of a picture. Follows the workspace's framing style
// and asset list; every action is one model operation.
//
// Main thread only.
class FramingInspectorPresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(zividadaz::app::FramingBackgroundTileModel* wallpapers READ wallpapers CONSTANT)
  Q_PROPERTY(zividadaz::app::FramingBackgroundTileModel* projectLibrary READ projectLibrary CONSTANT)
  Q_PROPERTY(zividadaz::app::FramingBackgroundTileModel* colorPresets READ colorPresets CONSTANT)
  // "10 assets": the whole list, built-in entries included.
  Q_PROPERTY(QString assetCountText READ assetCountText NOTIFY assetsChanged)
  Q_PROPERTY(double padding READ padding NOTIFY styleChanged)
  Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY styleChanged)
  Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY styleChanged)
  Q_PROPERTY(double shadowBlur READ shadowBlur NOTIFY styleChanged)

 public:
  struct Sections {
    std::vector<FramingBackgroundAsset> wallpapers;
    std::vector<FramingBackgroundAsset> projectLibrary;
    std::vector<FramingBackgroundAsset> colorPresets;
  };
  // The list split by source, each section in the list's order.
  static Sections sections(const std::vector<FramingBackgroundAsset>& assets);
  // "N assets", also for 1.
  static std::string assetCountText(std::size_t count);

  explicit FramingInspectorPresenter(QObject* parent = nullptr);
  ~FramingInspectorPresenter() override;

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);

  FramingBackgroundTileModel* wallpapers() const { return wallpapers_; }
  FramingBackgroundTileModel* projectLibrary() const { return projectLibrary_; }
  FramingBackgroundTileModel* colorPresets() const { return colorPresets_; }
  QString assetCountText() const;
  double padding() const;
  double cornerRadius() const;
  double shadowOpacity() const;
  double shadowBlur() const;

  // A section's grid: adaptive columns of 84 to 112 points, 6 apart.
  Q_INVOKABLE static int tileColumnCount(double width);
  Q_INVOKABLE static double tileColumnWidth(double width);

  // The module came on screen: the package's folders are read again, so pictures dropped there
  // while the editor was open appear.
  Q_INVOKABLE void refreshWhenShown();
  // The tile's background, also when it is already the current one (the preview is drawn again;
  // the unchanged timeline records no undo step). An unknown id does nothing.
  Q_INVOKABLE void chooseTile(const QString& assetID);
  // Asks the picker for a picture and imports it (`FramingBackgroundImport`).
  Q_INVOKABLE void importBackground();

  // The picker the import asks; without one, a file dialog over this presenter's QML engine is
  // made on first use.
  void setPicker(std::shared_ptr<BackgroundImagePicking> picker) { picker_ = std::move(picker); }

 signals:
  void workspaceChanged();
  void assetsChanged();
  void styleChanged();

 private:
  static constexpr const char* kOwner = "FramingInspectorPresenter";

  void updateTiles();

  QPointer<EditorSessionModel> workspace_;
  std::vector<QMetaObject::Connection> connections_;
  FramingBackgroundTileModel* wallpapers_;  // children
  FramingBackgroundTileModel* projectLibrary_;
  FramingBackgroundTileModel* colorPresets_;
  std::shared_ptr<BackgroundImagePicking> picker_;
};

}  // namespace zividadaz::app
