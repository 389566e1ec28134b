#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

namespace zividadaz::app {

// Shows a file or folder in the desktop's file manager. Main thread.
class FileRevealing {
 public:
  virtual ~FileRevealing() = default;
  virtual void reveal(const std::filesystem::path& item) = 0;
};

// The file manager's `org.freedesktop.FileManager1.ShowItems` (the item selected in its folder),
// or `ShowFolders` for a folder, which is opened itself; without one on the session bus, the
// folder (the item's, or the item when it is one) handed to the desktop's opener (xdg-open).
// When the opener is missing or gives up (no program opens folders), the user is told that the
// folder could not be opened instead of seeing nothing happen: at once when it is missing, in one
// notice over the window that asked.
class FileRevealer final : public QObject, public FileRevealing {
  Q_OBJECT

 public:
  // Opens `folder` and calls `done` once with whether a program took it; may call it later.
  using Opener = std::function<void(const QString& folder, std::function<void(bool opened)> done)>;
  // Shows the failure to the user.
  using Notice = std::function<void(const QString& title, const QString& detail)>;

  static constexpr auto kFailureTitle = "Could not open the folder";

  explicit FileRevealer(Opener opener = {}, Notice notice = {}, QObject* parent = nullptr);

  void reveal(const std::filesystem::path& item) override;

  // What the notice says for `folder`.
  static QString failureDetail(const QString& folder);
  // The notice's detail as shown: the path on a line of its own, never broken inside a name.
  static QString noticeMarkup(const QString& detail);

 private:
  void openWithDesktopOpener(const QString& folder, std::function<void(bool opened)> done);
  static void showNotice(const QString& title, const QString& detail);

  Opener opener_;
  Notice notice_;
};

}  // namespace zividadaz::app
