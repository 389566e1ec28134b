#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration>

namespace zividadaz::app {

// QML's InspectorTrackCatalog: the picker's module names and each module's symbol, subtitle,
// description and view (see InspectorTrackCatalog).
class InspectorTrackCatalogQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(InspectorTrackCatalog)
  QML_SINGLETON

  Q_PROPERTY(QStringList pickerTracks READ pickerTracks CONSTANT)
  Q_PROPERTY(QUrl moduleFolder READ moduleFolder CONSTANT)

 public:
  using QObject::QObject;

  static QStringList pickerTracks();
  Q_INVOKABLE static QString symbol(const QString& name);
  Q_INVOKABLE static QString subtitle(const QString& name);
  Q_INVOKABLE static QString description(const QString& name);
  Q_INVOKABLE static QString moduleFile(const QString& name);
  // Where the module views live: the editor's QML module among the program's resources.
  static QUrl moduleFolder();
  // The module view's address in `folder` (a "qrc:" or "file:" folder address ending in "/");
  // empty, with a warning on standard error, when there is no such file.
  Q_INVOKABLE static QUrl moduleSource(const QString& name, const QUrl& folder);
};

}  // namespace zividadaz::app
