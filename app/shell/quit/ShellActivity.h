#pragma once

#include <QObject>

#include <functional>

namespace zividadaz::app {

class EditorExportRun;
class RecorderAppModel;
struct RecorderCommands;

// What the quit and close rules read of the recorder, and the things they ask of it. The
// application's is `RecorderShellActivity`; tests script their own. Main thread.
class ShellActivity : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual bool isRecording() const = 0;
  // A preflight, the start or the stop of a recording is in progress.
  virtual bool isBusy() const = 0;
  virtual bool isExporting() const = 0;
  // Stops the running recording as the Stop control does, saving it as a project.
  virtual void stopRecording() = 0;
  // Cancels the running export; its movie is not kept.
  virtual void cancelExport() = 0;
  // The open project has edits its file does not hold yet.
  virtual bool hasUnsavedEdits() const = 0;
  // Writes them as the Save command does, a failure shown as it shows one; `done` follows on the
  // main thread, `saved` true when nothing is left unwritten.
  virtual void saveEdits(std::function<void(bool saved)> done) = 0;
  // Writes them at once on the calling thread, for the process's last moment; a failure is logged.
  virtual void saveEditsNow() = 0;
  // A failed save held a quit: the failure shown says that the next quit ends without the edits.
  virtual void warnNextQuitDiscardsEdits() = 0;

  // Nothing records, starts, stops or exports.
  bool isIdle() const { return !isRecording() && !isBusy() && !isExporting(); }

 signals:
  // One of the three states changed.
  void changed();
};

// The recorder model's activity, and that of the export beside it.
class RecorderShellActivity final : public ShellActivity {
  Q_OBJECT

 public:
  RecorderShellActivity(RecorderAppModel& model, EditorExportRun& exportRun, const RecorderCommands& commands,
                        QObject* parent = nullptr);

  bool isRecording() const override;
  bool isBusy() const override;
  bool isExporting() const override;
  void stopRecording() override;
  void cancelExport() override;
  bool hasUnsavedEdits() const override;
  void saveEdits(std::function<void(bool saved)> done) override;
  void saveEditsNow() override;
  void warnNextQuitDiscardsEdits() override;

 private:
  RecorderAppModel& model_;
  EditorExportRun& exportRun_;
  const RecorderCommands& commands_;
};

}  // namespace zividadaz::app
