#pragma once

class QQmlEngine;

namespace zividadaz::app {

// Readies a QML engine for the application's modules (Zividadaz, Zividadaz.Design), which live in
// the resources under qrc:/qt/qml: Qt 6.4 does not search there by itself. Every engine the
// application creates goes through here; it also starts the keyboard focus indication of every
// window, the rule that a double click's second click does not reach under a popup its first
// closed, and the rule that a held key presses a control once. (The modules' registrations stay
// linked because ZividadazApp links each module's plugin target, whose generated import comes
// along.)
void prepareQmlEngine(QQmlEngine& engine);

}  // namespace zividadaz::app
