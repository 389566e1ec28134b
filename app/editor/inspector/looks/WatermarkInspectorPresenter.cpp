#include "app/editor/inspector/looks/WatermarkInspectorPresenter.h"

#include <array>

#include <QVariantMap>

#include "app/editor/inspector/looks/WatermarkEdits.h"
#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {
namespace {

struct AnchorChoice {
  WatermarkAnchor anchor;
  const char* label;
};
constexpr std::array<AnchorChoice, 5> kAnchors{{{WatermarkAnchor::topLeft, "Top Left"},
                                                {WatermarkAnchor::topRight, "Top Right"},
                                                {WatermarkAnchor::bottomLeft, "Bottom Left"},
                                                {WatermarkAnchor::bottomRight, "Bottom Right"},
                                                {WatermarkAnchor::center, "Center"}}};


}  // namespace

std::vector<WatermarkInspectorPresenter::Row> WatermarkInspectorPresenter::rows(const WatermarkStyle& style) {
  if (!style.enabled) return {Row::header, Row::looks, Row::offNotice};
  return {Row::header, Row::looks, style.kind == WatermarkKind::image ? Row::imagePathField : Row::textField,
          Row::position, Row::appearance};
}

std::string WatermarkInspectorPresenter::fieldText(const WatermarkStyle& style) {
  if (style.kind == WatermarkKind::text) return style.text;
  return style.imagePath.value_or(std::string());
}

WatermarkInspectorPresenter::WatermarkInspectorPresenter(QObject* parent) : QObject(parent) {
  assertMainThread(kOwner);
}

void WatermarkInspectorPresenter::setWorkspace(EditorSessionModel* workspace) {
  assertMainThread(kOwner);
  if (workspace == workspace_) return;
  disconnect(connection_);
  workspace_ = workspace;
  if (workspace != nullptr) {
    connection_ = connect(workspace, &EditorSessionModel::watermarkStyleChanged, this,
                          &WatermarkInspectorPresenter::changed);
  }
  emit workspaceChanged();
  emit changed();
}

const WatermarkStyle& WatermarkInspectorPresenter::style() const {
  static const WatermarkStyle kNone;
  return workspace_ == nullptr ? kNone : workspace_->watermarkStyle();
}

QString WatermarkInspectorPresenter::fieldTitle() const {
  return isImage() ? QStringLiteral("Image path") : QStringLiteral("Watermark text");
}

QString WatermarkInspectorPresenter::fieldPlaceholder() const {
  return isImage() ? QStringLiteral("Absolute or project-relative path") : QStringLiteral("Zividadaz");
}

QString WatermarkInspectorPresenter::fieldText() const { return qStringFromUtf8(fieldText(style())); }

QVariantList WatermarkInspectorPresenter::anchorOptions() {
  QVariantList options;
  for (const AnchorChoice& choice : kAnchors) {
    options.append(QVariantMap{{QStringLiteral("key"), qStringFromUtf8(rawValue(choice.anchor))},
                               {QStringLiteral("label"), QString::fromLatin1(choice.label)}});
  }
  return options;
}

QString WatermarkInspectorPresenter::anchorKey() const { return qStringFromUtf8(rawValue(style().anchor)); }

void WatermarkInspectorPresenter::editField(const QString& text) {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  const std::string value = text.toStdString();
  if (isImage()) {
    WatermarkEdits(*workspace_).setWatermarkImagePath(std::string_view(value));
  } else {
    WatermarkEdits(*workspace_).setWatermarkText(std::string_view(value));
  }
}

void WatermarkInspectorPresenter::chooseAnchor(const QString& key) {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  const std::string name = key.toStdString();
  for (const AnchorChoice& choice : kAnchors) {
    if (rawValue(choice.anchor) != name) continue;
    WatermarkEdits(*workspace_).setWatermarkAnchor(choice.anchor);
    return;
  }
}

}  // namespace zividadaz::app
