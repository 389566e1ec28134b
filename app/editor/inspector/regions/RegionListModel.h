#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include "app/editor/inspector/regions/RegionEdits.h"
#include "app/editor/session/EditorSessionModel.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz::app {

// The rows of one region list of the inspector (zoom segments, speed regions, annotations, extra
// audio), mirrored from the workspace's published list and keyed by region id. A refresh brings
// the rows to the new list by removing, moving, inserting and changing rows, never by a reset, so
// a card keeps its delegate (and a field its focus) while its region exists. A row whose value
// or position changed reports every role changed; the others report nothing.
//
// The subclasses add the rows' roles and one write per control: it finds the row's region by id,
// changes one field and calls the one workspace operation. A write for an id no row has (or text
// that is no id) does nothing. Main thread only.
class RegionListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(int count READ count NOTIFY summaryChanged)
  Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY summaryChanged)
  // The value badge beside the module's add button ("2 zooms", "12.50s out" ...).
  Q_PROPERTY(QString badgeText READ badgeText NOTIFY summaryChanged)
  // The row shown instead of the list while it is empty.
  Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
  Q_PROPERTY(QString emptySubtitle READ emptySubtitle CONSTANT)
  // How many of the list's rows, from the first, the model offers; negative (the default): all.
  // `count`, `isEmpty` and the badge always tell the whole list. A module offers the rows that may
  // lie in the window while it is made and lifts the limit after its first frame: the others
  // then come in as insertions, so their delegates are not made before that frame.
  Q_PROPERTY(int rowLimit READ rowLimit WRITE setRowLimit NOTIFY rowLimitChanged)

 public:
  explicit RegionListModel(QObject* parent = nullptr);
  ~RegionListModel() override;

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);
  // The whole list's size, whatever the row limit.
  int count() const { return listSize_; }
  bool isEmpty() const { return listSize_ == 0; }
  int rowLimit() const { return rowLimit_; }
  void setRowLimit(int limit);
  virtual QString badgeText() const = 0;
  virtual QString emptyTitle() const = 0;
  virtual QString emptySubtitle() const = 0;

  // The stepper texts of the cards: "%.2fs", "%.0f%%" of a fraction and "%.2fx".
  Q_INVOKABLE static QString secondsText(double seconds);
  Q_INVOKABLE static QString percentText(double fraction);
  Q_INVOKABLE static QString gainText(double gain);

  static QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  // Chips of a choice row: `[{ key, label }]` for each value in order.
  template <class Values, class Key, class Label>
  static QVariantList chipOptions(const Values& values, Key key, Label label) {
    QVariantList options;
    for (const auto value : values) {
      options.push_back(QVariantMap{{QStringLiteral("key"), qtText(key(value))}, {QStringLiteral("label"), qtText(label(value))}});
    }
    return options;
  }

  // Upper-case id text, the rows' `id` role.
  static QString idText(const Uuid& id) { return QString::fromStdString(id.toString()); }
  static std::optional<Uuid> parseID(const QString& text) { return Uuid::parse(text.toStdString()); }

 signals:
  void workspaceChanged();
  void rowLimitChanged();
  // After every refresh: the count, the badge or the emptiness may have changed.
  void summaryChanged();

 protected:
  // Reads the workspace's list (empty without a workspace) and syncs the rows to it.
  virtual void refresh() = 0;
  // The workspace signals after which `refresh` runs.
  virtual std::vector<void (EditorSessionModel::*)()> refreshSignals() const = 0;

  // Brings `rows` to `next` (its first `rowLimit` rows when limited) by diff; the rows' type has
  // an `id` and `==`. Ids repeated in a list are told apart by their occurrence.
  template <class Row>
  void syncRows(std::vector<Row>& rows, const std::vector<Row>& next);

  // The workspace's list (empty without a workspace).
  template <class Row>
  const std::vector<Row>& published(const std::vector<Row>& (EditorSessionModel::*list)() const) const {
    static const std::vector<Row> kNone;
    return workspace_ != nullptr ? (workspace_.data()->*list)() : kNone;
  }
  // The take's length as last read, the upper limit of the rows' End ranges.
  double duration() const { return duration_; }
  // Reads the take's length; when it changed, every row's `endRoles` changed.
  void refreshDuration(const QList<int>& endRoles);
  // Copies the row `id` names, lets `change` edit the copy and hands it to `write` (one region
  // edit).
  template <class Row>
  void writeChangedCopy(const std::vector<Row>& rows, const QString& id, const std::function<void(Row&)>& change,
                        void (RegionEdits::*write)(const Row&)) {
    auto row = rowWithID(rows, id);
    if (!row) return;
    change(*row);
    (edits().*write)(*row);
  }
  // The region edits over the current workspace; only with a workspace.
  RegionEdits edits() const { return RegionEdits(*workspace_); }

  // A copy of the row whose id `id` names, when there is one and a workspace to write to.
  template <class Row>
  std::optional<Row> rowWithID(const std::vector<Row>& rows, const QString& id) const {
    const auto parsed = parseID(id);
    if (!parsed || workspace_ == nullptr) return std::nullopt;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == *parsed; });
    return found != rows.end() ? std::optional<Row>(*found) : std::nullopt;
  }

 private:
  using Key = std::pair<Uuid, int>;
  template <class Row>
  static std::vector<Key> keysOf(const std::vector<Row>& rows);
  static bool contains(const std::vector<Key>& sortedKeys, const Key& key) {
    return std::binary_search(sortedKeys.begin(), sortedKeys.end(), key);
  }
  void emitRowsChanged(const std::vector<int>& rows);
  template <class Row>
  void syncAllRows(std::vector<Row>& rows, const std::vector<Row>& next);

  QPointer<EditorSessionModel> workspace_;
  std::vector<QMetaObject::Connection> connections_;
  double duration_ = 0;
  int rowLimit_ = -1;
  int listSize_ = 0;
};

template <class Row>
std::vector<RegionListModel::Key> RegionListModel::keysOf(const std::vector<Row>& rows) {
  std::vector<Key> keys;
  keys.reserve(rows.size());
  std::unordered_map<Uuid, int> seen;
  for (const Row& row : rows) keys.emplace_back(row.id, seen[row.id]++);
  return keys;
}

template <class Row>
void RegionListModel::syncRows(std::vector<Row>& rows, const std::vector<Row>& next) {
  listSize_ = static_cast<int>(next.size());
  if (rowLimit_ < 0 || listSize_ <= rowLimit_) {
    syncAllRows(rows, next);
    return;
  }
  syncAllRows(rows, std::vector<Row>(next.begin(), next.begin() + rowLimit_));
}

template <class Row>
void RegionListModel::syncAllRows(std::vector<Row>& rows, const std::vector<Row>& next) {
  std::vector<Key> keys = keysOf(rows);
  const std::vector<Key> nextKeys = keysOf(next);
  std::vector<Key> sortedNext = nextKeys;
  std::sort(sortedNext.begin(), sortedNext.end());

  // Where each row stood before the refresh, to tell which kept rows changed place (and so their
  // number): sorted keys with their positions.
  std::vector<std::pair<Key, int>> positionBefore;
  positionBefore.reserve(keys.size());
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) positionBefore.emplace_back(keys[i], i);
  std::sort(positionBefore.begin(), positionBefore.end());
  const auto wasAt = [&](const Key& key) {
    return std::lower_bound(positionBefore.begin(), positionBefore.end(), std::pair(key, -1))->second;
  };

  // The rows leave from the back, a run of neighbours at a time.
  for (int last = static_cast<int>(rows.size()) - 1; last >= 0;) {
    if (contains(sortedNext, keys[last])) {
      --last;
      continue;
    }
    int first = last;
    while (first > 0 && !contains(sortedNext, keys[first - 1])) --first;
    beginRemoveRows({}, first, last);
    rows.erase(rows.begin() + first, rows.begin() + last + 1);
    keys.erase(keys.begin() + first, keys.begin() + last + 1);
    endRemoveRows();
    last = first - 1;
  }

  // Then, front to back, each place gets its row: kept in place, moved up from further down, or
  // inserted.
  std::vector<int> changed;
  for (int i = 0; i < static_cast<int>(next.size()); ++i) {
    const bool inPlace = i < static_cast<int>(rows.size()) && keys[i] == nextKeys[i];
    if (!inPlace) {
      const auto found = std::find(keys.begin() + i, keys.end(), nextKeys[i]);
      if (found == keys.end()) {
        beginInsertRows({}, i, i);
        rows.insert(rows.begin() + i, next[i]);
        keys.insert(keys.begin() + i, nextKeys[i]);
        endInsertRows();
        continue;
      }
      const int from = static_cast<int>(found - keys.begin());
      beginMoveRows({}, from, from, {}, i);
      std::rotate(rows.begin() + i, rows.begin() + from, rows.begin() + from + 1);
      std::rotate(keys.begin() + i, keys.begin() + from, keys.begin() + from + 1);
      endMoveRows();
    }
    const bool sameValue = rows[i] == next[i];
    if (!sameValue) rows[i] = next[i];
    if (!sameValue || wasAt(keys[i]) != i) changed.push_back(i);
  }
  emitRowsChanged(changed);
}

}  // namespace zividadaz::app
