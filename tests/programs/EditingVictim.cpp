// The application as its entry starts it, on the display of its environment, with the project its
// argument names open in the editor and one edit made (the camera tile's width set to 0.33) and
// not saved. Says "edited" once the edit is made, then runs until its display goes, when Qt's X11
// platform ends the process without any quit road: the lost-display test's victim.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>

#include "app/editor/inspector/looks/CameraPiPEdits.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/entry/ApplicationSession.h"
#include "app/shell/entry/RendererChoice.h"

int main(int argc, char* argv[]) {
  using namespace zividadaz::app;
  if (argc != 2) return 2;
  const std::filesystem::path project = argv[1];
  RendererChoice::apply();
  QApplication application(argc, argv);
  ApplicationSession::configure();
  ApplicationSession session(application, ApplicationSession::Tray::none);
  if (!session.hasMainWindow()) return 1;
  RecorderAppModel& model = session.root().model();

  // The bootstrap, started by the main window's first frame, ends in the idle state; the project
  // opens after it, as one the user chose would.
  QTimer waitForIdle;
  bool opening = false;
  QObject::connect(&waitForIdle, &QTimer::timeout, [&] {
    if (opening || model.lifecycleTransitions().empty() || model.isBusy()) return;
    opening = true;
    waitForIdle.stop();
    model.openProjectSession(project, [&model] {
      EditorWorkspaceModel* workspace = model.editorWorkspace();
      if (workspace == nullptr) {
        std::fprintf(stdout, "not opened: %s\n", model.errorMessage().toStdString().c_str());
      } else {
        CameraPiPEdits(*workspace).setCameraPiPWidthFraction(0.33);
        std::fprintf(stdout, "edited\n");
      }
      std::fflush(stdout);
    });
  });
  waitForIdle.start(20);
  return QApplication::exec();
}
