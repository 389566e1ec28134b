#include "app/editor/inspector/InspectorTrackCatalogQml.h"

#include <QFile>
#include <QtDebug>

#include <string_view>

#include "app/editor/inspector/InspectorTrackCatalog.h"

namespace zividadaz::app {
namespace {

QString catalogText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string catalogKey(const QString& name) { return name.toStdString(); }

}  // namespace

QStringList InspectorTrackCatalogQml::pickerTracks() {
  QStringList names;
  for (std::string_view name : InspectorTrackCatalog::pickerOrder()) names.append(catalogText(name));
  return names;
}

QString InspectorTrackCatalogQml::symbol(const QString& name) {
  return catalogText(InspectorTrackCatalog::descriptor(catalogKey(name)).symbol);
}

QString InspectorTrackCatalogQml::subtitle(const QString& name) {
  return catalogText(InspectorTrackCatalog::descriptor(catalogKey(name)).subtitle);
}

QString InspectorTrackCatalogQml::description(const QString& name) {
  return catalogText(InspectorTrackCatalog::description(catalogKey(name)));
}

QString InspectorTrackCatalogQml::moduleFile(const QString& name) {
  return catalogText(InspectorTrackCatalog::moduleFile(catalogKey(name)));
}

QUrl InspectorTrackCatalogQml::moduleFolder() { return QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/Editor/")); }

QUrl InspectorTrackCatalogQml::moduleSource(const QString& name, const QUrl& folder) {
  const QUrl source = folder.resolved(QUrl(moduleFile(name)));
  const QString path = source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path() : source.toLocalFile();
  if (path.isEmpty() || !QFile::exists(path)) {
    qWarning().noquote() << "[ZividadazApp.InspectorTrackCatalog] moduleSource.missing module=" + name +
                                " source=" + source.toString();
    return {};
  }
  return source;
}

}  // namespace zividadaz::app
