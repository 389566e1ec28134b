// zividadaz-gallery [--appearance light|dark] [--grab DIR]
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>
#include <cstring>

#include "app/design/color/RivudadiRudozi.h"
#include "app/gallery/GalleryGrabber.h"
#include "app/gallery/GalleryPages.h"

namespace {

using zividadaz::app::RivudadiRudozi;
namespace gallery = zividadaz::app::gallery;

int warningCount = 0;

// While grabbing, any warning (a QML error in a page, a missing symbol) fails the run.
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) ++warningCount;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool wantsGrab(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--grab") == 0 || std::strncmp(argv[i], "--grab=", 7) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  const bool grabbing = wantsGrab(argc, argv);
  if (grabbing) {
    // Grabs are compared across machines: draw on the CPU, the same everywhere.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  QGuiApplication application(argc, argv);
  if (grabbing) {
    // After the platform's own start-up notes, which are about the environment.
    qInstallMessageHandler(countWarnings);
  }
  QGuiApplication::setApplicationName(QStringLiteral("zividadaz-gallery"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Every design component in every state."));
  parser.addHelpOption();
  const QCommandLineOption appearanceOption(QStringLiteral("appearance"), QStringLiteral("light or dark"),
                                            QStringLiteral("appearance"), QStringLiteral("light"));
  const QCommandLineOption grabOption(QStringLiteral("grab"), QStringLiteral("Write one PNG per page into DIR and exit."),
                                      QStringLiteral("DIR"));
  parser.addOption(appearanceOption);
  parser.addOption(grabOption);
  parser.process(application);

  const QString appearance = parser.value(appearanceOption);
  if (appearance != QStringLiteral("light") && appearance != QStringLiteral("dark")) {
    std::fprintf(stderr, "zividadaz-gallery: --appearance must be light or dark, not \"%s\"\n", qPrintable(appearance));
    return 2;
  }
  RivudadiRudozi::shared().setAppearance(appearance == QStringLiteral("dark") ? RivudadiRudozi::Dark
                                                                              : RivudadiRudozi::Light);

  const QList<QUrl> pages = gallery::galleryPages();
  QVariantList pageUrls;
  QStringList pageNames;
  for (const QUrl& page : pages) {
    pageUrls.append(page);
    pageNames.append(gallery::galleryPageName(page));
  }

  QQmlApplicationEngine engine;
  gallery::prepareGalleryEngine(engine);
  engine.setInitialProperties({{QStringLiteral("pages"), pageUrls},
                               {QStringLiteral("pageNames"), pageNames},
                               {QStringLiteral("chromeless"), grabbing}});
  engine.load(gallery::galleryWindowUrl());
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (window == nullptr) {
    std::fprintf(stderr, "zividadaz-gallery: the gallery window did not load\n");
    return 1;
  }
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&sinceStart, once = true]() mutable {
    if (once) std::fprintf(stderr, "zividadaz-gallery: first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
    once = false;
  });
  window->show();

  if (!grabbing) {
    return QGuiApplication::exec();
  }
  gallery::GalleryGrabber grabber(*window, pages, QDir(parser.value(grabOption)));
  const bool written = grabber.grabAll();
  if (warningCount > 0) {
    std::fprintf(stderr, "zividadaz-gallery: %d warning(s) while grabbing\n", warningCount);
    return 1;
  }
  return written ? 0 : 1;
}
