#pragma once

#include <QObject>
#include <QtQmlIntegration>
#include <memory>

#include "app/shortcuts/ShortcutManager.h"

namespace zividadaz::app::gallery {

// A shortcut manager of its own for each gallery specimen, over an in-memory store, so the
// specimens show the shortcut views without touching the user's bindings. Main thread.
class GalleryShortcuts : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::ShortcutManager* manager READ manager CONSTANT)

 public:
  explicit GalleryShortcuts(QObject* parent = nullptr);
  ~GalleryShortcuts() override;

  ShortcutManager* manager() const { return manager_.get(); }

 private:
  std::unique_ptr<ShortcutManager> manager_;
};

}  // namespace zividadaz::app::gallery
