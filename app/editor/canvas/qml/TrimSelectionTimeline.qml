import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The trim bar: the take as a track, the kept range as a band between two handles, and the
// playhead. Pressing or dragging the bar or the knob scrubs; dragging a handle moves that end. The
// knob and both handles are Tab stops that move by keys (TrimSelectionLayout's key targets), each
// press reported like a whole drag. It holds no state: every change of a drag, the press
// included, reports a time and the owner clamps.
Item {
    id: bar

    property real duration: 0
    property real playhead: 0
    property real trimStart: 0
    property real trimEnd: 0
    property real handleWidth: 10
    // The step of Left and Right.
    property real frameInterval: 1 / 30

    signal playheadChange(real seconds)
    signal trimStartChange(real seconds)
    signal trimEndChange(real seconds)
    // Around every drag, for the owner's undo grouping.
    signal dragStarted()
    signal dragEnded()

    implicitHeight: 28
    height: 28

    Accessible.role: Accessible.Slider
    Accessible.name: "Trim range"
    Accessible.description: layout.accessibleValue

    TrimSelectionLayout {
        id: layout
        barWidth: bar.width
        barHeight: bar.height
        duration: bar.duration
        handleWidth: bar.handleWidth
        trimStart: bar.trimStart
        trimEnd: bar.trimEnd
        playhead: bar.playhead
        frameInterval: bar.frameInterval
    }

    // A key the layout places (not a number otherwise) is taken, and reported as a drag of its own.
    function moveByKey(event: KeyEvent, seconds: real, report: var) {
        if (isNaN(seconds)) return;
        event.accepted = true;
        bar.dragStarted();
        report(seconds);
        bar.dragEnded();
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.12)
        Accessible.ignored: true
    }

    Item {
        anchors.fill: parent
        clip: true
        SignalGridBackdrop {
            anchors.fill: parent
            spacing: layout.gridSpacing
            majorEvery: 2
            lineOpacity: 0.18
        }
    }

    PointerDragArea {
        objectName: "scrubArea"
        anchors.fill: parent
        space: bar
        onDragStarted: bar.dragStarted()
        onDragChanged: (x) => bar.playheadChange(layout.timeAt(x))
        onDragEnded: bar.dragEnded()
    }

    Rectangle {
        objectName: "track"
        y: layout.midY - 3
        width: bar.width
        height: 6
        radius: 3
        color: RivudadiRudozi.withOpacity(RivudadiRudozi.insetBackground, 0.95)
        border.width: 1
        border.color: RivudadiRudozi.insetBorder
    }

    Rectangle {
        objectName: "band"
        x: layout.startX
        y: layout.midY - 3
        width: layout.selectionWidth
        height: 6
        radius: 3
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.88) }
            GradientStop { position: 1; color: RivudadiRudozi.withOpacity(RivudadiRudozi.accentCool, 0.9) }
        }
    }

    Rectangle {
        objectName: "playheadLine"
        x: layout.playX - width / 2
        y: 4
        width: 1.5
        height: Math.max(bar.height - 8, 0)
        color: RivudadiRudozi.withOpacity(RivudadiRudozi.danger, 0.88)
    }

    Rectangle {
        objectName: "knob"
        x: layout.playX - 4
        y: layout.midY - 4
        width: 8
        height: 8
        radius: 4
        color: RivudadiRudozi.panelBackground
        border.width: 1.5
        border.color: RivudadiRudozi.withOpacity(RivudadiRudozi.danger, 0.92)
        activeFocusOnTab: true
        Keys.onPressed: (event) => bar.moveByKey(event, layout.playheadKeyTarget(event.key, event.modifiers),
                                                 (seconds) => bar.playheadChange(seconds))

        PointerDragArea {
            anchors.fill: parent
            space: bar
            onDragStarted: bar.dragStarted()
            onDragChanged: (x) => bar.playheadChange(layout.timeAt(x))
            onDragEnded: bar.dragEnded()
        }
    }

    TrimHandle {
        objectName: "startHandle"
        space: bar
        centreX: layout.startX
        centreY: layout.midY
        width: bar.handleWidth
        color: RivudadiRudozi.accentStrong
        label: "Trim start"
        onDragStarted: bar.dragStarted()
        onPointerMoved: (x) => bar.trimStartChange(layout.timeAt(x))
        onDragEnded: bar.dragEnded()
        Keys.onPressed: (event) => bar.moveByKey(event, layout.startKeyTarget(event.key, event.modifiers),
                                                 (seconds) => bar.trimStartChange(seconds))
    }

    TrimHandle {
        objectName: "endHandle"
        space: bar
        centreX: layout.endX
        centreY: layout.midY
        width: bar.handleWidth
        color: RivudadiRudozi.accentCool
        label: "Trim end"
        onDragStarted: bar.dragStarted()
        onPointerMoved: (x) => bar.trimEndChange(layout.timeAt(x))
        onDragEnded: bar.dragEnded()
        Keys.onPressed: (event) => bar.moveByKey(event, layout.endKeyTarget(event.key, event.modifiers),
                                                 (seconds) => bar.trimEndChange(seconds))
    }
}
