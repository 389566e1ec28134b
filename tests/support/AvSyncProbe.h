#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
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

// When a burst was heard and when the caller's picture change for it was done, on the steady clock.
struct BurstTiming {
  std::chrono::steady_clock::time_point onset;
  // When `atOnset` returned: a change it made cannot have shown later, nor before `onset` unless
  // the caller was woken early (a loaded machine wakes it late instead).
  std::chrono::steady_clock::time_point atOnsetDone;
};

// Plays into the default sink of `server` (nullopt: the environment's) from a thread of its own,
// as the application `applicationName`. When a written sample is heard is taken from the server's
// own timing reports once the stream flows, so a late wake-up of this process on a busy machine
// moves nothing; its buffer is long enough that such a wake-up does not leave the sink without
// sound either. Tests and benchmarks only.
class BurstPlayer {
 public:
  enum class Start {
    // Silence from the start; the first burst comes 1.5 s after the player began at the earliest.
    playing,
    // Connected to the server but paused: nothing is heard until the first burst, which is the
    // stream's first sound (after a short lead of silence that gives the server time to say
    // when it is heard); silence between the bursts after it.
    corked,
  };

  // `buffered`: what the server keeps queued. A long queue outlasts a busy machine keeping this
  // process waiting; a short one is heard soon after a sound is asked for.
  explicit BurstPlayer(std::optional<std::string> server, std::string applicationName = "zividadaz-burst",
                       double hz = 1000.0, Start start = Start::playing,
                       std::chrono::milliseconds buffered = std::chrono::milliseconds(400));
  ~BurstPlayer();
  BurstPlayer(const BurstPlayer&) = delete;
  BurstPlayer& operator=(const BurstPlayer&) = delete;

  // Returns once the stream is connected (for a corked player: paused, ready to be heard at
  // once). Throws `std::runtime_error` when the server refused it.
  void waitUntilConnected();
  // Plays a 200 ms burst and calls `atOnset` on the caller's thread at the instant its first
  // sample is heard (or at once, late, when the server's word came after that); returns when the
  // burst is over. Throws `std::runtime_error` when the server failed the stream or the sink ran
  // dry around the burst (its onset is then not known).
  BurstTiming burst(const std::function<void()>& atOnset);
  // Plays the tone without pause until `stopTone` (silence again after it); returns when its first
  // sample is heard (once the server says, which may be after that).
  std::chrono::steady_clock::time_point startTone();
  void stopTone();

 private:
  struct Stream;
  void run(std::stop_token stop, const std::optional<std::string>& server, const std::string& applicationName);
  void fill(Stream& stream, std::size_t bytes);
  void readTiming(Stream& stream);
  void fail(std::string error);
  // With the lock held: the server is to say when stream sample `sample` is heard.
  void askWhenHeard(std::int64_t sample);
  std::chrono::steady_clock::time_point awaitHeard();

  const double hz_;
  const Start start_;
  const std::chrono::milliseconds buffered_;
  std::mutex lock_;
  std::condition_variable_any wake_;
  // In samples of the stream, which count from its first written sample.
  std::int64_t written_ = 0;
  std::optional<std::int64_t> burstStart_;
  std::optional<std::int64_t> timedSample_;
  std::int64_t tonePhase_ = 0;
  bool toneOn_ = false;
  bool connected_ = false;
  bool uncorked_ = false;
  bool timingWanted_ = false;
  int underflows_ = 0;
  std::optional<std::chrono::steady_clock::time_point> onset_;
  std::string error_;
  void* loop_ = nullptr;  // the worker's pa_mainloop, to wake it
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
  // For each burst: when it was heard, in seconds after the capture's start was asked for, and
  // how long after that the window's change was done (the most the picture can trail the sound
  // through this process being woken late).
  std::vector<double> burstStartSeconds;
  std::vector<double> flashDoneAfterMs;
};

// Records a 160 × 120 window at the top right of $DISPLAY (where a window manager put it, when
// one runs and places it elsewhere) through the X11 stream capture at 60
// frames per second, with the system sound and the microphone of `server` (whose default source
// must be the microphone, and nothing else play there), in `folder`. The window turns white for
// a moment at each burst, one `burstAfterSeconds` after the start (each at least 0.5 s after the
// one before); the recording stops half a second after the last. The sink is idle until the
// player begins: a `playing` player connects after the capture started and plays silence (its
// first burst no sooner than 1.5 s after it began); a `corked` one connects before it, paused,
// and its first burst, the first sound the capture gets, is let go when asked for.
// `topPx` places the window down from the display's top edge: recordings that run at the same
// time on one display each need a place of their own, or each films the other's flashes.
AvSyncRecording recordAvBursts(const std::string& server, const std::filesystem::path& folder,
                               const std::vector<double>& burstAfterSeconds, double topPx = 16,
                               BurstPlayer::Start playerStart = BurstPlayer::Start::playing);

}  // namespace zividadaz::testing
