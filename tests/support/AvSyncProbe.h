#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Checks that sound and picture of a recording are on one clock: a player makes short tone
// bursts on a PulseAudio server while the caller changes the picture at the instant each burst
// is heard, and the onsets of both are found again in the recorded files.
namespace zividadaz::testing {

// Plays silence into the default sink of `server` (nullopt: the environment's) from a thread of
// its own, as the application `applicationName`, with a short buffer so the server's latency
// says when each written sample is heard. Tests and benchmarks only.
class BurstPlayer {
 public:
  explicit BurstPlayer(std::optional<std::string> server, std::string applicationName = "zividadaz-burst",
                       double hz = 1000.0);
  ~BurstPlayer();
  BurstPlayer(const BurstPlayer&) = delete;
  BurstPlayer& operator=(const BurstPlayer&) = delete;

  // Plays a 200 ms burst and calls `atOnset` on the caller's thread at the instant its first
  // sample is heard; returns when the burst is over. The first burst comes 1.5 s after the
  // player began at the earliest.
  void burst(const std::function<void()>& atOnset);
  // Plays the tone without pause until `stopTone` (silence again after it).
  void startTone();
  void stopTone();

 private:
  void run(std::stop_token stop, std::optional<std::string> server, std::string applicationName);

  const double hz_;
  std::mutex lock_;
  std::condition_variable_any wake_;
  int burstSamplesLeft_ = 0;
  bool toneOn_ = false;
  bool burstRequested_ = false;
  std::optional<std::chrono::steady_clock::time_point> onset_;
  std::string error_;
  std::jthread worker_;
};

// When the picture changed from dark to bright: after the last dark frame and by the first bright
// one, in seconds on the file's timeline, and the instant between them where the brightness,
// taken as changing evenly from one frame to the next, crossed half-way from dark to bright: the
// middle of the two for a change that happened between grabs, nearer the frame that caught it
// part-way. A grabbed picture cannot say more closely when the screen changed.
struct PictureOnset {
  double lastDark = 0;
  double firstBright = 0;
  double flash = 0;
};
// Each change of the picture from dark to bright, from the mean luma of every decoded frame.
std::vector<PictureOnset> pictureOnsets(const std::filesystem::path& movie);
// The first sound track of `file`, decoded to mono float samples at 48 kHz.
std::vector<float> decodedSound(const std::filesystem::path& file);
// Seconds of each start of a tone after at least 100 ms of quiet, in the first sound track.
std::vector<double> soundOnsets(const std::filesystem::path& file);
// For each picture onset, its flash minus the nearest sound onset in milliseconds (empty
// optional when no sound onset lies within half a second of the flash).
std::vector<std::optional<double>> onsetOffsetsMs(const std::vector<PictureOnset>& pictures,
                                                  const std::vector<double>& sounds);

// What one recording of bursts shows: the picture's onsets and, for each, picture minus sound
// of the movie's system sound and of the microphone file (see `onsetOffsetsMs`).
struct AvSyncRecording {
  std::vector<PictureOnset> pictures;
  std::vector<std::optional<double>> systemSoundMs;
  std::vector<std::optional<double>> microphoneMs;
};

// Records a 160 × 120 window at the top right of $DISPLAY through the X11 stream capture at 60
// frames per second, with the system sound and the microphone of `server` (whose default source
// must be the microphone, and nothing else play there), in `folder`. The window turns white for
// a moment at each burst, one `burstAfterSeconds` after the start (each at least 1.5 s after the
// one before, the first at least 1.5 s in); the recording stops half a second after the last.
// `topPx` places the window down from the display's top edge: recordings that run at the same
// time on one display each need a place of their own, or each films the other's flashes.
AvSyncRecording recordAvBursts(const std::string& server, const std::filesystem::path& folder,
                               const std::vector<double>& burstAfterSeconds, double topPx = 16);

}  // namespace zividadaz::testing
