#pragma once

#include <QUrl>

class QQmlApplicationEngine;

namespace zividadaz::app {

// The QML file of the main window, inside the app's QML module.
QUrl mainWindowUrl();

// Loads the main window into `engine`; returns false when QML failed to create it.
bool loadMainWindow(QQmlApplicationEngine& engine);

// The process entry: builds the Qt application, shows the main window and runs the event loop.
int runApplication(int argc, char* argv[]);

}  // namespace zividadaz::app
