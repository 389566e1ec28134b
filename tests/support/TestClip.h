#pragma once

#include <filesystem>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/rational.h>
}

namespace zividadaz::testing {

// A small movie for tests, written with the FFmpeg API: H.264 video whose frame n shows n as
// 16 bits in 8×8 blocks along its top edge (bit 0 leftmost; white = 1, black = 0), and an AAC
// sine tone of amplitude 0.4 (which may change its pitch once, so tests can tell where sound
// was taken from). The container follows the file's extension (".mp4", ".mov", ".m4a" for audio only).
// A white square drawn on every picture of a clip (none while `side` is 0), centred at fractions
// of the picture (y down).
struct TestClipMark {
  int side = 0;
  double x = 0.5;
  double y = 0.5;
};

struct TestClipOptions {
  int width = 320;  // at least 128, so the index blocks fit
  int height = 180;
  int framesPerSecond = 30;
  double durationSeconds = 1.0;
  bool withVideo = true;
  bool withAudio = true;
  int sampleRate = 48000;
  int channels = 2;
  double toneHz = 440.0;
  // The sound starts this long after the movie does (its first sample is stamped so); the tone's
  // phase counts from the sound's own start.
  double audioDelaySeconds = 0;
  // From this time on (when at least 0) the tone continues at `toneHzAfterChange`, in phase.
  double toneChangeSeconds = -1;
  double toneHzAfterChange = 880.0;
  // Reordered frames: up to this many B-frames in a row (0: none).
  int maxBFrames = 0;
  // A display matrix that turns the picture this many degrees clockwise (0: none).
  int clockwiseRotationDegrees = 0;
  // Width over height of a stored pixel.
  AVRational sampleAspectRatio{1, 1};
  // Frames left out: the frames around them keep their times and indices, so the gap shows.
  std::vector<int> droppedFrames = {};
  // Frame n is stamped this much off n / framesPerSecond (seconds, the list taken in turn), as a
  // capture stamps its grabs when they happen; empty: every frame on its time.
  std::vector<double> frameTimeOffsetsSeconds = {};
  // Pictures of frames from this index on are replaced by damaged data (left intact: -1); the
  // container still lists them.
  int damagedFromFrame = -1;
  // The index ahead of the data (as a file made for streaming has it), so a copy cut short still
  // opens and lists every frame.
  bool indexFirst = false;
  // Written in fragments of about a second behind an empty header, as the recorder writes its
  // sound files, so each fragment's table comes just before its data.
  bool fragmented = false;
  TestClipMark mark = {};
};

// Writes the clip; fails the calling test on any FFmpeg error.
void writeTestClip(const std::filesystem::path& file, const TestClipOptions& options = {});

// Decodes every video frame of `file` and reads its index pattern back, in presentation order.
std::vector<int> readFrameIndices(const std::filesystem::path& file);

// Draws `index` as the clip's pattern of blocks along the top of a YUV 4:2:0 picture (as many
// blocks as its width holds).
void drawFrameIndex(AVFrame& yuv420, int index);

// The index drawn into one luma plane, read from the centres of the blocks.
int readFrameIndex(const unsigned char* luma, int lineSize, int width);
// The index drawn into a BGRA picture of the clip (grey, so green stands for luma).
int readBgraFrameIndex(const unsigned char* bgra, int lineSize, int width);

}  // namespace zividadaz::testing
