#pragma once

#include <filesystem>
#include <memory>

#include "engine/export/ExportPreset.h"

namespace zividadaz {

// Media objects the effect renderer builds for an export. The renderer defines them; the export
// pipeline only hands them on.
struct ExportSourceAsset;       // an opened source to read instead of `sourcePath`
struct ExportVideoComposition;  // the per-frame effect pipeline whose frames are written
struct ExportAudioMix;          // the sound: audio tracks laid out with their levels and fades

// One transcode job. Copying a request shares the renderer's objects; each is optional, and
// without a source asset the transcoder opens `sourcePath` itself.
struct ExportRequest {
  std::filesystem::path sourcePath;
  std::shared_ptr<const ExportSourceAsset> sourceAsset;
  std::filesystem::path destinationPath;
  ExportPreset preset;  // the resolved preset: size, frame rate, codec, bitrate and audio of the output
  std::shared_ptr<const ExportVideoComposition> videoComposition;
  std::shared_ptr<const ExportAudioMix> audioMix;
};

}  // namespace zividadaz
