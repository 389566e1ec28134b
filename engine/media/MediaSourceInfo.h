#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

namespace zividadaz::media {

// The 2×2 part of a track's display matrix, in the movie header's layout: a stored point (x, y)
// is shown at (a·x + c·y, b·x + d·y). Identity for a track that carries none.
struct DisplayTransform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;

  // The clockwise quarter turns (0 to 3) that show the stored picture upright, the angle rounded
  // to the nearest quarter. Mirroring is not reproduced.
  int clockwiseQuarterTurns() const noexcept;

  friend bool operator==(const DisplayTransform&, const DisplayTransform&) = default;
};

// One video stream of a movie as stored.
struct VideoTrackInfo {
  int streamIndex = -1;
  int width = 0;  // stored picture, pixels
  int height = 0;
  AVRational sampleAspectRatio{1, 1};  // width of a stored pixel over its height; 1:1 when unknown
  DisplayTransform transform;
  AVRational timeBase{1, 1};
  std::int64_t originTicks = 0;  // the movie's time 0, in ticks of `timeBase`
  double nominalFrameRate = 0;   // the stream's average rate; 0 when the file does not tell
  // The rate whose frame every time stamp lies on, as the demuxer reads it (a recording that
  // missed frames keeps its capture rate here, below which its average falls); 0 when unknown.
  double baseFrameRate = 0;

  // The stored width scaled by the sample aspect ratio: the picture's width in square pixels.
  double squarePixelWidth() const noexcept;
  // Width and height as shown: stored width scaled by the sample aspect ratio, then turned by
  // the display matrix (absolute values, so a portrait track reports its sides swapped).
  double displayedWidth() const noexcept;
  double displayedHeight() const noexcept;
};

struct AudioTrackInfo {
  int streamIndex = -1;
  int sampleRate = 0;
  int channels = 0;
  AVRational timeBase{1, 1};
  std::int64_t originTicks = 0;  // the movie's time 0, in ticks of `timeBase`
};

// What a movie holds, read once; decoders and readers reopen `file` themselves.
struct MediaSourceInfo {
  std::filesystem::path file;
  double durationSeconds = 0;               // 0 when the file does not tell
  std::vector<VideoTrackInfo> videoTracks;  // in stream order; cover pictures are not tracks
  std::vector<AudioTrackInfo> audioTracks;
};

// Opens `file` and describes its tracks. Throws an `FfmpegError` when it cannot be read as a movie.
MediaSourceInfo probeMediaSource(const std::filesystem::path& file);

}  // namespace zividadaz::media
