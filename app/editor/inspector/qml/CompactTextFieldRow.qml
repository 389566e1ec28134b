import QtQml
import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Editor

// A caption above a single-line text field, for the texts of the inspector modules.
//
//   CompactTextFieldRow {
//       title: "Text"
//       placeholder: "Zividadaz"
//       text: watermark.fieldText                  // the model's value
//       workspace: module.workspace
//       onEdited: text => watermark.editField(text)  // the module's presenter writes it
//   }
//
// title        string  10.5-point semibold caption; also the field's spoken name
// placeholder  string  shown while the field is empty
// text         string  the model's value, shown while the field is not being edited
// workspace    EditorWorkspaceModel  optional; while set, one focus of the field (an editing
//              session) is one undo step of it
// edited(string text)  every change the user makes, at once, with the field's whole text
//
// While the field has focus it keeps what the user typed: the model's answer (a setter that trims
// white space, say) does not rewrite it, so a blank between two words survives being typed. When
// focus leaves, the field shows `text` again. Every keystroke still reaches the model (and the
// preview) at once, inside the workspace's gesture scope, so the session records one step however
// long the text. A control that takes the focus when used (buttons, switches, the inspector's
// chips) ends the session before it edits; a control that does not would join the session's step.
// It takes its parent's width unless given one.
Column {
    id: row

    property string title: ""
    property string placeholder: ""
    property string text: ""
    property EditorWorkspaceModel workspace: null

    signal edited(string text)

    // The workspace whose gesture scope this row opened; null while none is open.
    property EditorWorkspaceModel openScope: null

    function openSession() {
        if (openScope === null && workspace !== null) {
            openScope = workspace;
            openScope.beginEditGesture();
        }
    }
    function closeSession() {
        if (openScope !== null) {
            const scope = openScope;
            openScope = null;
            scope.endEditGesture();
        }
    }

    width: parent ? parent.width : implicitWidth
    spacing: 5

    // A row destroyed while editing (its module closed) still closes its scope.
    Component.onDestruction: closeSession()

    StudioText {
        objectName: "caption"
        width: parent.width
        text: row.title
        size: 10.5
        weight: Font.DemiBold
        color: RivudadiRudozi.secondaryText
        elide: Text.ElideRight
    }

    StudioField {
        width: parent.width
        cornerRadius: 12

        TextField {
            id: field
            objectName: "field"
            width: parent.width
            background: null
            padding: 0
            placeholderText: row.placeholder
            placeholderTextColor: RivudadiRudozi.tertiaryText
            Accessible.name: row.title

            onActiveFocusChanged: activeFocus ? row.openSession() : row.closeSession()
            onTextEdited: row.edited(text)
        }

        // The model's value only while nobody is typing; kept, not restored, when typing starts.
        // Qt 6.4's qmllint does not resolve Binding (a gap of the linter, not of the runtime).
        // qmllint disable
        Binding {
            target: field
            property: "text"
            value: row.text
            when: !field.activeFocus
            restoreMode: Binding.RestoreNone
        }
        // qmllint enable
    }
}
