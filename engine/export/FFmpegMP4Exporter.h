#pragma once

#include "engine/export/MP4Exporting.h"
#include "engine/media/MediaEncoder.h"

namespace zividadaz {

// The production transcoder: H.264 (libx264) or HEVC (libx265, tagged 'hvc1') with AAC, in an
// MP4 file (a QuickTime movie for the `mov` container), at the settings of
// `videoOutputSettings` and `audioOutputSettings`.
//
// Pictures come from the request's video composition when it has one, pulled in order and
// encoded as they come. Without one the source (`sourceAsset`'s composition, else the file at
// `sourcePath`) is read on the output's frame grid: centre-cropped and scaled when its displayed
// size is not the preset's (`requiresVideoComposition`), else taken as it stands. Sound is the
// request's audio mix, or without one every audio track of the source at unit level; a source
// without sound gives a movie without an audio stream. An audio thread encodes it while the
// calling thread encodes the pictures, and the two are interleaved by decoding time through a
// bounded queue.
//
// Progress: 0.02 before the source is read, then twice per picture, when it goes to the encoder
// and when its packet is written, (sent time + written time) / (2 × duration) (at most 0.99;
// none when the duration is 0), then 1.0 before the written file's duration is checked. A failed or cancelled transcode removes the file it wrote. Every thread
// it starts is joined before the call returns.
//
// Keeps no state between calls: any number of calls may run at once on different threads.
class FFmpegMP4Exporter final : public MP4Exporting {
 public:
  using MP4Exporting::export_;

  // Throws `ExportError`: exportFailed when the source has no video track or the written file is
  // missing, corruptedDuration when its duration is not a finite number at least 0, cancelled on
  // cancel, unableToCreateSession for settings no encoder takes; an `FfmpegError` when the source
  // cannot be read or a step of encoding or writing fails; the file system's error when an
  // existing destination cannot be removed (before any progress is reported).
  ExportResult export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                       std::stop_token cancel) override;
};

// The video encoder's settings for `preset` at an encoded size (even sides) and rate: what every
// transcode opens its encoder with.
media::BitRateVideoEncoderSettings videoEncoderSettings(const ExportPreset& preset, int width, int height,
                                                       int framesPerSecond);

}  // namespace zividadaz
