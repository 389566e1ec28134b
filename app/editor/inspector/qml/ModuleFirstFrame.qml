import QtQuick

// Tells when the first frame of `view`'s window since the view was made has begun: what a module
// builds or reads only after that frame (rows below the window's edge, folders on disk) waits for
// `begun`, since started earlier it would take the turns of the event loop that come before the
// frame. Setting `begun` back to false waits for the next frame again.
//
//   ModuleFirstFrame { id: firstFrame; view: module; onBegan: Qt.callLater(module.offerAllRows) }
//
// view    Item  the module view whose window is watched
// begun   bool  whether the frame has begun (writable: false waits again)
// began()       the frame has begun
QtObject {
    id: firstFrame

    required property Item view
    property bool begun: false

    signal began

    // Qt 6.4's qmllint does not resolve Connections (a gap of the linter, not of the runtime).
    // qmllint disable
    property Connections watch: Connections {
        target: firstFrame.begun ? null : firstFrame.view.Window.window
        function onAfterAnimating() {
            firstFrame.begun = true;
            firstFrame.began();
        }
    }
    // qmllint enable
}
