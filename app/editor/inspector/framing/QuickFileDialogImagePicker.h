#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "app/editor/inspector/framing/BackgroundImagePicking.h"

class QPalette;
class QQmlEngine;
class QQuickItem;

namespace zividadaz::app {

// The background picker of the application: a Qt Quick file dialog for one existing picture file
// (no folders, no multiple selection, picture types only) whose accept button reads
// "Import Background", modal over the application. A second request while one dialog is open is
// refused with no answer given to it (the user is still answering the first).
//
// Main thread only. Made over the engine of the view that asks, with that view's item as the
// dialog's parent so that it opens over the view's window.
class QuickFileDialogImagePicker : public QObject, public BackgroundImagePicking {
  Q_OBJECT

 public:
  static constexpr const char* kAcceptLabel = "Import Background";
  // "Images (*.png *.jpg ...)": the picture types the background catalog lists.
  static QString nameFilter();
  // Where the dialog opens: the user's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, else
  // ~/Pictures) when it exists, else the home folder; never the process's working folder.
  static QUrl startFolder();

  QuickFileDialogImagePicker(QQmlEngine& engine, QObject* dialogParent, QObject* parent = nullptr);

  void pickImage(Chosen chosen) override;

  // The dialog while one is open, else null (for tests that answer it).
  QObject* openDialog() const { return dialog_; }

 private slots:
  void dialogAccepted() { finish(true); }
  void dialogRejected() { finish(false); }

 private:
  void finish(bool accepted);
  void paintInAppColours(QObject* dialog);
  static void paintControls(QQuickItem* item, const QPalette& colours);

  QQmlEngine& engine_;
  QPointer<QObject> dialogParent_;
  QPointer<QObject> dialog_;
  Chosen pending_;  // the answer of the open dialog
};

}  // namespace zividadaz::app
