import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Editor

// The brand-kit manager sheet's content: its header with "Done" (which closes the sheet through
// the view state's flag) over a scrolling BrandKitInspector. The sheet that holds it gives it at
// least 480 by 420 points over the window background.
Column {
    id: sheet

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState

    spacing: 12

    Item {
        objectName: "managerHeader"
        width: sheet.width
        implicitHeight: Math.max(header.implicitHeight, doneButton.implicitHeight)

        InspectorCompactSectionHeader {
            id: header
            width: parent.width - 10 - doneButton.width - 10
            eyebrow: "Utilities"
            title: "Brand Kit Manager"
            subtitle: "Rename, duplicate, delete, reset, and reload kits outside the main editing path."
            tone: StudioBadgeTone.Cool
        }
        StudioButton {
            id: doneButton
            objectName: "doneButton"
            anchors.right: parent.right
            anchors.top: parent.top
            text: "Done"
            tone: StudioButtonTone.Ghost
            onClicked: sheet.viewState.isBrandKitManagerPresented = false
        }
    }

    StudioScrollView {
        id: scroll
        objectName: "managerScroll"
        width: sheet.width
        height: Math.max(0, sheet.height - y)

        BrandKitInspector {
            width: scroll.availableWidth
            workspace: sheet.workspace
            viewState: sheet.viewState
        }
    }
}
