// zividadaz-capture-bench [--seconds N]: records the main display of $DISPLAY for N seconds (60 by
// default) at 60 and at 30 frames per second through the X11 screen stream and the screen movie
// writer, then the same with `ffmpeg -f x11grab` and libx264 at the writer's settings, and prints
// the delivered rates, the drops and the CPU seconds of each (the X server's included, since a
// grab costs it as much as the grabber), and how far our movie's whole fragments on disk trail the
// clock just before the stop ("disk_lag_60_s": what a crash then would lose; a busy machine's
// encoder falls behind). The last line is one JSON object.
//
// For a figure on fewer cores, pin the whole desktop so that the X server, this program and
// ffmpeg share the same cores: `taskset -c 0,1 scripts/with-test-desktop.sh zividadaz-capture-bench`.
// The cores this program and the X server may use are printed first; "cores" in the JSON line is
// this program's count.
//
// Then the A/V check of the tests (tests/support/AvSyncProbe.h): bursts into the default sink at the
// instant a window flashes, recorded with the system sound and a microphone (a source remapped
// from the sink's monitor, set as the default source for the run), 2 s and 8 s in. The JSON line's
// "av_offset_ms" and "mic_offset_ms" are picture minus sound of the two, the burst farther off.
// Then takes whose player is heard only after the capture started, the sink idle until then: the
// player connects before the capture, paused, and plays its one burst when it is let go 1.6 s in
// (its first sample is heard a little later; each burst's real start is printed). A monitor that
// has just woken up is where the sound's first stamps go wrong. "first_av_offset_ms" and
// "first_mic_offset_ms" are the worst of these takes. Offsets are to the millisecond: the flash is
// placed between the last dark and the first bright frame (see `PictureOnset`).
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/ProcessUsage.h"
#include "engine/capture/model/CaptureSelection.h"
#include "engine/capture/writer/StreamAssetWriterSink.h"
#include "engine/capture/writer/StreamOutputBridge.h"
#include "engine/capture/stream/XcbScreenStream.h"
#include "engine/capture/stream/XcbStreamConfiguration.h"
#include "engine/desktop/XcbHandles.h"
#include "engine/desktop/XcbShareableContent.h"
#include "engine/media/MovieFragments.h"
#include "engine/support/threads/UsableProcessors.h"
#include "tests/support/AvSyncProbe.h"
#include "tests/support/ProcessRunner.h"

namespace {

using namespace zividadaz;

struct RunFigures {
  double framesPerSecond = 0;
  long drops = 0;
  double cpuSeconds = 0;
  double serverCpuSeconds = 0;
  // How far the movie's whole fragments on disk trail the clock just before the stop: what a
  // crash at that instant would lose.
  double diskLagSeconds = 0;
};

using bench::ownCpuSeconds;
using bench::seconds;
using bench::ChildRun;
using bench::runChild;

// The X server's process, from the peer of our connection's socket.
pid_t xServerPid() {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (getsockopt(xcb_get_file_descriptor(display.connection.get()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
    return -1;
  }
  return peer.pid;
}

// The CPUs `pid` (0: this process) may run on, as the kernel lists them ("0-1").
std::string allowedCpus(pid_t pid) {
  std::ifstream status(pid == 0 ? std::string("/proc/self/status") : "/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Cpus_allowed_list:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 18));
  }
  return "?";
}

double processCpuSeconds(pid_t pid) {
  if (pid <= 0) return 0;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) ticks += std::stod(field);
    if (index == 15) break;
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int countFrames(const std::filesystem::path& file) {
  const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                              "stream=nb_read_frames -of csv=p=0 '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  char line[64] = {};
  const bool read = std::fgets(line, sizeof(line), pipe) != nullptr;
  pclose(pipe);
  return read ? std::atoi(line) : 0;
}

// The length of the pictures in `movie`'s whole fragments now, as a crash now would leave them.
double wholeFragmentSeconds(const std::filesystem::path& movie) {
  const std::filesystem::path copy = movie.string() + ".at-crash";
  std::filesystem::copy_file(movie, copy, std::filesystem::copy_options::overwrite_existing);
  media::keepWholeFragments(copy);
  const std::string command = "ffprobe -v error -select_streams v:0 -show_entries packet=pts_time,duration_time "
                              "-of csv=p=0 '" + copy.string() + "' | sort -n | tail -n 1";
  FILE* pipe = popen(command.c_str(), "r");
  char line[128] = {};
  const bool read = pipe != nullptr && std::fgets(line, sizeof(line), pipe) != nullptr;
  if (pipe != nullptr) pclose(pipe);
  std::filesystem::remove(copy);
  double pts = 0;
  double duration = 0;
  return read && std::sscanf(line, "%lf,%lf", &pts, &duration) >= 1 ? pts + duration : 0;
}

RunFigures runOurs(int framesPerSecond, int length, const std::filesystem::path& file, pid_t server) {
  CaptureOptions options;
  options.target = RecordingTarget::display("main");
  const CaptureSelection selection = selectCaptureTarget(options, desktop::queryShareableContent(std::nullopt));
  XcbStreamConfiguration configuration = streamConfiguration(selection, options);
  configuration.minimumFrameInterval = AVRational{1, framesPerSecond};
  auto writer = std::make_shared<StreamAssetWriterSink>(file, selection.width, selection.height, false);
  auto bridge = std::make_shared<StreamOutputBridge>(writer, nullptr);
  XcbScreenStream stream(std::nullopt, std::nullopt, selection, configuration, bridge, [](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::cerr << "stream failed: " << e.what() << "\n";
    }
  });
  const double cpuBefore = ownCpuSeconds();
  const double serverBefore = processCpuSeconds(server);
  const auto began = std::chrono::steady_clock::now();
  stream.startCapture({});
  std::this_thread::sleep_for(std::chrono::seconds(length));
  const double onDisk = wholeFragmentSeconds(file);
  // The take runs from its start to its stop, a little longer than the nominal length: the rate is
  // the frames over that span, or a full-rate take would read above its rate.
  const double spanSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  stream.stopCapture();
  writer->finish();
  RunFigures figures;
  figures.diskLagSeconds = length - onDisk;
  figures.cpuSeconds = ownCpuSeconds() - cpuBefore;
  figures.serverCpuSeconds = processCpuSeconds(server) - serverBefore;
  figures.drops =
      static_cast<long>(writer->droppedVideoFrames() + stream.droppedFrames() + stream.missedDeadlines());
  figures.framesPerSecond = countFrames(file) / spanSeconds;
  std::printf("ours    %2d fps: grabbed %llu, missed deadlines %llu, sample queue drops %llu, encoder drops %llu\n",
              framesPerSecond, static_cast<unsigned long long>(stream.grabbedFrames()),
              static_cast<unsigned long long>(stream.missedDeadlines()),
              static_cast<unsigned long long>(stream.droppedFrames()),
              static_cast<unsigned long long>(writer->droppedVideoFrames()));
  return figures;
}

RunFigures runFfmpeg(int framesPerSecond, int length, const std::filesystem::path& file, pid_t server) {
  const char* display = std::getenv("DISPLAY");
  const std::string rate = std::to_string(framesPerSecond);
  std::vector<std::string> arguments = {
      "ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "x11grab", "-framerate", rate, "-video_size",
      "1920x1080", "-draw_mouse", "1", "-i", display != nullptr ? display : ":0", "-t", std::to_string(length),
      // Every grabbed picture once: no duplicates to fill a late grab, so the count shows the drops.
      "-fps_mode", "passthrough", "-c:v", "libx264", "-preset", "veryfast", "-tune", "zerolatency", "-crf", "21", "-bf", "0", "-g", rate,
      "-pix_fmt", "yuv420p", "-colorspace", "bt709", "-movflags", "frag_keyframe+empty_moov+default_base_moof",
      "-f", "mov", file.string()};
  const double serverBefore = processCpuSeconds(server);
  const ChildRun run = runChild(arguments, false);
  const rusage& usage = run.usage;
  RunFigures figures;
  figures.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  figures.serverCpuSeconds = processCpuSeconds(server) - serverBefore;
  const int frames = countFrames(file);
  figures.framesPerSecond = frames / static_cast<double>(length);
  figures.drops = std::max(0L, static_cast<long>(framesPerSecond) * length - frames);
  return figures;
}

// The offset of the burst farther from the picture; NaN when a burst was not found.
double worstOffset(const std::vector<std::optional<double>>& offsets) {
  double worst = 0;
  for (const std::optional<double>& offset : offsets) {
    if (!offset) return std::nan("");
    if (std::fabs(*offset) > std::fabs(worst)) worst = *offset;
  }
  return offsets.empty() ? std::nan("") : worst;
}

struct AvFigures {
  double systemMs = std::nan("");
  double microphoneMs = std::nan("");
  double firstSystemMs = std::nan("");
  double firstMicrophoneMs = std::nan("");
};

constexpr int kLatePlayerTakes = 5;
// The paused player is let go this long after the capture began.
constexpr double kLatePlayerBurstSeconds = 1.6;

void printBursts(const char* round, const testing::AvSyncRecording& recording) {
  for (std::size_t i = 0; i < recording.burstStartSeconds.size(); ++i) {
    std::printf("%s burst heard %.3f s after the start, window changed %.1f ms after that\n", round,
                recording.burstStartSeconds[i], recording.flashDoneAfterMs.at(i));
  }
  for (std::size_t i = 0; i < recording.pictures.size(); ++i) {
    std::printf("%s flash at %.3f s (frames at %.3f and %.3f s): system sound %.1f ms, microphone %.1f ms "
                "(picture minus sound)\n",
                round, recording.pictures[i].flash, recording.pictures[i].lastDark, recording.pictures[i].firstBright,
                recording.systemSoundMs.at(i).value_or(std::nan("")),
                i < recording.microphoneMs.size() ? recording.microphoneMs[i].value_or(std::nan("")) : std::nan(""));
  }
}

// The worst first-burst offsets of takes whose player starts after the capture.
void runLatePlayerTakes(const std::string& server, const std::filesystem::path& folder, AvFigures& figures) {
  std::vector<std::optional<double>> system;
  std::vector<std::optional<double>> microphone;
  for (int take = 0; take < kLatePlayerTakes; ++take) {
    const std::filesystem::path takeFolder = folder / ("late-player-" + std::to_string(take));
    std::filesystem::create_directories(takeFolder);
    const testing::AvSyncRecording recording =
        testing::recordAvBursts(server, takeFolder, {kLatePlayerBurstSeconds}, 16, testing::BurstPlayer::Start::corked);
    const std::string round = "late player take " + std::to_string(take + 1) + ":";
    printBursts(round.c_str(), recording);
    const auto first = [](const std::vector<std::optional<double>>& offsets) {
      return offsets.empty() ? std::nullopt : offsets.front();
    };
    system.push_back(recording.pictures.empty() ? std::nullopt : first(recording.systemSoundMs));
    microphone.push_back(recording.pictures.empty() ? std::nullopt : first(recording.microphoneMs));
    std::filesystem::remove_all(takeFolder);
  }
  figures.firstSystemMs = worstOffset(system);
  figures.firstMicrophoneMs = worstOffset(microphone);
}

AvFigures runAvCheck(const std::filesystem::path& folder) {
  using testing::runProcess;
  std::string sink = runProcess({"pactl", "get-default-sink"}).standardOutput;
  while (!sink.empty() && (sink.back() == '\n' || sink.back() == ' ')) sink.pop_back();
  std::string previousSource = runProcess({"pactl", "get-default-source"}).standardOutput;
  while (!previousSource.empty() && previousSource.back() == '\n') previousSource.pop_back();
  std::string module = runProcess({"pactl", "load-module", "module-remap-source", "master=" + sink + ".monitor",
                                   "source_name=zividadaz_bench_microphone"})
                           .standardOutput;
  while (!module.empty() && module.back() == '\n') module.pop_back();
  runProcess({"pactl", "set-default-source", "zividadaz_bench_microphone"});
  const char* server = std::getenv("PULSE_SERVER");
  AvFigures figures;
  try {
    const testing::AvSyncRecording recording =
        testing::recordAvBursts(server != nullptr ? server : "", folder, {2.0, 8.0});
    figures.systemMs = worstOffset(recording.systemSoundMs);
    figures.microphoneMs = worstOffset(recording.microphoneMs);
    printBursts("A/V", recording);
    runLatePlayerTakes(server != nullptr ? server : "", folder, figures);
  } catch (const std::exception& error) {
    std::cerr << "A/V check failed: " << error.what() << "\n";
  }
  if (!previousSource.empty()) runProcess({"pactl", "set-default-source", previousSource});
  if (!module.empty()) runProcess({"pactl", "unload-module", module});
  return figures;
}

void printRun(const char* who, int framesPerSecond, const RunFigures& figures) {
  std::printf("%-7s %2d fps: delivered %.2f fps, drops %ld, CPU %.2f s (+ X server %.2f s)\n", who, framesPerSecond,
              figures.framesPerSecond, figures.drops, figures.cpuSeconds, figures.serverCpuSeconds);
  if (figures.diskLagSeconds > 0) std::printf("%-7s %2d fps: on disk %.2f s behind\n", who, framesPerSecond, figures.diskLagSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  zividadaz::bench::BenchArguments arguments("zividadaz-capture-bench",
                                  "Records $DISPLAY at 60 and 30 frames a second, ours against ffmpeg's x11grab, "
                                  "then checks A/V sync.",
                                  {{"--seconds", "N", "length of each recording (60)"}});
  arguments.parse(argc, argv);
  const int length = std::max(1, static_cast<int>(arguments.number("--seconds", 60)));
  try {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zividadaz-capture-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const pid_t server = xServerPid();
    std::printf("cores: this program %s, X server %s\n", allowedCpus(0).c_str(), allowedCpus(server).c_str());
    RunFigures ours[2];
    RunFigures theirs[2];
    const int rates[2] = {60, 30};
    for (int index = 0; index < 2; ++index) {
      const int rate = rates[index];
      ours[index] = runOurs(rate, length, folder / ("ours-" + std::to_string(rate) + ".mov"), server);
      printRun("ours", rate, ours[index]);
      theirs[index] = runFfmpeg(rate, length, folder / ("ffmpeg-" + std::to_string(rate) + ".mov"), server);
      printRun("ffmpeg", rate, theirs[index]);
    }
    const AvFigures av = runAvCheck(folder);
    std::filesystem::remove_all(folder);
    const auto ratio = [](const RunFigures& a, const RunFigures& b) {
      const double base = b.cpuSeconds + b.serverCpuSeconds;
      return base > 0 ? (a.cpuSeconds + a.serverCpuSeconds) / base : 0.0;
    };
    // The same per delivered picture: when one side falls behind under load it also spends less.
    const auto ratioPerFrame = [](const RunFigures& a, const RunFigures& b) {
      const double base = b.framesPerSecond > 0 ? (b.cpuSeconds + b.serverCpuSeconds) / b.framesPerSecond : 0.0;
      return base > 0 && a.framesPerSecond > 0 ? (a.cpuSeconds + a.serverCpuSeconds) / a.framesPerSecond / base : 0.0;
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "{\"seconds\": %d, \"cores\": %d, \"fps_60\": %.2f, \"drops_60\": %ld, \"fps_30\": %.2f, \"drops_30\": %ld, "
        "\"ffmpeg_fps_60\": %.2f, \"ffmpeg_fps_30\": %.2f, \"cpu_ours_60\": %.2f, \"cpu_xserver_ours_60\": %.2f, "
        "\"cpu_ffmpeg_60\": %.2f, \"cpu_xserver_ffmpeg_60\": %.2f, \"cpu_ratio\": %.3f, \"cpu_ratio_30\": %.3f, "
        "\"cpu_ratio_per_frame_60\": %.3f, \"cpu_ratio_per_frame_30\": %.3f, \"av_offset_ms\": %.1f, "
        "\"mic_offset_ms\": %.1f, \"first_av_offset_ms\": %.1f, \"first_mic_offset_ms\": %.1f, "
        "\"peak_rss_mb\": %.1f, \"disk_lag_60_s\": %.2f}\n",
        length, zividadaz::usableProcessors(), ours[0].framesPerSecond, ours[0].drops, ours[1].framesPerSecond,
        ours[1].drops, theirs[0].framesPerSecond, theirs[1].framesPerSecond, ours[0].cpuSeconds,
        ours[0].serverCpuSeconds, theirs[0].cpuSeconds, theirs[0].serverCpuSeconds, ratio(ours[0], theirs[0]),
        ratio(ours[1], theirs[1]), ratioPerFrame(ours[0], theirs[0]), ratioPerFrame(ours[1], theirs[1]),
        av.systemMs, av.microphoneMs, av.firstSystemMs, av.firstMicrophoneMs, usage.ru_maxrss / 1024.0,
        ours[0].diskLagSeconds);
  } catch (const std::exception& error) {
    std::cerr << "zividadaz-capture-bench: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
