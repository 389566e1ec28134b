// zividadaz-export-bench [--seconds N] [--rounds R] [--no-melt] [--melt-seconds M] [--cancel-only] [--keep]
// [--workers W]:
// generates an N-second (30 by default) 1080p30 screen recording with sound, makes it a project with
// zooms, a drawn cursor, shadowed framing on a background and key-press chips, and exports it with
// the default preset through the one-click exporter, without and with motion blur, and with the
// fastPreview preset, printing when each step began.
// In the same run it times the nearest ffmpeg command at the same encoder settings (libx264 and
// AAC), without and with a frame-mixing blur and at the fast preset's settings ("fast_ratio",
// "fast_peak_rss_mb" against "ffmpeg_fast_peak_rss_mb" and "ffmpeg_peak_rss_mb"), and melt's affine zoom when melt is installed (over
// the first M seconds only when asked: melt is slow, so its speed is compared per second of output).
//
// The ffmpeg command does the same zoom as ours: the recording at 60 frames a second is scaled by
// the zoom factor of each frame's time and cropped back to the size our framing fits the picture
// to, then laid on a plate made beforehand (the background with the picture's soft shadow, as ours
// is drawn once per export), with an overlaid cursor and, in the key bursts, a chip box. The zoom
// factor and the crop's place are ffmpeg expressions of the time written from the project's zoom
// segments and our camera's settings (ReferenceZoom.h): the same segments, focus points and
// scales, ramps of the same length eased by the same curve, zooming about the focus point as our
// camera does. The bench checks the expressions against our camera at every frame time
// ("reference_zoom_error") and compares the two outputs' picture area with SSIM and PSNR at rest,
// mid-ramp and at full zoom of the first zoom, and over the whole movie. melt's affine rectangle
// has a keyframe at every frame where our camera moves, so it zooms alike too (without framing).
//
// It also measures how long a cancelled export takes to return, stopped while its render plan is
// built and while it encodes ("cancel_s" is the longer); --cancel-only measures only that, at 0.1,
// 1, 2, 3 and 5 s, with the step the stop found the export in. Every output is checked with
// ffprobe. The timed runs go in R rounds (3 by default), each ours, the floor and ffmpeg in turn for
// every preset, and the figures are medians over the rounds (each peak in the JSON line is the
// largest of ours and the smallest of ffmpeg's). Each of our exports is measured from a new peak
// in this process, and also prints what was resident when it began and after it ended: what one
// export leaves behind raises the next one's start, and no peak falls below its start. The
// encoder's floor ("encoder_floor_s") is x264 alone at the preset's settings, fed our output's
// pictures from memory in a process of its own, and "floor_ratio" is our time over it: no export
// at these settings can be faster than the floor, which also bounds "melt_speedup". The last line
// is one JSON object; "melt_speedup" is null when melt did not run. --keep leaves the recording
// and every output in the folder it prints, to look at or encode again.
//
// Run it on all cores and on two (`taskset -c 0,1`); the render workers follow the affinity, as
// the application's do, unless --workers sets their number.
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

#include "bench/BenchArguments.h"
#include "bench/ProcessUsage.h"
#include "bench/export/EncoderFloor.h"
#include "bench/export/ReferenceZoom.h"
#include "engine/export/ExportReliabilityGuard.h"
#include "engine/export/FFmpegEffectBakingRenderer.h"
#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/export/OneClickExporter.h"
#include "engine/export/TranscodeOutputSettings.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/render/compositor/ParallelFramePass.h"
#include "engine/services/SystemCapabilityService.h"
#include "engine/support/threads/UsableProcessors.h"
#include "engine/support/ids/Uuid.h"
#include "engine/timeline/model/PremiumDefaults.h"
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

// One memory line of /proc/self/status ("VmHWM:", "VmRSS:"), in megabytes.
double statusMb(const char* key) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  const std::string format = std::string(key) + " %lf kB";
  char line[256];
  double kilobytes = 0;
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::sscanf(line, format.c_str(), &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes / 1024.0;
}

// The process's peak resident memory since the last reset, in megabytes.
double peakRssMbSinceReset() { return statusMb("VmHWM:"); }

// Starts a new peak for `peakRssMbSinceReset` (Linux 4.0 and later).
void resetPeakRss() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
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
  // Resident when the export began: what earlier exports left behind shows here, and the peak
  // cannot fall below it.
  double startRssMb = 0;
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

// The camera the application builds its exporter with.
CameraAnimator benchAnimator() {
  return CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
}

// --workers: render workers other than the application's count for this machine (0: the application's).
int workersAsked = 0;

int renderWorkers() { return workersAsked > 0 ? workersAsked : ParallelFramePass::workersFor(usableProcessors()); }

// Built as the application builds its exporter.
OneClickExporter benchExporter(const fs::path& temporaryFolder) {
  return OneClickExporter(
      std::make_shared<ExportReliabilityGuard>(std::make_shared<FFmpegMP4Exporter>(), 2),
      std::make_shared<FFmpegEffectBakingRenderer>(benchAnimator(), renderWorkers(), temporaryFolder),
      std::make_shared<SystemCapabilityService>(), ExportPresetValidator{});
}

const ExportPreset kDefaultPreset =
    ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
// The same look exported for a quick look: x264's veryfast preset, a lower bit rate, faststart.
const ExportPreset kFastPreset =
    ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::fastPreview);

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

OursFigures runOurs(const fs::path& project, const fs::path& destination, int length, bool blur,
                    const ExportPreset& preset = kDefaultPreset) {
  const EditorSession session = benchSession(project, length, blur);
  OneClickExporter exporter = benchExporter(project.parent_path());

  OursFigures figures;
  std::mutex mutex;
  resetPeakRss();
  figures.startRssMb = statusMb("VmRSS:");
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
  std::printf("  resident %.1f MB at the start, %.1f MB after\n", figures.startRssMb, statusMb("VmRSS:"));
  return figures;
}

// Our encoder settings of a preset (the default one unless said), for the other programs.
struct EncoderArguments {
  std::string videoBitRate;
  std::string keyFrameInterval;
  std::string audioBitRate;
  std::string x264Preset;
  bool faststart = false;
};

EncoderArguments encoderArguments(const ExportPreset& preset = kDefaultPreset) {
  const TranscodeVideoSettings video = videoOutputSettings(preset);
  const TranscodeAudioSettings audio = audioOutputSettings(preset.audio);
  const bool fast = preset.mode == ExportSpeedQualityMode::fastPreview;
  return {std::to_string(video.averageBitRate), std::to_string(video.maxKeyFrameInterval),
          std::to_string(audio.bitRate), fast ? "veryfast" : "fast", fast};
}

std::string number(double value, bool present = true) {
  if (!present || !std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof(text), "%.3f", value);
  return text;
}

// Where our framing puts the picture in the output, from its top left, in even pixels (the
// picture's rounded corners are left out: ffmpeg has no such filter).
struct PictureArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

constexpr int kOutputWidth = 1920;
constexpr int kOutputHeight = 1080;

int evenPixels(double value) { return 2 * static_cast<int>(std::lround(value / 2)); }

PictureArea framedPictureArea(const FramingStyle& style) {
  const FrameLayout layout =
      FrameLayout::make({kOutputWidth, kOutputHeight}, CropRegion::fullFrame(), style, kOutputWidth, kOutputHeight);
  const double left = layout.outputXFromFramed().apply(layout.fitted.minX());
  const double right = layout.outputXFromFramed().apply(layout.fitted.maxX());
  const double top = layout.outputRowFromFramed().apply(layout.fitted.maxY());
  const double bottom = layout.outputRowFromFramed().apply(layout.fitted.minY());
  return {evenPixels(left), evenPixels(top), evenPixels(right - left), evenPixels(bottom - top)};
}

// The framing plate of the ffmpeg command, made once before timing as ours is made once per
// export: the default look's gradient with the picture's soft shadow.
fs::path makeFfmpegPlate(const fs::path& folder, const PictureArea& area, const ShadowStyle& shadow) {
  const fs::path plate = folder / "plate.png";
  const int margin = 2 * static_cast<int>(std::ceil(shadow.blurRadius));
  const std::string box = "color=c=black@" + number(shadow.opacity) + ":s=" + std::to_string(area.width) + "x" +
                          std::to_string(area.height) + ",format=yuva420p,pad=w=iw+" + std::to_string(2 * margin) +
                          ":h=ih+" + std::to_string(2 * margin) + ":x=" + std::to_string(margin) + ":y=" +
                          std::to_string(margin) + ":color=black@0";
  const std::string place = std::to_string(area.x + static_cast<int>(shadow.offsetX) - margin) + ":" +
                            std::to_string(area.y + static_cast<int>(shadow.offsetY) - margin);
  const RunFigures made = runProgram(
      {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
       "gradients=s=1920x1080:c0=0x0f172a:c1=0x334155:x0=0:y0=0:x1=0:y1=1080:nb_colors=2", "-f", "lavfi", "-i", box,
       "-filter_complex",
       "[1:v]boxblur=" + std::to_string(std::lround(shadow.blurRadius)) + "[shadow];[0:v][shadow]overlay=" + place,
       "-frames:v", "1", plate.string()});
  if (!made.check.empty()) throw std::runtime_error("making the ffmpeg plate failed: " + made.check);
  return plate;
}

// The ffmpeg command for our job (see the top of this file).
struct FfmpegJob {
  PictureArea area;
  bench::FfmpegZoomExpressions zoom;
};

RunFigures runFfmpeg(const fs::path& screen, const fs::path& plate, const fs::path& output, int length,
                     const FfmpegJob& job, bool blur, const ExportPreset& preset = kDefaultPreset) {
  const EncoderArguments encoder = encoderArguments(preset);
  const std::string width = std::to_string(job.area.width);
  const std::string height = std::to_string(job.area.height);
  const std::string zoom = "(" + job.zoom.scale + ")";
  // The crop's place from the time as well: its own `iw` and `ih` stay those of the first frame.
  const std::string graph =
      "color=c=white:s=24x24:r=60[cursor];"
      // The plate is decoded once and its picture repeated, as ours is drawn once per export
      // (an image input looped by the demuxer is decoded again for every frame).
      "[1:v]loop=loop=-1:size=1[plate];"
      "[0:v]fps=60" + std::string(blur ? ",tmix=frames=3" : "") +
      ",scale=w='" + width + "*" + zoom + "':h='" + height + "*" + zoom + "':eval=frame,"
      "crop=w=" + width + ":h=" + height + ":x='(" + width + "*" + zoom + "-" + width + ")*(" + job.zoom.left +
      ")':y='(" + height + "*" + zoom + "-" + height + ")*(" + job.zoom.top + ")'[picture];"
      "[plate][picture]overlay=" + std::to_string(job.area.x) + ":" + std::to_string(job.area.y) +
      ":shortest=1[framed];"
      "[framed][cursor]overlay=x='960+700*sin(t*0.7)':y='540+400*cos(t*1.1)':shortest=1[pointed];"
      "[pointed]drawbox=x=760:y=940:w=400:h=60:color=black@0.6:t=fill:enable='lt(mod(t-3,20),2)'[out]";
  std::vector<std::string> arguments = {
      "ffmpeg", "-nostdin", "-v", "error", "-y", "-i", screen.string(), "-framerate", "60", "-i", plate.string(),
      "-filter_complex", graph, "-map", "[out]", "-map", "0:a", "-t", std::to_string(length),
      "-c:v", "libx264", "-preset", encoder.x264Preset, "-profile:v", "high", "-b:v", encoder.videoBitRate, "-g",
      encoder.keyFrameInterval, "-bf", "0", "-forced-idr", "1", "-pix_fmt", "yuv420p", "-colorspace", "bt709",
      "-color_primaries", "bt709", "-color_trc", "bt709", "-c:a", "aac", "-b:a", encoder.audioBitRate, "-ar",
      "48000", "-ac", "2", "-f", "mp4"};
  if (encoder.faststart) arguments.insert(arguments.end(), {"-movflags", "+faststart"});
  arguments.push_back(output.string());
  RunFigures figures = runProgram(arguments);
  checkOutput(output, length, figures);
  return figures;
}

// How alike two outputs' picture areas are: SSIM (1 is equal) and PSNR in dB.
struct Likeness {
  double ssim = NAN;
  double psnr = NAN;
};

// One frame (`frame` ≥ 0) or every frame (`frame` < 0) of both movies, compared by ffmpeg.
Likeness comparePictures(const fs::path& ours, const fs::path& theirs, const PictureArea& area, int frame) {
  const std::string pick =
      frame >= 0 ? "trim=start_frame=" + std::to_string(frame) + ":end_frame=" + std::to_string(frame + 1) +
                       ",setpts=PTS-STARTPTS,"
                 : std::string();
  const std::string crop = "crop=" + std::to_string(area.width) + ":" + std::to_string(area.height) + ":" +
                           std::to_string(area.x) + ":" + std::to_string(area.y);
  const std::string text = commandOutput(
      "ffmpeg -nostdin -hide_banner -i '" + ours.string() + "' -i '" + theirs.string() + "' -lavfi \"[0:v]" + pick +
      crop + ",split[a1][a2];[1:v]" + pick + crop + ",split[b1][b2];[a1][b1]ssim;[a2][b2]psnr\" -an -f null - 2>&1");
  Likeness likeness;
  const auto after = [&](const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? NAN : std::atof(text.c_str() + at + key.size());
  };
  likeness.ssim = after(" All:");
  likeness.psnr = after(" average:");
  return likeness;
}

bool programExists(const char* name) {
  return !commandOutput(std::string("command -v ") + name + " 2>/dev/null").empty();
}

// melt zooming the first `length` seconds of the recording with its affine transition as our camera
// zooms, at the same size, rate and encoder settings.
RunFigures runMelt(const fs::path& screen, const fs::path& output, int length, const ZoomTrack& zooms) {
  const EncoderArguments encoder = encoderArguments();
  const std::string rect = bench::meltZoomRect(zooms, benchAnimator(), length * 60, 60, kOutputWidth, kOutputHeight);
  RunFigures figures = runProgram(
      {"melt", "-quiet", "-profile", "atsc_1080p_60", screen.string(), "out=" + std::to_string(length * 60 - 1),
       "-attach-track", "affine", "transition.rect=" + rect, "-consumer", "avformat:" + output.string(),
       "vcodec=libx264", "preset=fast", "vb=" + encoder.videoBitRate, "g=" + encoder.keyFrameInterval, "bf=0",
       "pix_fmt=yuv420p", "acodec=aac", "ab=" + encoder.audioBitRate, "ar=48000", "channels=2",
       "real_time=-" + std::to_string(usableProcessors())});
  checkOutput(output, length, figures);
  return figures;
}

// Frames of the first zoom to compare the outputs at: one before it, the one whose zoom is nearest
// halfway up its first ramp, and its middle (at full zoom for any segment with a plateau).
struct ComparedFrame {
  const char* name;
  int frame;
};

std::vector<ComparedFrame> comparedFrames(const ZoomTrack& zooms, const CameraAnimator& animator) {
  const auto first = std::find_if(zooms.segments.begin(), zooms.segments.end(),
                                  [](const ZoomSegment& segment) { return segment.enabled && segment.scale > 1; });
  if (first == zooms.segments.end()) return {};
  const int start = static_cast<int>(std::ceil(first->startTime * 60));
  const int middle = static_cast<int>(std::lround((first->startTime + first->endTime) / 2 * 60));
  const double halfway = 1 + (first->scale - 1) / 2;
  int ramp = start;
  for (int frame = start; frame <= middle; ++frame) {
    if (std::abs(animator.transform(frame / 60.0, zooms).scale - halfway) <
        std::abs(animator.transform(ramp / 60.0, zooms).scale - halfway)) {
      ramp = frame;
    }
  }
  return {{"at rest", std::max(0, start - 15)}, {"mid-ramp", ramp}, {"full zoom", middle}};
}

void printRun(const char* who, const RunFigures& figures) {
  std::printf("%-14s wall %7.2f s, CPU %7.2f s, peak %6.1f MB%s%s\n", who, figures.wallSeconds, figures.cpuSeconds,
              figures.peakRssMb,
              figures.outputOk ? ", output checked" : ", OUTPUT FAILED: ", figures.check.c_str());
}

// The encoder's floor for `movie`, measured by this program run again with --encoder-floor, so the
// pictures it holds stay out of this process's peak memory; NaN when that run failed.
double encoderFloorSeconds(const fs::path& movie) {
  std::fflush(stdout);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string text = commandOutput("'" + self + "' --encoder-floor '" + movie.string() + "' 2>/dev/null");
  const double seconds = text.empty() ? NAN : std::atof(text.c_str());
  return seconds > 0 ? seconds : NAN;
}

// The median of `values` (the mean of the middle two for an even count); NaN for none.
double median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <class Run, class Owner>
double largestOf(const std::vector<Run>& runs, double Owner::*field) {
  double largest = 0;
  for (const Run& run : runs) largest = std::max(largest, run.*field);
  return largest;
}

template <class Run, class Owner>
double smallestOf(const std::vector<Run>& runs, double Owner::*field) {
  double smallest = runs.empty() ? 0 : runs.front().*field;
  for (const Run& run : runs) smallest = std::min(smallest, run.*field);
  return smallest;
}

// Every round's peak, in order.
template <class Run>
std::string peaksOf(const std::vector<Run>& runs) {
  std::string text;
  for (const Run& run : runs) text += (text.empty() ? "" : " ") + number(run.peakRssMb);
  return text;
}

// One run standing for several: the median of each time and of the peak; checked only when every
// run was.
template <class Run>
RunFigures medianRun(const std::vector<Run>& runs) {
  RunFigures figures;
  std::vector<double> walls, cpus, peaks;
  figures.outputOk = !runs.empty();
  for (const Run& run : runs) {
    walls.push_back(run.wallSeconds);
    cpus.push_back(run.cpuSeconds);
    peaks.push_back(run.peakRssMb);
    figures.outputOk = figures.outputOk && run.outputOk;
    if (figures.check.empty()) figures.check = run.check;
  }
  figures.wallSeconds = median(walls);
  figures.cpuSeconds = median(cpus);
  figures.peakRssMb = median(peaks);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  zividadaz::bench::BenchArguments arguments(
      "zividadaz-export-bench",
      "Exports a generated recording with every effect, against ffmpeg's and melt's nearest commands.",
      {{"--seconds", "N", "length of the generated recording (30, at least 4)"},
       {"--no-melt", "", "leave melt out"},
       {"--melt-seconds", "M", "time melt over the first M seconds only (all)"},
       {"--cancel-only", "", "measure only how long a cancelled export takes to return"},
       {"--keep", "", "keep the outputs"},
       {"--workers", "W", "frame workers of our export (as the exporter picks them)"},
       {"--rounds", "R", "rounds of ours, the encoder floor and ffmpeg in turn, reported as medians (3)"},
       {"--encoder-floor", "MOVIE", "print the encoder's seconds for MOVIE at the default preset, and end"}});
  arguments.parse(argc, argv);
  if (arguments.has("--encoder-floor")) {
    try {
      std::printf("%.3f\n", bench::encoderFloorSeconds(arguments.text("--encoder-floor", ""), kDefaultPreset));
      return 0;
    } catch (const std::exception& error) {
      std::cerr << "zividadaz-export-bench: " << error.what() << "\n";
      return 1;
    }
  }
  const int length = std::max(4, static_cast<int>(arguments.number("--seconds", 30)));
  const bool melt = !arguments.has("--no-melt");
  // 0: the whole recording
  int meltLength = arguments.has("--melt-seconds")
                             ? std::max(1, static_cast<int>(arguments.number("--melt-seconds", 1)))
                             : 0;
  const bool cancelOnly = arguments.has("--cancel-only");
  const bool keep = arguments.has("--keep");
  if (arguments.has("--workers")) workersAsked = std::max(1, static_cast<int>(arguments.number("--workers", 1)));
  const int rounds = std::max(1, static_cast<int>(arguments.number("--rounds", 3)));
  try {
    const fs::path folder = fs::temp_directory_path() / ("zividadaz-export-bench-" + std::to_string(getpid()));
    const fs::path project = folder / "project";
    const fs::path screen = generateRecording(project, length);
    // The ffmpeg command's job, checked against our camera before anything is timed.
    const TimelineModel timeline = benchTimeline(length, false);
    const FfmpegJob job{framedPictureArea(timeline.framingTrack.style),
                        bench::ffmpegZoomExpressions(timeline.zoomTrack, benchAnimator())};
    const double zoomError = bench::largestZoomDifference(job.zoom, timeline.zoomTrack, benchAnimator(), length, 60);
    std::printf("reference      picture %dx%d at %d,%d; zoom differs from our camera by at most %.2e\n",
                job.area.width, job.area.height, job.area.x, job.area.y, zoomError);

    if (cancelOnly) {
      for (const int milliseconds : {100, 1000, 2000, 3000, 5000}) {
        const double taken =
            cancelSeconds(project, folder / "cancelled.mp4", length, std::chrono::milliseconds(milliseconds));
        std::printf("cancel         returned %.3f s after a stop request %.1f s in\n", taken, milliseconds / 1000.0);
      }
      fs::remove_all(folder);
      return 0;
    }
    // The runs interleaved, round after round, so a machine that gets busier or quieter part-way
    // moves ours and the programs we compare with alike; the figures are medians over the rounds.
    const fs::path plate = makeFfmpegPlate(folder, job.area, timeline.framingTrack.style.shadow);
    std::vector<OursFigures> oursRuns, oursBlurRuns, oursFastRuns;
    std::vector<RunFigures> ffmpegRuns, ffmpegBlurRuns, ffmpegFastRuns;
    std::vector<double> floors;
    for (int round = 1; round <= rounds; ++round) {
      std::printf("round %d of %d\n", round, rounds);
      oursRuns.push_back(runOurs(project, folder / "ours.mp4", length, false));
      printRun("ours", oursRuns.back());
      floors.push_back(encoderFloorSeconds(folder / "ours.mp4"));
      std::printf("encoder floor  wall %7.2f s (x264 alone, the same pictures from memory)\n", floors.back());
      ffmpegRuns.push_back(runFfmpeg(screen, plate, folder / "ffmpeg.mp4", length, job, false));
      printRun("ffmpeg", ffmpegRuns.back());
      oursBlurRuns.push_back(runOurs(project, folder / "ours-blur.mp4", length, true));
      printRun("ours blur", oursBlurRuns.back());
      ffmpegBlurRuns.push_back(runFfmpeg(screen, plate, folder / "ffmpeg-blur.mp4", length, job, true));
      printRun("ffmpeg blur", ffmpegBlurRuns.back());
      oursFastRuns.push_back(runOurs(project, folder / "ours-fast.mp4", length, false, kFastPreset));
      printRun("ours fast", oursFastRuns.back());
      ffmpegFastRuns.push_back(runFfmpeg(screen, plate, folder / "ffmpeg-fast.mp4", length, job, false, kFastPreset));
      printRun("ffmpeg fast", ffmpegFastRuns.back());
    }
    const RunFigures ours = medianRun(oursRuns);
    const RunFigures oursBlur = medianRun(oursBlurRuns);
    const RunFigures oursFast = medianRun(oursFastRuns);
    const RunFigures ffmpeg = medianRun(ffmpegRuns);
    const RunFigures ffmpegBlur = medianRun(ffmpegBlurRuns);
    const RunFigures ffmpegFast = medianRun(ffmpegFastRuns);
    const double floor = median(floors);
    const double longestGap = std::max(largestOf(oursRuns, &OursFigures::longestProgressGapSeconds),
                                       largestOf(oursBlurRuns, &OursFigures::longestProgressGapSeconds));
    std::printf("medians of %d rounds:\n", rounds);
    printRun("ours", ours);
    printRun("ours blur", oursBlur);
    printRun("ours fast", oursFast);
    printRun("ffmpeg", ffmpeg);
    printRun("ffmpeg blur", ffmpegBlur);
    printRun("ffmpeg fast", ffmpegFast);
    std::printf("encoder floor  wall %7.2f s\n", floor);
    std::printf("peaks (MB)     ours %s | blur %s | fast %s | ffmpeg %s | ffmpeg blur %s | ffmpeg fast %s\n",
                peaksOf(oursRuns).c_str(), peaksOf(oursBlurRuns).c_str(), peaksOf(oursFastRuns).c_str(),
                peaksOf(ffmpegRuns).c_str(), peaksOf(ffmpegBlurRuns).c_str(), peaksOf(ffmpegFastRuns).c_str());
    // Once while the render plan is built, once two seconds in, while frames are encoded.
    const double cancelEarly = cancelSeconds(project, folder / "cancelled.mp4", length, std::chrono::milliseconds(100));
    std::printf("cancel         returned %.3f s after a stop request 0.1 s in\n", cancelEarly);
    const double cancelLate = cancelSeconds(project, folder / "cancelled.mp4", length, std::chrono::seconds(2));
    std::printf("cancel         returned %.3f s after a stop request 2 s in\n", cancelLate);
    const double cancel = std::max(cancelEarly, cancelLate);
    // After the timing: how alike our picture and the command's are (cursor and chips differ).
    std::string likenessJson;
    for (const ComparedFrame& compared : comparedFrames(timeline.zoomTrack, benchAnimator())) {
      const Likeness likeness = comparePictures(folder / "ours.mp4", folder / "ffmpeg.mp4", job.area, compared.frame);
      std::printf("likeness       frame %d (%s): SSIM %.4f, PSNR %.2f dB\n", compared.frame, compared.name,
                  likeness.ssim, likeness.psnr);
      char entry[64];
      std::snprintf(entry, sizeof(entry), "\"%s\": %.4f, ", compared.name, likeness.ssim);
      likenessJson += std::isfinite(likeness.ssim) ? entry : "\"" + std::string(compared.name) + "\": null, ";
    }
    const Likeness whole = comparePictures(folder / "ours.mp4", folder / "ffmpeg.mp4", job.area, -1);
    std::printf("likeness       every frame: SSIM %.4f, PSNR %.2f dB\n", whole.ssim, whole.psnr);
    std::optional<RunFigures> meltRun;
    if (melt && programExists("melt")) {
      if (meltLength <= 0 || meltLength > length) meltLength = length;
      meltRun = runMelt(screen, folder / "melt.mp4", meltLength, timeline.zoomTrack);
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
    const bool allOk = ours.outputOk && oursBlur.outputOk && oursFast.outputOk && ffmpeg.outputOk &&
                       ffmpegBlur.outputOk && ffmpegFast.outputOk && (!meltRun || meltRun->outputOk);
    std::printf(
        "{\"seconds\": %d, \"cores\": %d, \"workers\": %d, \"ratio\": %s, \"ratio_blur\": %s, \"floor_ratio\": %s, "
        "\"encoder_floor_s\": %s, \"melt_speedup\": %s, "
        "\"peak_rss_mb\": %.1f, \"ours_s\": %s, \"ours_blur_s\": %s, \"ffmpeg_s\": %s, \"ffmpeg_blur_s\": %s, "
        "\"melt_s\": %s, \"melt_seconds_exported\": %d, \"ours_cpu_s\": %s, \"ours_blur_cpu_s\": %s, \"ffmpeg_cpu_s\": %s, "
        "\"ffmpeg_blur_cpu_s\": %s, \"melt_cpu_s\": %s, \"ffmpeg_peak_rss_mb\": %.1f, \"fast_ratio\": %s, "
        "\"fast_peak_rss_mb\": %.1f, \"ffmpeg_fast_peak_rss_mb\": %.1f, "
        "\"longest_progress_gap_s\": %s, \"cancel_s\": %s, \"reference_zoom_error\": %.2e, "
        "\"ssim_picture\": {%s\"every frame\": %s}, \"psnr_picture_db\": %s, \"outputs_ok\": %s}\n",
        length, usableProcessors(), renderWorkers(), number(ours.wallSeconds / ffmpeg.wallSeconds).c_str(),
        number(oursBlur.wallSeconds / ffmpegBlur.wallSeconds).c_str(), number(ours.wallSeconds / floor).c_str(),
        number(floor).c_str(),
        number(meltOk ? (meltRun->wallSeconds / meltLength) / (ours.wallSeconds / length) : 0, meltOk).c_str(),
        std::max({largestOf(oursRuns, &RunFigures::peakRssMb), largestOf(oursBlurRuns, &RunFigures::peakRssMb),
                  largestOf(oursFastRuns, &RunFigures::peakRssMb), static_cast<double>(usage.ru_maxrss) / 1024.0}),
        number(ours.wallSeconds).c_str(),
        number(oursBlur.wallSeconds).c_str(), number(ffmpeg.wallSeconds).c_str(),
        number(ffmpegBlur.wallSeconds).c_str(), number(meltOk ? meltRun->wallSeconds : 0, meltOk).c_str(), meltRun ? meltLength : 0,
        number(ours.cpuSeconds).c_str(), number(oursBlur.cpuSeconds).c_str(), number(ffmpeg.cpuSeconds).c_str(),
        number(ffmpegBlur.cpuSeconds).c_str(), number(meltRun ? meltRun->cpuSeconds : 0, meltRun.has_value()).c_str(),
        std::min(smallestOf(ffmpegRuns, &RunFigures::peakRssMb), smallestOf(ffmpegBlurRuns, &RunFigures::peakRssMb)),
        number(oursFast.wallSeconds / ffmpegFast.wallSeconds).c_str(), largestOf(oursFastRuns, &RunFigures::peakRssMb),
        smallestOf(ffmpegFastRuns, &RunFigures::peakRssMb),
        number(longestGap).c_str(),
        number(cancel).c_str(), zoomError, likenessJson.c_str(), number(whole.ssim).c_str(),
        number(whole.psnr).c_str(), allOk ? "true" : "false");
    return allOk ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "zividadaz-export-bench: " << error.what() << "\n";
    return 1;
  }
}
