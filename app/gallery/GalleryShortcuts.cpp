#include "app/gallery/GalleryShortcuts.h"

#include "app/shortcuts/MemoryShortcutConfigurationStore.h"

namespace zividadaz::app::gallery {

GalleryShortcuts::GalleryShortcuts(QObject* parent)
    : QObject(parent), manager_(std::make_unique<ShortcutManager>(std::make_unique<MemoryShortcutConfigurationStore>())) {}

GalleryShortcuts::~GalleryShortcuts() = default;

}  // namespace zividadaz::app::gallery
