#include "engine/capture/coordinator/CaptureCoordinator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <utility>
#include <variant>

#include "engine/capture/coordinator/CaptureInputCoordinateNormalizer.h"
#include "engine/capture/coordinator/CaptureSessionNote.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/capture/coordinator/NewRecordingSession.h"
#include "engine/media/FragmentedMovieEnd.h"
#include "engine/media/MovieFragments.h"
#include "engine/project/EventJournal.h"
#include "engine/support/storage/FileDescriptor.h"
#include "engine/support/storage/Files.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/values/WallClock.h"
#include "engine/support/errors/WrappingCaseError.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

// Bounds below this are raised to it; NaN too.
constexpr double kMinimumRaceSeconds = 0.1;
constexpr std::size_t kMaxNoteBytes = 1 << 20;
constexpr std::string_view kJournalPrefix = "events-";
constexpr std::string_view kJournalExtension = ".jsonl";
// The names the screen capture gives its temporary files.
constexpr std::string_view kScreenFilePrefix = "screen-capture-";
constexpr std::string_view kMicrophoneFilePrefix = "mic-capture-";
constexpr std::string_view kCameraFilePrefix = "camera-capture-";

double sanitizedTimeout(double seconds) {
  return std::isnan(seconds) ? kMinimumRaceSeconds : std::max(seconds, kMinimumRaceSeconds);
}

// Wall-clock seconds of the file's last change; nullopt when it is missing or empty.
std::optional<double> nonEmptyFileTime(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return std::nullopt;
  return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9;
}


bool holdsPackageOrFile(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (!fs::exists(status)) return false;
  return !fs::is_directory(status) || fs::exists(fs::symlink_status(folder / ProjectPackage::kManifestFileName));
}

// The package in `projectURL` when one was written there after `startedAt` (seconds since 1970):
// the take's own, then, since a take starts in a folder holding none.
std::optional<ProjectPackage> packageWrittenSince(const fs::path& projectURL, double startedAt) {
  if (!fs::exists(fs::symlink_status(projectURL / ProjectPackage::kManifestFileName))) return std::nullopt;
  try {
    ProjectPackage package = ProjectPackage::load(projectURL);
    // The manifest keeps whole seconds.
    const double createdAt =
        std::chrono::duration<double>(package.manifest().createdAt.time_since_epoch()).count();
    if (createdAt + 1 > startedAt) return package;
  } catch (const std::exception&) {
    // Not a package this take could have written.
  }
  return std::nullopt;
}

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

bool isCaptureFileName(std::string_view name) {
  return name.starts_with(kScreenFilePrefix) || name.starts_with(kMicrophoneFilePrefix) ||
         name.starts_with(kCameraFilePrefix);
}

bool isJournalFileName(std::string_view name) {
  return name.starts_with(kJournalPrefix) && name.ends_with(kJournalExtension);
}

// The note of the take whose journal is `journal`: both are named after the take's id.
fs::path noteBesideJournal(const fs::path& journal) {
  return journal.parent_path() / (std::string(CaptureSessionNote::kFilePrefix) +
                                  journal.stem().string().substr(kJournalPrefix.size()) +
                                  std::string(CaptureSessionNote::kFileExtension));
}

// Whether `file` is what a start killed before its note was written left holding nothing: an
// empty capture file, or an empty journal without a note. A journal with a note belongs to a take
// still waiting to be saved.
bool isEmptyFileOfKilledStart(const fs::path& file) {
  const std::string name = file.filename().string();
  const bool journal = isJournalFileName(name);
  if (!isCaptureFileName(name) && !journal) return false;
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(file, error)) || fs::file_size(file, error) != 0 || error) return false;
  // A note that cannot be looked at may be there.
  return !journal || fs::symlink_status(noteBesideJournal(file), error).type() == fs::file_type::not_found;
}

// The capture folder opened for `flock`, for a `FileDescriptor` to own; negative when it cannot be.
int openFolder(const fs::path& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Held shared by every take, in whatever process, from before its capture starts to the end of its
// stop: until its first picture a take's files are empty, and only the note written once it runs
// tells them from the files of a killed start. Nothing is held when the folder cannot be opened.
std::shared_ptr<FileDescriptor> holdCaptureFolder(const std::optional<fs::path>& folder) {
  if (!folder) return nullptr;
  auto held = std::make_shared<FileDescriptor>(openFolder(*folder));
  if (held->get() < 0) return nullptr;
  // Waits only while another coordinator removes the files of killed starts.
  while (::flock(held->get(), LOCK_SH) != 0) {
    if (errno != EINTR) return nullptr;
  }
  return held;
}

// A take's project folder that holds nothing once its recording could not be saved there: the
// app reserved it at the start, or a failed write made it.
void removeIfEmptyFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(folder, error)) && fs::is_empty(folder, error) && !error) {
    fs::remove(folder, error);
  }
}

// Whether a take's screen movie holds nothing that could be played or edited: it is empty, or its
// writer failed before the first fragment. Anything else (a file that cannot be read too) may
// still be of use.
bool recordedNothing(const fs::path& movie) {
  if (!nonEmptyFileTime(movie)) return true;
  try {
    return media::isMovieWithoutMediaData(movie);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The capture's temporary files by the names the screen capture gives them.
struct CaptureCoordinator::RecordedFiles {
  std::optional<fs::path> screen;
  std::optional<fs::path> microphone;
  std::optional<fs::path> camera;
};

CaptureCoordinator::RecordedFiles CaptureCoordinator::classifyCaptureFiles(const std::vector<fs::path>& files) {
  RecordedFiles found;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    if (name.starts_with(kScreenFilePrefix) && !found.screen) found.screen = file;
    if (name.starts_with(kMicrophoneFilePrefix) && !found.microphone) found.microphone = file;
    if (name.starts_with(kCameraFilePrefix) && !found.camera) found.camera = file;
  }
  return found;
}

// The session in progress; the journal and note only with a capture folder.
struct CaptureCoordinator::Session {
  fs::path projectURL;
  CaptureOptions options;
  double startedAt = 0;
  // The capture folder's files before the capture started.
  std::vector<fs::path> filesBefore;
  std::optional<fs::path> journalPath;
  std::optional<fs::path> notePath;
  // Held locked while the recording runs, so no other coordinator salvages a live recording.
  std::shared_ptr<FileDescriptor> noteLock;
  // See `holdCaptureFolder`.
  std::shared_ptr<FileDescriptor> captureFolderHold;
};

CaptureCoordinator::CaptureCoordinator(std::unique_ptr<ScreenStreamCapture> screenCapture,
                                       std::shared_ptr<InputEventRecorder> inputRecorder, CaptureTimeouts timeouts,
                                       std::optional<fs::path> captureFolder)
    : screenCapture_(std::move(screenCapture)),
      inputRecorder_(std::move(inputRecorder)),
      stopTimeoutSeconds_(sanitizedTimeout(timeouts.stopSeconds)),
      startTimeoutSeconds_(sanitizedTimeout(timeouts.startSeconds)),
      captureFolder_(std::move(captureFolder)),
      writer_(captureFolder_),
      log_(kitFailureLog("CaptureCoordinator")),
      interruptionRelay_([this](const CaptureInterruption& interruption) { interruptions_.notify(interruption); }),
      captureInterruptions_(screenCapture_->subscribeInterruption(interruptionRelay_.offerer())),
      captureCalls_(log_) {
  salvageInterruptedRecordings();
  removeFilesOfKilledStarts();
}

CaptureCoordinator::~CaptureCoordinator() {
  captureInterruptions_.reset();
  // Asks each late call to stop and waits for it, within the runner's bound.
  captureCalls_.shutdown();
}

bool CaptureCoordinator::isRecording() const {
  const std::lock_guard guard(lock_);
  return activeSession_ != nullptr;
}

std::vector<CaptureTrackLoss> CaptureCoordinator::lastTakeTrackLosses() const {
  const std::lock_guard guard(lock_);
  return lastTakeTrackLosses_;
}

double CaptureCoordinator::cancelBoundSeconds(double timeoutSeconds) {
  const double quarter = timeoutSeconds * 0.25;
  if (std::isnan(quarter)) return 0.25;
  return std::min(std::max(quarter, 0.25), 2.0);
}

// --- races ---

template <class Operation>
bool CaptureCoordinator::runBounded(const char* threadName, double seconds, Operation operation,
                                    BlockingCallRunner::AtBound atBound) {
  const auto bound = std::chrono::nanoseconds(std::llround(seconds * 1e9));
  return captureCalls_.callWithin<std::monostate>(threadName, bound, std::move(operation), atBound).has_value();
}

void CaptureCoordinator::startCaptureWithTimeout(const CaptureOptions& options) {
  const bool finished = runBounded(
      "capture-start", startTimeoutSeconds_,
      [capture = screenCapture_, options](std::stop_token stop) { capture->start(options, std::move(stop)); },
      BlockingCallRunner::AtBound::AsksItToStop);
  if (!finished) throw CaptureCoordinatorError::startTimedOut(startTimeoutSeconds_);
}

ScreenCaptureResult CaptureCoordinator::stopCaptureWithTimeout() {
  // Shared with the worker: a stop that loses its race writes into it after this has returned.
  auto result = std::make_shared<ScreenCaptureResult>();
  const bool finished = runBounded(
      "capture-stop", stopTimeoutSeconds_,
      [capture = screenCapture_, result](std::stop_token stop) { *result = capture->stop(std::move(stop)); },
      BlockingCallRunner::AtBound::AsksItToStop);
  if (!finished) throw CaptureCoordinatorError::stopTimedOut(stopTimeoutSeconds_);
  return std::move(*result);
}

void CaptureCoordinator::cancelCaptureAfterFailure(double timeoutSeconds) {
  runBounded(
      "capture-cancel", cancelBoundSeconds(timeoutSeconds),
      [capture = screenCapture_](std::stop_token) { capture->cancelRecording(); },
      BlockingCallRunner::AtBound::LetsItRun);
}

// --- start ---

void CaptureCoordinator::startRecording(const fs::path& projectURL, const CaptureOptions& options) {
  {
    const std::lock_guard guard(lock_);
    if (activeSession_) throw CaptureCoordinatorError::alreadyRecording();
    lastTakeTrackLosses_.clear();
  }
  auto session = std::make_unique<Session>();
  session->projectURL = projectURL;
  session->options = options;
  session->captureFolderHold = holdCaptureFolder(captureFolder_);
  session->filesBefore = captureFolderListing();
  // Open before the start: a source that dies while the start completes still ends the take.
  interruptionRelay_.openTake();
  try {
    startCaptureWithTimeout(options);
  } catch (...) {
    interruptionRelay_.closeTake();
    cancelCaptureAfterFailure(startTimeoutSeconds_);
    throw;
  }
  session->startedAt = currentWallClockSeconds();
  armRecorder(*session);
  writeNote(*session, newCaptureFiles(session->filesBefore));
  const std::lock_guard guard(lock_);
  activeSession_ = std::move(session);
}

std::vector<fs::path> CaptureCoordinator::captureFolderListing() const {
  std::vector<fs::path> files;
  if (!captureFolder_) return files;
  std::error_code error;
  for (fs::directory_iterator it(*captureFolder_, error), end; !error && it != end; it.increment(error)) {
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> CaptureCoordinator::newCaptureFiles(const std::vector<fs::path>& before) const {
  std::vector<fs::path> added;
  for (fs::path& file : captureFolderListing()) {
    if (!std::binary_search(before.begin(), before.end(), file)) added.push_back(std::move(file));
  }
  return added;
}

void CaptureCoordinator::armRecorder(Session& session) {
  if (captureFolder_) {
    const fs::path journal =
        *captureFolder_ / (std::string(kJournalPrefix) + Uuid::random().toString() + std::string(kJournalExtension));
    try {
      inputRecorder_->start(journal);
      session.journalPath = journal;
      return;
    } catch (const std::exception& error) {
      // The recording goes on; only a crash would lose its events.
      log_.log("startRecording.journal", error, {{"path", journal.string()}});
    }
  }
  inputRecorder_->start();
}

void CaptureCoordinator::writeNote(Session& session, const std::vector<fs::path>& files) {
  const RecordedFiles found = classifyCaptureFiles(files);
  if (!captureFolder_ || !session.journalPath || !found.screen) return;
  CaptureSessionNote note;
  note.projectURL = fs::absolute(session.projectURL).lexically_normal();
  note.startedAt = session.startedAt;
  note.options = session.options;
  note.journalFileName = session.journalPath->filename().string();
  note.screenFileName = found.screen->filename().string();
  if (found.microphone) note.microphoneFileName = found.microphone->filename().string();
  if (found.camera) note.cameraFileName = found.camera->filename().string();
  const fs::path path = noteBesideJournal(*session.journalPath);
  try {
    writeFileAtomically(path, note.encode());
    auto lock = std::make_shared<FileDescriptor>(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (lock->get() < 0 || ::flock(lock->get(), LOCK_EX | LOCK_NB) != 0) throwFileError("Unable to lock", path, errno);
    session.notePath = path;
    session.noteLock = std::move(lock);
  } catch (const std::exception& error) {
    log_.log("startRecording.note", error, {{"path", path.string()}});
    removeQuietly(path);
  }
}

void CaptureCoordinator::discardRecordedFiles(const RecordedFiles& files) const {
  for (const std::optional<fs::path>& file : {files.screen, files.microphone, files.camera}) {
    if (!file || !fs::exists(fs::symlink_status(*file))) continue;
    removeQuietly(*file);
    log_.logInformation("discardTake", "A take that recorded nothing left this file, now removed.",
                        {{"path", file->string()}});
  }
}

void CaptureCoordinator::forgetSession(const Session& session) const {
  if (session.notePath) removeQuietly(*session.notePath);
  if (session.journalPath) removeQuietly(*session.journalPath);
}

// --- record operations ---

void CaptureCoordinator::recordMouseMove(double time, double x, double y) { inputRecorder_->recordMove(time, {x, y}); }

void CaptureCoordinator::recordMouseClick(double time, double x, double y, std::int64_t button) {
  inputRecorder_->recordClick(time, {x, y}, button);
}

void CaptureCoordinator::recordMouseDrag(double time, double x, double y) { inputRecorder_->recordDrag(time, {x, y}); }

void CaptureCoordinator::recordKeyPress(double time, std::string_view text, std::span<const KeyModifier> modifiers,
                                        KeyEventContentKind contentKind, bool isRepeat) {
  inputRecorder_->recordKey(time, text, modifiers, contentKind, isRepeat);
}

void CaptureCoordinator::recordCursorState(double time, double x, double y, bool visible,
                                           const CursorAppearance& appearance) {
  inputRecorder_->recordCursorState(time, {x, y}, visible, appearance);
}

// --- stop ---

ProjectPackage CaptureCoordinator::stopRecording(const EditsDocument& initialEdits) {
  Session session;
  {
    const std::lock_guard guard(lock_);
    if (!activeSession_) throw CaptureCoordinatorError::noActiveSession();
    session = *activeSession_;
  }
  // What fails from here on is the stop's to report.
  interruptionRelay_.closeTake();
  const auto endSession = [this] {
    const std::lock_guard guard(lock_);
    activeSession_.reset();
  };
  {
    const std::lock_guard guard(lock_);
    lastTakeTrackLosses_.clear();
  }

  ScreenCaptureResult capture;
  try {
    capture = stopCaptureWithTimeout();
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    const EventTimeline events = inputRecorder_->stop();
    cancelCaptureAfterFailure(stopTimeoutSeconds_);
    endSession();
    salvageAfterFailedStop(session, events, initialEdits, failure);
    std::rethrow_exception(failure);
  }

  const EventTimeline events = inputRecorder_->stop();
  if (capture.delivery) logDelivery(session.projectURL, *capture.delivery);
  try {
    const EventTimeline normalized = CaptureInputCoordinateNormalizer::normalizedTimeline(events, capture, session.options);
    std::exception_ptr firstFailure;
    ProjectPackage package =
        deliver(session.projectURL, capture, normalized, session.options, initialEdits, false, &firstFailure);
    // Delivered somewhere: the journal and the note are no longer needed.
    forgetSession(session);
    if (firstFailure) {
      log_.log("stopRecording.writePackage", "The recording was saved beside its project folder.",
               {{"projectURL", session.projectURL.string()}, {"savedURL", package.rootURL().string()}});
      std::rethrow_exception(firstFailure);
    }
    {
      const std::lock_guard guard(lock_);
      lastTakeTrackLosses_ = capture.trackLosses;
    }
    endSession();
    return package;
  } catch (...) {
    endSession();
    throw;
  }
}

void CaptureCoordinator::logDelivery(const fs::path& projectURL, const CaptureDeliveryReport& delivery) const {
  // The figures of every take, so drops under load are seen where they happen.
  log_.logInformation("stopRecording.delivery", delivery.line(projectURL.filename().string()));
}

ProjectPackage CaptureCoordinator::deliver(const fs::path& projectURL, ScreenCaptureResult& capture,
                                           const EventTimeline& events, const CaptureOptions& options,
                                           const EditsDocument& initialEdits, bool besideAPackage,
                                           std::exception_ptr* firstFailure) const {
  const auto now = std::chrono::system_clock::now();
  // A write that fails leaves no empty folder of its own making behind.
  const auto writeInto = [&](const fs::path& folder) {
    const bool existed = fs::exists(fs::symlink_status(folder));
    try {
      return writer_.write(folder, capture, events, options, initialEdits, now);
    } catch (...) {
      if (!existed) removeIfEmptyFolder(folder);
      throw;
    }
  };
  if (!besideAPackage || !holdsPackageOrFile(projectURL)) {
    try {
      return writeInto(projectURL);
    } catch (...) {
      *firstFailure = std::current_exception();
    }
  }
  try {
    return writeInto(CapturePackageWriter::recoveredFolder(projectURL));
  } catch (...) {
    if (*firstFailure) std::rethrow_exception(*firstFailure);
    throw;
  }
}

ScreenCaptureResult CaptureCoordinator::salvagedCapture(const RecordedFiles& files, double startedAt,
                                                       double fallbackEnd) const {
  const auto keepWhole = [this](const fs::path& file) {
    try {
      const media::KeptMovieFragments kept = media::keepWholeFragments(file);
      if (kept.cutBytes > 0) {
        log_.log("salvage.cutTornFragment", "The torn end of a recorded file was cut.",
                 {{"path", file.string()}, {"cutBytes", std::to_string(kept.cutBytes)}});
      }
    } catch (const std::exception& error) {
      // Kept as it is: a torn end is better than no recording.
      log_.log("salvage.cutTornFragment", error, {{"path", file.string()}});
    }
  };
  keepWhole(*files.screen);
  try {
    media::endMovieWithItsPicture(*files.screen);
  } catch (const std::exception& error) {
    log_.log("salvage.endWithPicture", error, {{"path", files.screen->string()}});
  }
  // The events end where the movie does, not when the failure was noticed.
  double endedAt = fallbackEnd;
  bool endedWithMovie = false;
  try {
    const double length = FFmpegCaptureMediaProbe().mediaInfo(*files.screen).duration;
    if (std::isfinite(length) && length > 0) {
      endedAt = startedAt + length;
      endedWithMovie = true;
    }
  } catch (const std::exception& error) {
    // Saved all the same: what the file holds may still be of use.
    log_.log("salvage.probe", error, {{"path", files.screen->string()}});
  }

  // The microphone's small packets and the camera's pictures may have reached the disk after the
  // movie's last whole fragment: each other file ends where the movie does (both are taken to
  // start with it), so the take's tracks agree in length.
  const auto keepUpToMovieEnd = [&](const fs::path& file) {
    keepWhole(file);
    if (!endedWithMovie) return;
    try {
      media::endFragmentedMovieAt(file, endedAt - startedAt);
    } catch (const std::exception& error) {
      log_.log("salvage.endWithMovie", error, {{"path", file.string()}});
    }
  };
  ScreenCaptureResult capture;
  capture.screenSourceURL = *files.screen;
  capture.startedAt = startedAt;
  capture.endedAt = endedAt;
  // Only a movie that tells its length says which input came too late for it.
  capture.endedEarly = endedWithMovie;
  if (files.microphone) {
    keepUpToMovieEnd(*files.microphone);
    capture.optionalAudio[AudioTrackDescriptor::Kind::microphone] = *files.microphone;
  }
  if (files.camera) {
    keepUpToMovieEnd(*files.camera);
    capture.cameraTrack = CameraCaptureTrackResult::make({*files.camera, startedAt, capture.endedAt});
  }
  return ScreenCaptureResult::make(std::move(capture));
}

void CaptureCoordinator::salvageAfterFailedStop(const Session& session, const EventTimeline& events,
                                                const EditsDocument& initialEdits,
                                                const std::exception_ptr& failure) const {
  RecordedFiles files = classifyCaptureFiles(newCaptureFiles(session.filesBefore));
  if (!files.screen || recordedNothing(*files.screen)) {
    // Nothing playable was recorded: nothing of the take is left for a later start to find.
    discardRecordedFiles(files);
    forgetSession(session);
    removeIfEmptyFolder(session.projectURL);
    return;
  }
  if (files.microphone && !nonEmptyFileTime(*files.microphone)) files.microphone.reset();
  if (files.camera && !nonEmptyFileTime(*files.camera)) files.camera.reset();
  try {
    ScreenCaptureResult capture = salvagedCapture(files, session.startedAt, currentWallClockSeconds());
    const EventTimeline normalized = CaptureInputCoordinateNormalizer::normalizedTimeline(events, capture, session.options);
    std::exception_ptr firstFailure;
    const ProjectPackage package =
        deliver(session.projectURL, capture, normalized, session.options, initialEdits, true, &firstFailure);
    forgetSession(session);
    log_.log("stopRecording.salvage", underlyingErrorText(failure),
             {{"projectURL", session.projectURL.string()}, {"savedURL", package.rootURL().string()}});
    addAutomaticZooms(package);
  } catch (const std::exception& error) {
    // The files, the journal and the note stay for the next coordinator.
    removeIfEmptyFolder(session.projectURL);
    log_.log("stopRecording.salvage", error, {{"projectURL", session.projectURL.string()}});
  }
}

void CaptureCoordinator::salvageInterruptedRecordings() {
  for (const fs::path& notePath : captureFolderListing()) {
    if (!CaptureSessionNote::isNoteFileName(notePath.filename().string())) continue;
    std::optional<fs::path> projectURL;
    try {
      const FileDescriptor lock(::open(notePath.c_str(), O_RDONLY | O_CLOEXEC));
      if (lock.get() < 0) throwFileError("Unable to open", notePath, errno);
      // A live recording of another process holds its note locked.
      if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) continue;
      const CaptureSessionNote note = CaptureSessionNote::decode(readFile(notePath, kMaxNoteBytes));
      projectURL = note.projectURL;
      salvageInterruptedRecording(notePath, note);
    } catch (const std::exception& error) {
      // Everything stays where it is for a later try; a recording its note names is told of.
      log_.log("salvageInterruptedRecordings", error, {{"notePath", notePath.string()}});
      if (projectURL) waiting_.push_back({*projectURL, std::current_exception()});
    }
  }
}

void CaptureCoordinator::removeFilesOfKilledStarts() const {
  if (!captureFolder_) return;
  const FileDescriptor folder(openFolder(*captureFolder_));
  // Another process's take that is starting or running holds the folder: its files may be empty yet.
  if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) return;
  // Salvaged or waiting, every take with a note has been dealt with; an empty file holds nothing.
  for (const fs::path& file : captureFolderListing()) {
    if (!isEmptyFileOfKilledStart(file)) continue;
    removeQuietly(file);
    log_.logInformation("removeFilesOfKilledStarts", "A start that was killed left this empty file, now removed.",
                        {{"path", file.string()}});
  }
}

void CaptureCoordinator::salvageInterruptedRecording(const fs::path& notePath, const CaptureSessionNote& note) {
  try {
    salvageInterruptedFiles(notePath, note);
  } catch (...) {
    // The note and the files stay for a later try, which makes the folder again.
    removeIfEmptyFolder(note.projectURL);
    throw;
  }
}

void CaptureCoordinator::addAutomaticZooms(const ProjectPackage& package) const {
  try {
    (void)openNewRecording(package);
  } catch (const std::exception& error) {
    // Saved all the same, without its automatic zooms.
    log_.log("salvage.addAutomaticZooms", error, {{"savedURL", package.rootURL().string()}});
  }
}

void CaptureCoordinator::salvageInterruptedFiles(const fs::path& notePath, const CaptureSessionNote& note) {
  const fs::path journal = *captureFolder_ / note.journalFileName;
  const auto forgetNote = [&] {
    removeQuietly(journal);
    removeQuietly(notePath);
  };
  // A process that died while writing the package has moved some files into the project folder
  // already: each is taken from where it is now.
  const auto locate = [&](const std::string& temporaryName, const std::string& packageName) -> std::optional<fs::path> {
    for (const fs::path& candidate : {*captureFolder_ / temporaryName, note.projectURL / packageName}) {
      if (nonEmptyFileTime(candidate)) return candidate;
    }
    return std::nullopt;
  };
  RecordedFiles files;
  files.screen = locate(note.screenFileName, CapturePackageWriter::kScreenFileName);
  if (note.microphoneFileName) {
    files.microphone =
        locate(*note.microphoneFileName, CapturePackageWriter::audioFileName(AudioTrackDescriptor::Kind::microphone));
  }
  if (note.cameraFileName) files.camera = locate(*note.cameraFileName, CapturePackageWriter::kCameraFileName);

  if (const std::optional<ProjectPackage> written = packageWrittenSince(note.projectURL, note.startedAt)) {
    // It died after the package was complete, before it could tidy up: only the tidying is left.
    for (const std::optional<fs::path>& file : {files.screen, files.microphone, files.camera}) {
      if (file && writer_.isTemporary(*file)) removeQuietly(*file);
    }
    forgetNote();
    // The stop adds them only after the note is gone.
    addAutomaticZooms(*written);
    log_.logInformation("salvageInterruptedRecordings", "An interrupted recording was saved.",
                        {{"notePath", notePath.string()}, {"savedURL", written->rootURL().string()}});
    salvaged_.push_back(*written);
    return;
  }
  if (!files.screen || recordedNothing(*files.screen)) {
    // The take recorded nothing before its process died: there is nothing to save, and its files
    // would otherwise be met at every start.
    RecordedFiles left;
    left.screen = *captureFolder_ / note.screenFileName;
    if (note.microphoneFileName) left.microphone = *captureFolder_ / *note.microphoneFileName;
    if (note.cameraFileName) left.camera = *captureFolder_ / *note.cameraFileName;
    discardRecordedFiles(left);
    forgetNote();
    removeIfEmptyFolder(note.projectURL);
    return;
  }

  const EventTimeline events = fs::exists(journal) ? readEventJournal(journal) : EventTimeline();
  double lastChange = std::max(*nonEmptyFileTime(*files.screen), nonEmptyFileTime(journal).value_or(0));
  if (files.microphone) lastChange = std::max(lastChange, *nonEmptyFileTime(*files.microphone));
  ScreenCaptureResult capture = salvagedCapture(files, note.startedAt, lastChange);
  const EventTimeline normalized = CaptureInputCoordinateNormalizer::normalizedTimeline(events, capture, note.options);
  std::exception_ptr firstFailure;
  ProjectPackage package =
      deliver(note.projectURL, capture, normalized, note.options, initialRecordingEdits(), true, &firstFailure);
  forgetNote();
  addAutomaticZooms(package);
  log_.logInformation("salvageInterruptedRecordings", "An interrupted recording was saved.",
                      {{"notePath", notePath.string()}, {"savedURL", package.rootURL().string()}});
  salvaged_.push_back(std::move(package));
}

}  // namespace zividadaz
