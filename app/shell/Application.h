#pragma once

#include <QUrl>
#include <QVariantMap>

class QQmlApplicationEngine;

namespace zividadaz::app {

// The QML file of the main window, inside the app's QML module.
QUrl mainWindowUrl();

// Loads the main window into `engine`, handing it `models` as its initial (required) properties:
// the one way models reach QML. Returns false when QML failed to create it.
bool loadMainWindow(QQmlApplicationEngine& engine, const QVariantMap& models = {});

// The process entry: builds the Qt application, shows the main window and runs the event loop.
int runApplication(int argc, char* argv[]);

}  // namespace zividadaz::app
