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

// What the Watermark module shows of the open project: which rows stand under the header and the
// three source looks (by `enabled` and `kind`), the source field (the text, or the image path),
// the position chips and the appearance numbers. Every action is one model operation.
//
// Main thread only.
class WatermarkInspectorPresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  // Off: only the "Watermark is off" row follows the looks.
  Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
  Q_PROPERTY(bool isImage READ isImage NOTIFY changed)
  Q_PROPERTY(QString fieldTitle READ fieldTitle NOTIFY changed)
  Q_PROPERTY(QString fieldPlaceholder READ fieldPlaceholder NOTIFY changed)
  // The stored text, or the stored image path ("" for none).
  Q_PROPERTY(QString fieldText READ fieldText NOTIFY changed)
  // `{key, label}` per anchor, in the chips' order.
  Q_PROPERTY(QVariantList anchorOptions READ anchorOptions CONSTANT)
  Q_PROPERTY(QString anchorKey READ anchorKey NOTIFY changed)
  Q_PROPERTY(double widthFraction READ widthFraction NOTIFY changed)
  Q_PROPERTY(double marginFraction READ marginFraction NOTIFY changed)
  Q_PROPERTY(double opacity READ opacity NOTIFY changed)
  Q_PROPERTY(bool shadowEnabled READ shadowEnabled NOTIFY changed)

 public:
  // The rows of the module, top to bottom.
  enum class Row { header, looks, offNotice, textField, imagePathField, position, appearance };
  static std::vector<Row> rows(const WatermarkStyle& style);
  // What the source field shows: the text, or the image path ("" for none).
  static std::string fieldText(const WatermarkStyle& style);

  explicit WatermarkInspectorPresenter(QObject* parent = nullptr);

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);

  bool isEnabled() const { return style().enabled; }
  bool isImage() const { return style().kind == WatermarkKind::image; }
  QString fieldTitle() const;
  QString fieldPlaceholder() const;
  QString fieldText() const;
  static QVariantList anchorOptions();
  QString anchorKey() const;
  double widthFraction() const { return style().widthFraction; }
  double marginFraction() const { return style().marginFraction; }
  double opacity() const { return style().opacity; }
  bool shadowEnabled() const { return style().shadowEnabled; }

  // The field's whole text, into the text or the image path by the current kind.
  Q_INVOKABLE void editField(const QString& text);
  // An anchor's key ("topLeft"); an unknown key does nothing.
  Q_INVOKABLE void chooseAnchor(const QString& key);

 signals:
  void workspaceChanged();
  void changed();

 private:
  static constexpr const char* kOwner = "WatermarkInspectorPresenter";

  const WatermarkStyle& style() const;

  QPointer<EditorSessionModel> workspace_;
  QMetaObject::Connection connection_;
};

}  // namespace zividadaz::app
