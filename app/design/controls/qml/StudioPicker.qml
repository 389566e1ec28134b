import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// The picker of the design system: a field-like button showing the chosen option's text (or the
// placeholder) with an up-down chevron; pressing it opens a StudioMenu of the options below it,
// the chosen one checked. The caller owns the choice: `selectedKey` goes in, and a choice emits
// `chosen(key)` without writing `selectedKey`, so the mark always follows the caller's value.
//
// options       var     array of { key: string, text: string }, shown in that order
// selectedKey   string  the chosen option's key; no option has it: the placeholder shows
// placeholder   string  shown while nothing is chosen
// chosen(string key)    an option was picked (also the chosen one again)
AbstractButton {
    id: picker

    property var options: []
    property string selectedKey: ""
    property string placeholder: ""

    signal chosen(string key)

    readonly property var selectedOption: options.find(option => option.key === selectedKey)
    readonly property string shownText: selectedOption ? String(selectedOption.text) : placeholder

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    implicitWidth: 160
    implicitHeight: 32
    leftPadding: 12
    rightPadding: 30
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.description: shownText

    onClicked: menu.openBelow(picker, false)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Down) {
            menu.openBelow(picker, false);
            event.accepted = true;
        }
    }

    background: ChromeShape {
        radius: 12
        fillFirst: RivudadiRudozi.fieldBackground
        fillSecond: RivudadiRudozi.fieldBackground
        borderColor: picker.activeFocus ? RivudadiRudozi.fieldFocus : RivudadiRudozi.fieldBorder
    }
    contentItem: StudioText {
        objectName: "pickerText"
        text: picker.shownText
        size: 12.5
        weight: Font.Medium
        color: picker.selectedOption ? RivudadiRudozi.primaryText : RivudadiRudozi.tertiaryText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    SymbolIcon {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.up.chevron.down"
        size: 10
        color: RivudadiRudozi.secondaryText
    }

    StudioMenu {
        id: menu
        objectName: "pickerMenu"
        minimumWidth: picker.width
        entries: picker.options.map(option => ({
                    key: option.key,
                    text: option.text,
                    checked: option.key === picker.selectedKey
                }))
        onTriggered: key => picker.chosen(key)
    }
}
