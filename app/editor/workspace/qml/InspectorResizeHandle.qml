import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The drag handle between the preview and inspector columns: a grip 4 by 92 points in the
// middle, whose colour shows idle, hovered and dragged; the whole handle is its hit area.
// Dragging to the left widens the inspector.
Item {
    id: handle

    required property EditorViewState viewState

    Accessible.ignored: true

    // Qt 6.4's qmllint does not know the cursor shapes (a gap of the linter, not of the runtime).
    // qmllint disable
    HoverHandler {
        id: hover
        cursorShape: handle.viewState.showsResizeCursor ? Qt.SizeHorCursor : Qt.ArrowCursor
        onHoveredChanged: handle.viewState.setInspectorResizeHovering(hovered)
    }
    // qmllint enable
    DragHandler {
        id: drag
        target: null
        dragThreshold: 0
        onTranslationChanged: {
            if (active)
                handle.viewState.dragInspectorHandle(translation.x);
        }
        onActiveChanged: {
            if (active)
                handle.viewState.dragInspectorHandle(translation.x);
            else
                handle.viewState.endInspectorHandleDrag(translation.x);
        }
    }

    ChromeShape {
        objectName: "grip"
        anchors.centerIn: parent
        width: 4
        height: 92
        radius: 2
        readonly property color tint: RivudadiRudozi.withOpacity(
            handle.viewState.isInspectorResizing ? RivudadiRudozi.accentStrong : RivudadiRudozi.panelBorder,
            handle.viewState.handleAccentOpacity)
        fillFirst: tint
        fillSecond: tint
        borderColor: Qt.rgba(1, 1, 1, handle.viewState.isInspectorResizing ? 0.18 : 0.08)
        borderWidth: 1
        shadowColor: RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, handle.viewState.isInspectorResizing ? 0.28 : 0)
        shadowRadius: handle.viewState.isInspectorResizing ? 10 : 0
    }

    StudioHelp {
        text: "Drag to resize the inspector."
    }
}
