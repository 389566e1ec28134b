// zividadaz-export-bench [--seconds N] [--no-melt] [--melt-seconds M] [--cancel-only] [--keep]: generates an N-second (30
// by default) 1080p30 screen recording with sound, makes it a project with zooms, a drawn cursor,
// shadowed framing on a background and key-press chips, and exports it with the default preset
// through the one-click exporter, without and with motion blur, printing when each step began.
// In the same run it times the nearest ffmpeg command at the same encoder settings (a scale/crop
// zoom framed on a plate made beforehand, an overlaid cursor and chip boxes, libx264 and AAC),
// without and with a frame-mixing blur, and melt's affine zoom when melt is installed (over the
// first M seconds only when asked: melt is slow, so its speed is compared per second of output).
// It also measures how long a cancelled export takes to return, stopped while its render plan is
// built and while it encodes ("cancel_s" is the longer); --cancel-only measures only that, at 0.1,
// 1, 2, 3 and 5 s, with the step the stop found the export in. Every output is checked with
// ffprobe. The last line is one JSON object; "melt_speedup" is null when melt did not run. --keep
// leaves the recording and every output in the folder it prints, to look at or encode again.
//
// Run it on all cores and on two (`taskset -c 0,1`); the render workers follow the affinity.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ProcessUsage.h"
#include "engine/export/ExportReliabilityGuard.h"
#include "engine/export/FFmpegEffectBakingRenderer.h"
#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/export/OneClickExporter.h"
#include "engine/export/TranscodeOutputSettings.h"
#include "engine/render/ParallelFramePass.h"
#include "engine/services/SystemCapabilityService.h"
#include "engine/support/Uuid.h"
#include "engine/timeline/PremiumDefaults.h"
#include "tests/support/LongRecording.h"

namespace {

using namespace zividadaz;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunFigures {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakRssMb = 0;
  bool outputOk = false;
  std::string check;
};

using bench::ownCpuSeconds;
using bench::seconds;
using bench::ChildRun;
using bench::runChild;

// The process's peak resident memory since the last reset, in megabytes (VmHWM).
double peakRssMbSinceReset() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  double kilobytes = 0;
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes / 1024.0;
}

// Starts a new peak for `peakRssMbSinceReset` (Linux 4.0 and later).
void resetPeakRss() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

int allowedProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

// Runs a program (no shell) with its output thrown away; its wall and CPU time and peak memory.
RunFigures runProgram(const std::vector<std::string>& arguments) {
  // The child must not inherit and print again what is still buffered here.
  std::fflush(stdout);
  const auto start = Clock::now();
  const ChildRun run = runChild(arguments, true);
  const rusage& usage = run.usage;
  const int status = run.status;
  RunFigures figures;
  figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  figures.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) figures.check = "exit status " + std::to_string(status);
  return figures;
}

std::string commandOutput(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) text += buffer;
  pclose(pipe);
  return text;
}

// ffprobe's view of an output: a 1920×1080 H.264 picture stream and a sound stream, lasting the
// expected time within a frame or two.
void checkOutput(const fs::path& file, double expectedSeconds, RunFigures& figures) {
  const std::string probe = commandOutput(
      "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height:format=duration -of "
      "default=noprint_wrappers=1 '" + file.string() + "' 2>&1");
  const auto value = [&](const std::string& key) {
    const std::size_t at = probe.find(key + "=");
    if (at == std::string::npos) return std::string();
    const std::size_t end = probe.find('\n', at);
    return probe.substr(at + key.size() + 1, end - at - key.size() - 1);
  };
  const std::string duration = value("duration");
  const double measured = duration.empty() ? -1 : std::atof(duration.c_str());
  figures.outputOk = value("codec_name") == "h264" && value("width") == "1920" && value("height") == "1080" &&
                     probe.find("codec_type=audio") != std::string::npos &&
                     std::abs(measured - expectedSeconds) < 0.1;
  if (!figures.outputOk && figures.check.empty()) figures.check = "ffprobe: " + probe;
}

fs::path generateRecording(const fs::path& root, int length) {
  fs::create_directories(root);
  const fs::path screen = root / "screen.mov";
  const RunFigures made = runProgram(
      {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
       "testsrc2=size=1920x1080:rate=30:duration=" + std::to_string(length), "-f", "lavfi", "-i",
       "sine=frequency=440:sample_rate=48000:duration=" + std::to_string(length), "-c:v", "libx264", "-preset",
       "veryfast", "-crf", "20", "-bf", "0", "-g", "30", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k",
       "-ac", "2", screen.string()});
  if (!made.check.empty()) throw std::runtime_error("generating the recording failed: " + made.check);
  return screen;
}

// The new-recording look: shadowed framing with rounded corners on a wallpaper, a drawn cursor,
// key chips; plus one zoom in every five seconds.
TimelineModel benchTimeline(int length, bool blur) {
  TimelineModel timeline = PremiumDefaults::timelineModel();
  timeline.motionBlurStyle = MotionBlurStyle::make(blur ? 0.5 : 0);
  std::vector<ZoomSegment> segments;
  for (int start = 1; start + 3 <= length; start += 5) {
    segments.push_back(ZoomSegment::make({.id = Uuid::random(),
                                          .startTime = static_cast<double>(start),
                                          .endTime = start + 2.5,
                                          .focus = {0.3 + 0.1 * (start % 4), 0.4},
                                          .scale = 1.8,
                                          .enabled = true,
                                          .mode = ZoomMode::manual,
                                          .transitionStyle = ZoomTransitionStyle::smooth}));
  }
  timeline.zoomTrack = ZoomTrack::make(std::move(segments));
  return timeline;
}

struct OursFigures : RunFigures {
  double longestProgressGapSeconds = 0;
  double longestGapEndSeconds = 0;  // when the longest gap ended, from the start of the export
  double longestGapEndFraction = 0;  // and the fraction reported then
  int progressUpdates = 0;
};

EditorSession benchSession(const fs::path& project, int length, bool blur) {
  ProjectManifest manifest;
  manifest.cursorExcluded = true;
  return EditorSession(ProjectPackage(project, manifest), testing::longRecordingEvents(length),
                       EditsDocument{benchTimeline(length, blur), {}, {}}, InspectorState{"Zoom"},
                       PreviewPerformanceProfile{});
}

// Built as the application builds its exporter.
OneClickExporter benchExporter(const fs::path& temporaryFolder) {
  return OneClickExporter(
      std::make_shared<ExportReliabilityGuard>(std::make_shared<FFmpegMP4Exporter>(), 2),
      std::make_shared<FFmpegEffectBakingRenderer>(
          CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12}),
          ParallelFramePass::workersFor(allowedProcessors()), temporaryFolder),
      std::make_shared<SystemCapabilityService>(), ExportPresetValidator{});
}

const ExportPreset kDefaultPreset =
    ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);

// Seconds from a stop request, `after` into an export, until the call has returned.
double cancelSeconds(const fs::path& project, const fs::path& destination, int length,
                     std::chrono::milliseconds after) {
  const EditorSession session = benchSession(project, length, false);
  OneClickExporter exporter = benchExporter(project.parent_path());
  std::stop_source stop;
  std::mutex mutex;
  ExportProgressUpdate last;
  std::thread worker([&] {
    try {
      exporter.export_(session, destination, kDefaultPreset, [&](const ExportProgressUpdate& update) {
        const std::lock_guard lock(mutex);
        last = update;
      }, stop.get_token());
    } catch (const std::exception&) {
      // The cancellation this measures.
    }
  });
  std::this_thread::sleep_for(after);
  const auto start = Clock::now();
  stop.request_stop();
  {
    // Where the stop found the export.
    const std::lock_guard lock(mutex);
    std::printf("cancel         stopped at %.3f: %s\n", last.fractionCompleted, last.message.c_str());
  }
  worker.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

OursFigures runOurs(const fs::path& project, const fs::path& destination, int length, bool blur) {
  const EditorSession session = benchSession(project, length, blur);
  OneClickExporter exporter = benchExporter(project.parent_path());
  const ExportPreset& preset = kDefaultPreset;

  OursFigures figures;
  std::mutex mutex;
  resetPeakRss();
  Clock::time_point last = Clock::now();
  const double cpuBefore = ownCpuSeconds();
  const auto start = Clock::now();
  try {
    std::string stage;
    exporter.export_(session, destination, preset, [&](const ExportProgressUpdate& update) {
      const std::lock_guard lock(mutex);
      const auto now = Clock::now();
      // Each new step once, with the time it began: the stage times of the run.
      if (update.message != stage) {
        stage = update.message;
        std::printf("  %8.3f s  %5.3f  %s\n", std::chrono::duration<double>(now - start).count(),
                    update.fractionCompleted, stage.c_str());
      }
      const double gap = std::chrono::duration<double>(now - last).count();
      if (gap > figures.longestProgressGapSeconds) {
        figures.longestProgressGapSeconds = gap;
        figures.longestGapEndSeconds = std::chrono::duration<double>(now - start).count();
        figures.longestGapEndFraction = update.fractionCompleted;
      }
      last = now;
      ++figures.progressUpdates;
    });
  } catch (const std::exception& error) {
    figures.check = std::string("export failed: ") + error.what();
  }
  figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.cpuSeconds = ownCpuSeconds() - cpuBefore;
  figures.peakRssMb = peakRssMbSinceReset();
  checkOutput(destination, length, figures);
  std::printf("  %d progress updates; the longest gap, %.3f s, ended at %.3f s with %.3f\n", figures.progressUpdates,
              figures.longestProgressGapSeconds, figures.longestGapEndSeconds, figures.longestGapEndFraction);
  return figures;
}

// Our encoder settings of the default preset, for the other programs.
struct EncoderArguments {
  std::string videoBitRate;
  std::string keyFrameInterval;
  std::string audioBitRate;
};

EncoderArguments encoderArguments() {
  const ExportPreset preset =
      ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
  const TranscodeVideoSettings video = videoOutputSettings(preset);
  const TranscodeAudioSettings audio = audioOutputSettings(preset.audio);
  return {std::to_string(video.averageBitRate), std::to_string(video.maxKeyFrameInterval),
          std::to_string(audio.bitRate)};
}

// The framing plate of the ffmpeg command, made once before timing as ours is made once per
// export: the background with the soft shadow of a 1600×900 picture.
fs::path makeFfmpegPlate(const fs::path& folder) {
  const fs::path plate = folder / "plate.png";
  const RunFigures made = runProgram(
      {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0x202840:s=1920x1080", "-f", "lavfi",
       "-i", "color=c=black@0.5:s=1640x940", "-filter_complex",
       "[1:v]format=yuva420p,boxblur=20[shadow];[0:v][shadow]overlay=140:100", "-frames:v", "1", plate.string()});
  if (!made.check.empty()) throw std::runtime_error("making the ffmpeg plate failed: " + made.check);
  return plate;
}

RunFigures runFfmpeg(const fs::path& screen, const fs::path& plate, const fs::path& output, int length, bool blur) {
  const EncoderArguments encoder = encoderArguments();
  // The picture zooms to 1.8× in every five-second window, is framed at 1600×900 on the plate,
  // gets a cursor and, in the key bursts, a chip panel.
  const std::string zoom = "if(between(mod(t-1,5),0,2.5),1.8,1)";
  const std::string graph =
      "color=c=white:s=24x24:r=60[cursor];"
      // The plate is decoded once and its picture repeated, as ours is drawn once per export
      // (an image input looped by the demuxer is decoded again for every frame).
      "[1:v]loop=loop=-1:size=1[plate];"
      "[0:v]fps=60" + std::string(blur ? ",tmix=frames=3" : "") +
      ",scale=w='1600*" + zoom + "':h='900*" + zoom + "':eval=frame,"
      "crop=1600:900:x='(iw-1600)*0.4':y='(ih-900)*0.4'[picture];"
      "[plate][picture]overlay=160:90:shortest=1[framed];"
      "[framed][cursor]overlay=x='960+700*sin(t*0.7)':y='540+400*cos(t*1.1)':shortest=1[pointed];"
      "[pointed]drawbox=x=760:y=940:w=400:h=60:color=black@0.6:t=fill:enable='lt(mod(t-3,20),2)'[out]";
  std::vector<std::string> arguments = {
      "ffmpeg", "-nostdin", "-v", "error", "-y", "-i", screen.string(), "-framerate", "60", "-i", plate.string(),
      "-filter_complex", graph, "-map", "[out]", "-map", "0:a", "-t", std::to_string(length),
      "-c:v", "libx264", "-preset", "fast", "-profile:v", "high", "-b:v", encoder.videoBitRate, "-g",
      encoder.keyFrameInterval, "-bf", "0", "-forced-idr", "1", "-pix_fmt", "yuv420p", "-colorspace", "bt709",
      "-color_primaries", "bt709", "-color_trc", "bt709", "-c:a", "aac", "-b:a", encoder.audioBitRate, "-ar",
      "48000", "-ac", "2", "-f", "mp4", output.string()};
  RunFigures figures = runProgram(arguments);
  checkOutput(output, length, figures);
  return figures;
}

bool programExists(const char* name) {
  return !commandOutput(std::string("command -v ") + name + " 2>/dev/null").empty();
}

// melt zooming the first `length` seconds of the recording with its affine transition, at the
// same size, rate and encoder settings.
RunFigures runMelt(const fs::path& screen, const fs::path& output, int length) {
  const EncoderArguments encoder = encoderArguments();
  std::string rect;
  for (int start = 1; start + 3 <= std::max(length, 4); start += 5) {
    const int in = start * 60;
    const int out = in + 150;
    rect += std::to_string(in) + "=0 0 1920 1080;" + std::to_string(in + 15) + "=-576 -324 3456 1944;" +
            std::to_string(out - 15) + "=-576 -324 3456 1944;" + std::to_string(out) + "=0 0 1920 1080;";
  }
  RunFigures figures = runProgram(
      {"melt", "-quiet", "-profile", "atsc_1080p_60", screen.string(), "out=" + std::to_string(length * 60 - 1),
       "-attach-track", "affine", "transition.rect=" + rect, "-consumer", "avformat:" + output.string(),
       "vcodec=libx264", "preset=fast", "vb=" + encoder.videoBitRate, "g=" + encoder.keyFrameInterval, "bf=0",
       "pix_fmt=yuv420p", "acodec=aac", "ab=" + encoder.audioBitRate, "ar=48000", "channels=2",
       "real_time=-" + std::to_string(allowedProcessors())});
  checkOutput(output, length, figures);
  return figures;
}

void printRun(const char* who, const RunFigures& figures) {
  std::printf("%-14s wall %7.2f s, CPU %7.2f s, peak %6.1f MB%s%s\n", who, figures.wallSeconds, figures.cpuSeconds,
              figures.peakRssMb,
              figures.outputOk ? ", output checked" : ", OUTPUT FAILED: ", figures.check.c_str());
}

std::string number(double value, bool present = true) {
  if (!present || !std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof(text), "%.3f", value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int length = 30;
  bool melt = true;
  int meltLength = 0;  // 0: the whole recording
  bool cancelOnly = false;
  bool keep = false;
  for (int index = 1; index < argc; ++index) {
    const std::string argument = argv[index];
    if (argument == "--seconds" && index + 1 < argc) length = std::max(4, std::atoi(argv[++index]));
    if (argument == "--no-melt") melt = false;
    if (argument == "--cancel-only") cancelOnly = true;
    if (argument == "--keep") keep = true;
    if (argument == "--melt-seconds" && index + 1 < argc) meltLength = std::max(1, std::atoi(argv[++index]));
  }
  try {
    const fs::path folder = fs::temp_directory_path() / ("zividadaz-export-bench-" + std::to_string(getpid()));
    const fs::path project = folder / "project";
    const fs::path screen = generateRecording(project, length);

    if (cancelOnly) {
      for (const int milliseconds : {100, 1000, 2000, 3000, 5000}) {
        const double taken =
            cancelSeconds(project, folder / "cancelled.mp4", length, std::chrono::milliseconds(milliseconds));
        std::printf("cancel         returned %.3f s after a stop request %.1f s in\n", taken, milliseconds / 1000.0);
      }
      fs::remove_all(folder);
      return 0;
    }
    const OursFigures ours = runOurs(project, folder / "ours.mp4", length, false);
    printRun("ours", ours);
    const OursFigures oursBlur = runOurs(project, folder / "ours-blur.mp4", length, true);
    printRun("ours blur", oursBlur);
    // Once while the render plan is built, once two seconds in, while frames are encoded.
    const double cancelEarly = cancelSeconds(project, folder / "cancelled.mp4", length, std::chrono::milliseconds(100));
    std::printf("cancel         returned %.3f s after a stop request 0.1 s in\n", cancelEarly);
    const double cancelLate = cancelSeconds(project, folder / "cancelled.mp4", length, std::chrono::seconds(2));
    std::printf("cancel         returned %.3f s after a stop request 2 s in\n", cancelLate);
    const double cancel = std::max(cancelEarly, cancelLate);
    const fs::path plate = makeFfmpegPlate(folder);
    const RunFigures ffmpeg = runFfmpeg(screen, plate, folder / "ffmpeg.mp4", length, false);
    printRun("ffmpeg", ffmpeg);
    const RunFigures ffmpegBlur = runFfmpeg(screen, plate, folder / "ffmpeg-blur.mp4", length, true);
    printRun("ffmpeg blur", ffmpegBlur);
    std::optional<RunFigures> meltRun;
    if (melt && programExists("melt")) {
      if (meltLength <= 0 || meltLength > length) meltLength = length;
      meltRun = runMelt(screen, folder / "melt.mp4", meltLength);
      printRun("melt", *meltRun);
    } else {
      std::printf("melt           skipped (%s)\n", melt ? "not installed" : "--no-melt");
    }
    if (keep) {
      std::printf("kept           %s\n", folder.c_str());
    } else {
      fs::remove_all(folder);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const bool meltOk = meltRun && meltRun->outputOk;
    const bool allOk = ours.outputOk && oursBlur.outputOk && ffmpeg.outputOk && ffmpegBlur.outputOk &&
                       (!meltRun || meltRun->outputOk);
    std::printf(
        "{\"seconds\": %d, \"cores\": %d, \"ratio\": %s, \"ratio_blur\": %s, \"melt_speedup\": %s, "
        "\"peak_rss_mb\": %.1f, \"ours_s\": %s, \"ours_blur_s\": %s, \"ffmpeg_s\": %s, \"ffmpeg_blur_s\": %s, "
        "\"melt_s\": %s, \"melt_seconds_exported\": %d, \"ours_cpu_s\": %s, \"ours_blur_cpu_s\": %s, \"ffmpeg_cpu_s\": %s, "
        "\"ffmpeg_blur_cpu_s\": %s, \"melt_cpu_s\": %s, \"ffmpeg_peak_rss_mb\": %.1f, "
        "\"longest_progress_gap_s\": %s, \"cancel_s\": %s, \"outputs_ok\": %s}\n",
        length, allowedProcessors(), number(ours.wallSeconds / ffmpeg.wallSeconds).c_str(),
        number(oursBlur.wallSeconds / ffmpegBlur.wallSeconds).c_str(),
        number(meltOk ? (meltRun->wallSeconds / meltLength) / (ours.wallSeconds / length) : 0, meltOk).c_str(),
        std::max({ours.peakRssMb, oursBlur.peakRssMb, static_cast<double>(usage.ru_maxrss) / 1024.0}),
        number(ours.wallSeconds).c_str(),
        number(oursBlur.wallSeconds).c_str(), number(ffmpeg.wallSeconds).c_str(),
        number(ffmpegBlur.wallSeconds).c_str(), number(meltOk ? meltRun->wallSeconds : 0, meltOk).c_str(), meltRun ? meltLength : 0,
        number(ours.cpuSeconds).c_str(), number(oursBlur.cpuSeconds).c_str(), number(ffmpeg.cpuSeconds).c_str(),
        number(ffmpegBlur.cpuSeconds).c_str(), number(meltRun ? meltRun->cpuSeconds : 0, meltRun.has_value()).c_str(),
        std::max(ffmpeg.peakRssMb, ffmpegBlur.peakRssMb),
        number(std::max(ours.longestProgressGapSeconds, oursBlur.longestProgressGapSeconds)).c_str(),
        number(cancel).c_str(), allOk ? "true" : "false");
    return allOk ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "zividadaz-export-bench: " << error.what() << "\n";
    return 1;
  }
}
