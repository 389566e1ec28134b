import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Typing module: the looks, which alone switch the overlay, and the "Advanced timing" group
// with the four timing steppers while the overlay is on, or the notice that it is off.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    TypingInspectorRows {
        id: rows
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Typing"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        objectName: "looks"
        workspace: module.workspace
        moduleName: "Typing"
    }
    InspectorCompactDisclosure {
        objectName: "advanced"
        width: parent.width
        title: "Advanced timing"
        subtitle: "Burst grouping, hold, fade, and chip density stay secondary to the preset row."
        tone: StudioBadgeTone.Accent
        expanded: module.viewState.isTypingAdvancedExpanded
        onToggleRequested: module.viewState.isTypingAdvancedExpanded = !module.viewState.isTypingAdvancedExpanded

        // Qt 6.4's qmllint does not see the document's ids inside an inline component (a gap of
        // the linter, not of the runtime).
        // qmllint disable unqualified
        content: Component {
            Column {
                spacing: 10

                InspectorStepperRowView { row: rows.burstGap }
                InspectorStepperRowView { row: rows.hold }
                InspectorStepperRowView { row: rows.fade }
                InspectorStepperRowView { row: rows.maxVisibleChips }
                // Built only while shown: the overlay is usually on.
                Loader {
                    width: parent.width
                    visible: rows.showsNotice
                    active: rows.showsNotice
                    sourceComponent: InspectorCompactUtilityRow {
                        objectName: "typingOffNotice"
                        title: "Typing overlay is off"
                        subtitle: "Turn on a preset first if you want to fine tune timing."
                        icon: "eye.slash"
                        tone: StudioBadgeTone.Neutral
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
