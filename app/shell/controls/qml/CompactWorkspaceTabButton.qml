import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design
import Zividadaz.Shell

// One segment of the Record/Editor switcher: icon and title centred in the width it is given;
// the selected segment is blue with dark text in both appearances. Clicking emits `clicked`.
T.Button {
    id: control

    // A symbol name; T.Button keeps `icon` for itself.
    property string iconName: ""
    property string title: ""
    property bool isSelected: false
    readonly property workspaceTabButtonLook look: ShellLooks.workspaceTabButton(isSelected,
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
    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: AccessibilityText.description(isSelected ? "Current workspace" : "Inactive", "")

    background: ChromeShape {
        objectName: "chrome"
        radius: 10
        fillFirst: control.look.fillFirst
        fillSecond: control.look.fillSecond
        borderColor: control.look.border
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 7

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: 11
            weight: Font.DemiBold
            color: control.look.foreground
        }
        StudioText {
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            size: 11.5
            weight: Font.DemiBold
            color: control.look.foreground
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
