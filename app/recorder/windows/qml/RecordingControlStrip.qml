import QtQuick
import Zividadaz.Design
import Zividadaz.Recorder

// The floating strip while a recording runs: a live dot and badge, the source's title, the
// elapsed time and the Stop button, on the design system's panel chrome.
Window {
    id: stripWindow

    required property RecordingControlStripModel strip

    width: 352
    height: 78
    color: "transparent"
    // What the user types during a take is for the recorded application: the strip never takes
    // the focus, and its Stop button works by a click.
    // The linter of Qt 6.4 does not know window flags (a gap of the linter).
    // qmllint disable
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    // qmllint enable

    StudioPanel {
        objectName: "panel"
        anchors.fill: parent
        cornerRadius: 20
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0

        Item {
            width: 352
            height: 78

            Row {
                x: 14
                y: 12
                width: parent.width - 28
                height: parent.height - 24
                spacing: 12

                Column {
                    width: parent.width - stopButton.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6

                    Row {
                        spacing: 6
                        // The dot glows with a shadow of its own colour; drawn into the picture,
                        // so it needs no compositor.
                        ChromeShape {
                            objectName: "liveDot"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            fillFirst: RivudadiRudozi.danger
                            fillSecond: RivudadiRudozi.danger
                            borderColor: "transparent"
                            highlightColor: "transparent"
                            shadowColor: RivudadiRudozi.withOpacity(RivudadiRudozi.danger, 0.6)
                            shadowRadius: 10
                        }
                        StudioBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            title: "LIVE"
                            tone: StudioBadgeTone.Danger
                        }
                        StudioText {
                            objectName: "sourceTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, parent.parent.width - x)
                            text: stripWindow.strip.sourceTitle
                            size: 13
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                    StudioText {
                        objectName: "elapsed"
                        text: stripWindow.strip.elapsedText
                        size: 18
                        weight: Font.Bold
                        monospaced: true
                        color: RivudadiRudozi.secondaryText
                        maximumLineCount: 1
                    }
                }

                StudioButton {
                    id: stopButton
                    objectName: "stopButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Stop"
                    symbol: "stop.fill"
                    tone: StudioButtonTone.Destructive
                    onClicked: stripWindow.strip.stop()
                }
            }
        }
    }
}
