import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design
import Zividadaz.Shell

// The compact secondary action of the launcher, the record controls and the editor host: an icon
// tile and a one-line title. Clicking emits `clicked`; a disabled button fades to 0.45.
T.Button {
    id: control

    property string title: ""
    // A symbol name; T.Button keeps `icon` for itself.
    property string iconName: ""
    property int tone: StudioButtonTone.Secondary
    readonly property shellActionButtonLook look: ShellLooks.shellActionButton(tone, enabled,
                                                                               RivudadiRudozi.appearance)

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    implicitWidth: 24 + row.spacing + titleText.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    opacity: look.opacity

    Accessible.role: Accessible.Button
    Accessible.name: title

    background: ChromeShape {
        objectName: "chrome"
        radius: 12
        fillFirst: control.look.fillFirst
        fillSecond: control.look.fillSecond
        borderColor: control.look.border
    }

    Row {
        id: row
        x: control.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7

        ChromeShape {
            objectName: "iconTile"
            width: 24
            height: 24
            radius: 9
            fillFirst: control.look.iconFillFirst
            fillSecond: control.look.iconFillSecond
            Accessible.ignored: true

            SymbolIcon {
                anchors.centerIn: parent
                name: control.iconName
                size: 10
                weight: Font.Bold
                color: control.look.iconColour
            }
        }
        StudioText {
            id: titleText
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, control.availableWidth - 31))
            text: control.title
            size: 11.5
            weight: Font.DemiBold
            color: control.look.ink
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
