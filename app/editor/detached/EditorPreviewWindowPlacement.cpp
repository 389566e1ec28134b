#include "app/editor/detached/EditorPreviewWindowPlacement.h"

namespace zividadaz::app {

QRect preferredInitialFrame(std::optional<QRect> mainWindowScreenArea, std::optional<QRect> primaryArea) {
  if (mainWindowScreenArea) return *mainWindowScreenArea;
  if (!primaryArea) return {0, 0, kPreviewWindowWidth, kPreviewWindowHeight};
  // Centred by the exact middle of the area, so odd sizes keep the window where the area's centre is.
  const QPointF centre = QRectF(*primaryArea).center();
  return {static_cast<int>(centre.x() - kPreviewWindowWidth / 2.0),
          static_cast<int>(centre.y() - kPreviewWindowHeight / 2.0), kPreviewWindowWidth, kPreviewWindowHeight};
}

QRect contentGeometryInFrame(QRect frame, QMargins decorations) { return frame.marginsRemoved(decorations); }

}  // namespace zividadaz::app
