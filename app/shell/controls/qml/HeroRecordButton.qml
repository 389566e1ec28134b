import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz.Design
import Zividadaz.Shell

// The large record control: an icon tile, a title over a subtitle of at most two lines and a
// chevron, on a card-like body that fills the width it is given. While recording the tile shows
// a pulsing square. Clicking emits `clicked`; a disabled button fades and casts no shadow.
T.Button {
    id: control

    property string title: ""
    property string subtitle: ""
    property int tone: StudioButtonTone.Primary
    property bool isRecording: false
    readonly property heroRecordButtonLook look: ShellLooks.heroRecordButton(tone, isRecording, enabled,
                                                                             RivudadiRudozi.appearance)

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    leftPadding: 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    opacity: look.opacity

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: AccessibilityText.description(isRecording ? "Recording active" : "Ready", "")

    background: ChromeShape {
        objectName: "chrome"
        radius: 18
        fillFirst: control.look.fillFirst
        fillSecond: control.look.fillSecond
        borderColor: control.look.border
        highlightColor: Qt.rgba(1, 1, 1, 0.12)
        highlightWidth: 0.8
        shadowColor: control.look.shadow
        shadowRadius: control.look.shadowRadius
        shadowOffsetY: control.look.shadowOffsetY
    }

    RowLayout {
        id: row
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        spacing: 14

        Item {
            objectName: "tile"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Accessible.ignored: true

            Rectangle {
                anchors.fill: parent
                radius: 14
                color: control.look.tileFill
            }
            Loader {
                objectName: "pulsingSquare"
                anchors.centerIn: parent
                active: control.look.glyph === HeroGlyph.PulsingSquare
                sourceComponent: PulseEffect {
                    isActive: true
                    Rectangle {
                        width: 14
                        height: 14
                        radius: 6
                        // The square reaches the button through the document's ids; the linter
                        // of Qt 6.4 cannot be told that is intended (a gap of the linter).
                        // qmllint disable unqualified
                        color: control.look.ink
                        // qmllint enable unqualified
                    }
                }
            }
            SymbolIcon {
                objectName: "xmark"
                anchors.centerIn: parent
                visible: control.look.glyph === HeroGlyph.Xmark
                name: "xmark"
                size: 14
                weight: Font.Bold
                color: RivudadiRudozi.primaryText
            }
            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                visible: control.look.glyph === HeroGlyph.Dot
                width: 14
                height: 14
                radius: 7
                color: control.look.ink
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            StudioText {
                objectName: "title"
                Layout.fillWidth: true
                text: control.title
                size: 14.5
                weight: Font.DemiBold
                color: control.look.ink
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            StudioText {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: control.subtitle
                size: 11
                weight: Font.Medium
                // Fainter than the title, still 4.5:1 on every tone's fill.
                color: RivudadiRudozi.withOpacity(control.look.ink, 0.9)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }

        Item {
            Layout.preferredWidth: 12
        }

        SymbolIcon {
            name: "chevron.right"
            size: 10
            weight: Font.DemiBold
            color: RivudadiRudozi.withOpacity(control.look.ink, 0.68)
            Accessible.ignored: true
        }
    }
}
