#include "engine/capture/stream/XcbStreamConfiguration.h"

namespace zividadaz {

XcbStreamConfiguration streamConfiguration(const CaptureSelection& selection, const CaptureOptions& options) {
  XcbStreamConfiguration configuration;
  configuration.width = selection.width;
  configuration.height = selection.height;
  configuration.showsCursor = !options.excludeCursorFromSource;
  configuration.capturesAudio = options.audio.includeSystemAudio;
  if (configuration.capturesAudio) configuration.silencedApplications = options.applicationExclusionRule;
  configuration.scalesToFit = selection.isWindowCapture || selection.sourceRect.has_value();
  configuration.sourceRect = selection.sourceRect;
  return configuration;
}

}  // namespace zividadaz
