#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>
#include <optional>
#include <vector>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/shell/presenters/CaptureSourcePickerPresentation.h"

namespace zividadaz::app {

// One source as a row of the picker sheet.
class CaptureSourceRowValue {
  Q_GADGET
  QML_VALUE_TYPE(captureSourceRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString kindLabel MEMBER kindLabel)
  Q_PROPERTY(QString symbol MEMBER symbol)
  Q_PROPERTY(bool isSelected MEMBER isSelected)

 public:
  CaptureSourceRowValue() = default;
  CaptureSourceRowValue(const CaptureSourceOption& source, bool selected);

  QString id;
  int kind = 0;  // a CaptureSourceKind number
  QString title;
  QString subtitle;
  QString kindLabel;
  QString symbol;  // the tile's symbol
  bool isSelected = false;

  friend bool operator==(const CaptureSourceRowValue&, const CaptureSourceRowValue&) = default;
};

// What the source picker sheet shows: the sources the host hands in, filtered and grouped for the
// sheet's search text; one row of this model per section, its sources as rows. Everything is
// derived again when the sources, the selected id or the search text change. Lives on the Qt main
// thread.
class CaptureSourcePickerSheetModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

  // The sources as a list of objects {id, kind, title, subtitle}; kind is a CaptureSourceKind
  // number or "display", "window", "area". Hosts in C++ call `setSources`.
  Q_PROPERTY(QVariantList sourceList READ sourceList WRITE setSourceList NOTIFY sourcesChanged)
  Q_PROPERTY(QString selectedSourceID READ selectedSourceID WRITE setSelectedSourceID NOTIFY selectedSourceIDChanged)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
  Q_PROPERTY(int matchingSourceCount READ matchingSourceCount NOTIFY presentationChanged)
  Q_PROPERTY(int displayCount READ displayCount NOTIFY presentationChanged)
  Q_PROPERTY(int windowCount READ windowCount NOTIFY presentationChanged)
  Q_PROPERTY(bool hasSections READ hasSections NOTIFY presentationChanged)
  Q_PROPERTY(QString selectedSourceTitle READ selectedSourceTitle NOTIFY presentationChanged)
  Q_PROPERTY(QString sourceCountSummary READ sourceCountSummary NOTIFY presentationChanged)
  Q_PROPERTY(QString heading READ heading NOTIFY searchTextChanged)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY searchTextChanged)
  Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY searchTextChanged)

 public:
  enum Role { SectionIdRole = Qt::UserRole + 1, TitleRole, UpperTitleRole, SourcesRole };

  explicit CaptureSourcePickerSheetModel(QObject* parent = nullptr);

  void setSources(std::vector<CaptureSourceOption> sources);
  const std::vector<CaptureSourceOption>& sources() const { return sources_; }
  // The source with this id among those handed in.
  std::optional<CaptureSourceOption> option(const QString& id) const;
  const CaptureSourcePickerPresentation& presentation() const { return presentation_; }

  QVariantList sourceList() const;
  void setSourceList(const QVariantList& sources);
  QString selectedSourceID() const { return selectedSourceID_; }
  void setSelectedSourceID(const QString& id);
  QString searchText() const { return searchText_; }
  void setSearchText(const QString& text);

  int matchingSourceCount() const { return static_cast<int>(presentation_.matchingSourceCount); }
  int displayCount() const { return static_cast<int>(presentation_.displayCount); }
  int windowCount() const { return static_cast<int>(presentation_.windowCount); }
  bool hasSections() const { return !presentation_.sections.empty(); }
  QString selectedSourceTitle() const;
  QString sourceCountSummary() const;
  QString heading() const;
  QString emptyTitle() const;
  QString emptyMessage() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void sourcesChanged();
  void selectedSourceIDChanged();
  void searchTextChanged();
  void presentationChanged();

 private:
  void present();

  std::vector<CaptureSourceOption> sources_;
  QString selectedSourceID_;
  QString searchText_;
  CaptureSourcePickerPresentation presentation_;
};

}  // namespace zividadaz::app
