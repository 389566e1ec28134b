import QtQuick
import QtQuick.Controls.Basic
import Zividadaz.Design

// The speaker notes during a countdown and a recording: large text over the studio background,
// scrolled by hand. Closing the panel only hides it.
Window {
    id: panel

    property string notes: ""

    title: "Teleprompter"
    width: 420
    height: 520
    color: "transparent"
    // The linter of Qt 6.4 does not know window flags (a gap of the linter).
    // qmllint disable
    flags: Qt.Tool | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    // qmllint enable

    // Hidden, never closed: a close of the last window could end the application while the main
    // window is hidden for a recording. The close event's type is private to Qt Quick.
    // qmllint disable
    onClosing: (close) => {
        close.accepted = false
        panel.hide()
    }
    // qmllint enable

    StudioBackground {
        anchors.fill: parent
        enabled: false
    }

    StudioScrollView {
        id: scroller
        objectName: "notesScroller"
        anchors.fill: parent
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        StudioText {
            objectName: "notesText"
            width: scroller.availableWidth
            padding: 24
            text: panel.notes.length > 0 ? panel.notes : "Speaker notes stay here during countdown and recording."
            size: 24
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
