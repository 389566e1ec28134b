#include "app/editor/inspector/framing/FramingInspectorPresenter.h"

#include <QQmlEngine>

#include "app/design/layout/AdaptiveGridColumns.h"
#include "app/editor/inspector/framing/FramingBackgroundImport.h"
#include "app/editor/inspector/framing/FramingEdits.h"
#include "app/editor/inspector/framing/QuickFileDialogImagePicker.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

FramingInspectorPresenter::Sections FramingInspectorPresenter::sections(
    const std::vector<FramingBackgroundAsset>& assets) {
  Sections sections;
  for (const FramingBackgroundAsset& asset : assets) {
    switch (asset.source) {
      case FramingBackgroundAssetSource::wallpaper:
        sections.wallpapers.push_back(asset);
        break;
      case FramingBackgroundAssetSource::discovered:
        sections.projectLibrary.push_back(asset);
        break;
      case FramingBackgroundAssetSource::preset:
        sections.colorPresets.push_back(asset);
        break;
    }
  }
  return sections;
}

std::string FramingInspectorPresenter::assetCountText(std::size_t count) { return std::to_string(count) + " assets"; }

int FramingInspectorPresenter::tileColumnCount(double width) { return AdaptiveGridColumns::fit(width, 84, 112, 6).count; }
double FramingInspectorPresenter::tileColumnWidth(double width) { return AdaptiveGridColumns::fit(width, 84, 112, 6).width; }

FramingInspectorPresenter::FramingInspectorPresenter(QObject* parent)
    : QObject(parent),
      wallpapers_(new FramingBackgroundTileModel(this)),
      projectLibrary_(new FramingBackgroundTileModel(this)),
      colorPresets_(new FramingBackgroundTileModel(this)) {
  assertMainThread(kOwner);
}

FramingInspectorPresenter::~FramingInspectorPresenter() = default;

void FramingInspectorPresenter::setWorkspace(EditorSessionModel* workspace) {
  assertMainThread(kOwner);
  if (workspace == workspace_) return;
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  workspace_ = workspace;
  if (workspace != nullptr) {
    connections_.push_back(connect(workspace, &EditorSessionModel::framingBackgroundAssetsChanged, this, [this] {
      updateTiles();
      emit assetsChanged();
    }));
    connections_.push_back(connect(workspace, &EditorSessionModel::framingStyleChanged, this, [this] {
      updateTiles();
      emit styleChanged();
    }));
  }
  updateTiles();
  emit workspaceChanged();
  emit assetsChanged();
  emit styleChanged();
}

void FramingInspectorPresenter::updateTiles() {
  if (workspace_ == nullptr) {
    for (FramingBackgroundTileModel* model : {wallpapers_, projectLibrary_, colorPresets_}) model->update({}, {}, {});
    return;
  }
  Sections split = sections(workspace_->framingBackgroundAssets());
  const BackgroundStyle& current = workspace_->framingStyle().background;
  const std::filesystem::path& root = workspace_->packageURL();
  wallpapers_->update(std::move(split.wallpapers), current, root);
  projectLibrary_->update(std::move(split.projectLibrary), current, root);
  colorPresets_->update(std::move(split.colorPresets), current, root);
}

QString FramingInspectorPresenter::assetCountText() const {
  if (workspace_ == nullptr) return {};
  return QString::fromStdString(assetCountText(workspace_->framingBackgroundAssets().size()));
}

double FramingInspectorPresenter::padding() const {
  return workspace_ == nullptr ? 0 : workspace_->framingStyle().padding;
}
double FramingInspectorPresenter::cornerRadius() const {
  return workspace_ == nullptr ? 0 : workspace_->framingStyle().cornerRadius;
}
double FramingInspectorPresenter::shadowOpacity() const {
  return workspace_ == nullptr ? 0 : workspace_->framingStyle().shadow.opacity;
}
double FramingInspectorPresenter::shadowBlur() const {
  return workspace_ == nullptr ? 0 : workspace_->framingStyle().shadow.blurRadius;
}

void FramingInspectorPresenter::refreshWhenShown() {
  assertMainThread(kOwner);
  if (workspace_ != nullptr) workspace_->refreshFramingBackgroundAssets();
}

void FramingInspectorPresenter::chooseTile(const QString& assetID) {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  const std::string id = assetID.toStdString();
  for (const FramingBackgroundAsset& asset : workspace_->framingBackgroundAssets()) {
    if (asset.id != id) continue;
    // A copy: the edit publishes the list again.
    const BackgroundStyle style = asset.style;
    FramingEdits(*workspace_).setFramingBackground(style);
    return;
  }
}

void FramingInspectorPresenter::importBackground() {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  if (picker_ == nullptr) {
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr) return;
    picker_ = std::make_shared<QuickFileDialogImagePicker>(*engine, parent());
  }
  FramingBackgroundImport::run(*workspace_, *picker_);
}

}  // namespace zividadaz::app
