#include "app/shell/panels/CaptureSourcePickerSheetModel.h"

#include <algorithm>

#include "app/shell/presenters/CaptureSourcePickerBuilder.h"
#include "app/shell/panels/CaptureSourcePickerTexts.h"
#include "app/shell/ShellEnums.h"
#include "app/support/Utf8Text.h"

namespace zividadaz::app {
namespace {


CaptureSourceOption::Kind kindFrom(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    return fromRaw<CaptureSourceOption::Kind>(value.toString().toStdString()).value_or(CaptureSourceOption::Kind::display);
  }
  return qml::captureSourceKind(value.toInt());
}

}  // namespace

CaptureSourceRowValue::CaptureSourceRowValue(const CaptureSourceOption& source, bool selected)
    : id(qStringFromUtf8(source.id)),
      kind(static_cast<int>(source.kind)),
      title(qStringFromUtf8(source.title)),
      subtitle(qStringFromUtf8(source.subtitle)),
      kindLabel(qStringFromUtf8(CaptureSourcePickerTexts::kindLabel(source.kind))),
      symbol(qStringFromUtf8(CaptureSourcePickerTexts::tileSymbol(source.kind, selected))),
      isSelected(selected) {}

CaptureSourcePickerSheetModel::CaptureSourcePickerSheetModel(QObject* parent) : QAbstractListModel(parent) {
  present();
}

void CaptureSourcePickerSheetModel::setSources(std::vector<CaptureSourceOption> sources) {
  if (sources == sources_) return;
  sources_ = std::move(sources);
  emit sourcesChanged();
  present();
}

std::optional<CaptureSourceOption> CaptureSourcePickerSheetModel::option(const QString& id) const {
  const std::string wanted = id.toStdString();
  const auto found = std::find_if(sources_.begin(), sources_.end(),
                                  [&](const CaptureSourceOption& source) { return source.id == wanted; });
  if (found == sources_.end()) return std::nullopt;
  return *found;
}

QVariantList CaptureSourcePickerSheetModel::sourceList() const {
  QVariantList list;
  list.reserve(static_cast<qsizetype>(sources_.size()));
  for (const CaptureSourceOption& source : sources_) {
    list.append(QVariantMap{{QStringLiteral("id"), qStringFromUtf8(source.id)},
                            {QStringLiteral("kind"), static_cast<int>(source.kind)},
                            {QStringLiteral("title"), qStringFromUtf8(source.title)},
                            {QStringLiteral("subtitle"), qStringFromUtf8(source.subtitle)}});
  }
  return list;
}

void CaptureSourcePickerSheetModel::setSourceList(const QVariantList& list) {
  std::vector<CaptureSourceOption> sources;
  sources.reserve(static_cast<std::size_t>(list.size()));
  for (const QVariant& entry : list) {
    const QVariantMap map = entry.toMap();
    CaptureSourceOption source;
    source.id = map.value(QStringLiteral("id")).toString().toStdString();
    source.kind = kindFrom(map.value(QStringLiteral("kind")));
    source.title = map.value(QStringLiteral("title")).toString().toStdString();
    source.subtitle = map.value(QStringLiteral("subtitle")).toString().toStdString();
    sources.push_back(std::move(source));
  }
  setSources(std::move(sources));
}

void CaptureSourcePickerSheetModel::setSelectedSourceID(const QString& id) {
  if (id == selectedSourceID_) return;
  selectedSourceID_ = id;
  emit selectedSourceIDChanged();
  present();
}

void CaptureSourcePickerSheetModel::setSearchText(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  emit searchTextChanged();
  present();
}

void CaptureSourcePickerSheetModel::present() {
  beginResetModel();
  presentation_ = CaptureSourcePickerBuilder::makePresentation(sources_, selectedSourceID_.toStdString(),
                                                               searchText_.toStdString());
  endResetModel();
  emit presentationChanged();
}

QString CaptureSourcePickerSheetModel::selectedSourceTitle() const {
  return presentation_.selectedSourceTitle ? qStringFromUtf8(*presentation_.selectedSourceTitle) : QString();
}

QString CaptureSourcePickerSheetModel::sourceCountSummary() const {
  return qStringFromUtf8(CaptureSourcePickerTexts::sourceCountSummary(presentation_));
}

QString CaptureSourcePickerSheetModel::heading() const {
  return qStringFromUtf8(CaptureSourcePickerTexts::listHeading(searchText_.toStdString()));
}

QString CaptureSourcePickerSheetModel::emptyTitle() const {
  return qStringFromUtf8(CaptureSourcePickerTexts::emptyState(searchText_.toStdString()).title);
}

QString CaptureSourcePickerSheetModel::emptyMessage() const {
  return qStringFromUtf8(CaptureSourcePickerTexts::emptyState(searchText_.toStdString()).message);
}

int CaptureSourcePickerSheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(presentation_.sections.size());
}

QVariant CaptureSourcePickerSheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const CaptureSourcePickerSection& section = presentation_.sections[static_cast<std::size_t>(index.row())];
  switch (role) {
    case SectionIdRole: return qStringFromUtf8(section.id);
    case TitleRole: return qStringFromUtf8(section.title);
    case UpperTitleRole: return qStringFromUtf8(section.title).toUpper();
    case SourcesRole: {
      // Built when a card is made: only the cards near the visible area ask.
      const std::string selected = selectedSourceID_.toStdString();
      QVariantList rows;
      rows.reserve(static_cast<qsizetype>(section.sources.size()));
      for (const CaptureSourceOption& source : section.sources) {
        rows.append(QVariant::fromValue(CaptureSourceRowValue(source, source.id == selected)));
      }
      return rows;
    }
    default: return {};
  }
}

QHash<int, QByteArray> CaptureSourcePickerSheetModel::roleNames() const {
  return {{SectionIdRole, "sectionId"}, {TitleRole, "title"}, {UpperTitleRole, "upperTitle"}, {SourcesRole, "sources"}};
}

}  // namespace zividadaz::app
