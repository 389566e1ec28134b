import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Editor

// The Zoom module: the generate button with the zoom count, then one row per zoom segment (or the
// empty row). A row's header toggles its controls open — any number of rows at once, kept in the
// view state by segment id, so a row stays open while the track is regenerated and re-sorted.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    readonly property int expandDuration: reduceMotion ? 0 : 160
    // The least distance from one row's top to the next (a collapsed card, at least 28 + 12 high,
    // and the rows' spacing), and a collapsed row's height as last built: what a row not built
    // yet holds.
    readonly property real leastRowPitch: 28 + 12 + 6
    // Where the first row starts at the least: below the header and the generate row (the empty
    // row is not shown while there are rows).
    readonly property real rowsTop: moduleHeader.implicitHeight + spacing + actions.implicitHeight + spacing
    property real collapsedRowHeight: 42
    // The rows' card fill, read once for all of them.
    readonly property diagonalFill cardFill: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance)
    // Whether the module's first frame has begun: the rows below the window's edge are built after
    // it.
    readonly property alias shown: firstFrame.begun
    // Whether the list offers all its rows: from the event loop's turn after the first frame began.
    property bool allRowsOffered: false

    spacing: 10

    ModuleFirstFrame {
        id: firstFrame
        view: module
        onBegan: Qt.callLater(module.offerAllRows)
    }

    // Not called once the module is gone.
    function offerAllRows() {
        allRowsOffered = true;
    }

    ZoomSegmentListModel {
        id: segments
        workspace: module.workspace
        // Until the module's first frame is done only the rows that may lie in the window (counted
        // from the module's top, so a few more): the others, each a loader with its bindings, come
        // in after that frame.
        rowLimit: module.allRowsOffered ? -1 : InspectorViewport.rowsThatMayShow(module, module.leastRowPitch)
    }

    InspectorModuleHeader {
        id: moduleHeader
        title: "Zoom"
        subtitle: module.moduleDescription
    }

    Item {
        id: actions
        width: parent.width
        implicitHeight: Math.max(generateButton.implicitHeight, countBadge.implicitHeight)

        StudioButton {
            id: generateButton
            objectName: "generateButton"
            anchors.verticalCenter: parent.verticalCenter
            text: segments.generateTitle
            symbol: "wand.and.stars"
            tone: StudioButtonTone.Ghost
            onClicked: segments.generate()
        }
        InspectorCompactValueBadge {
            id: countBadge
            objectName: "countBadge"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: segments.badgeText
            tone: StudioBadgeTone.Accent
        }
    }

    // Built only while the track is empty.
    Loader {
        objectName: "emptyRow"
        active: segments.isEmpty
        visible: active
        width: parent.width
        // qmllint disable unqualified
        sourceComponent: InspectorCompactUtilityRow {
            title: segments.emptyTitle
            subtitle: segments.emptySubtitle
            icon: "sparkles"
            tone: StudioBadgeTone.Accent
        }
        // qmllint enable unqualified
    }

    Column {
        objectName: "rows"
        visible: !segments.isEmpty
        width: parent.width
        spacing: 6

        Repeater {
            id: rowRepeater
            objectName: "rowRepeater"
            model: segments
            delegate: ZoomSegmentRow {}
        }
        // Holds the place of the rows not offered yet, as their placeholders will.
        Item {
            width: 1
            height: Math.max(0, segments.count - rowRepeater.count) * (module.collapsedRowHeight + parent.spacing)
                    - parent.spacing
            visible: height > 0
        }
    }

    // Qt 6.4's qmllint takes the module's ids inside the row components for unqualified names, and
    // does not know the easing curve type (gaps of the linter, not of the runtime).
    // qmllint disable
    //
    // A row is a loader of its content: a row that may be in the window as the module is made is
    // built with it; the others are built after the module's first frame, holding a collapsed
    // row's height until then. A collapsed row is its header card alone (texts, switch, chevron):
    // the controls, and the animation that opens and closes them, exist only while the row is open
    // or closing.
    component ZoomSegmentRow: RegionRowLoader {
        id: row

        required property var model
        required property int index

        readonly property bool expanded: module.viewState.expandedZoomSegmentIDs.includes(model.segmentID)

        function toggle() {
            module.viewState.toggleZoomSegmentExpanded(row.model.segmentID);
        }

        objectName: "zoomRow " + model.title
        width: parent ? parent.width : 280
        moduleView: module
        offset: module.rowsTop + row.index * module.leastRowPitch
        moduleShown: module.shown
        placeholderHeight: module.collapsedRowHeight
        sourceComponent: Component {
            ZoomSegmentBody {
                owner: row
            }
        }
    }

    // The row's header is the compact card placed by hand, one item per part: the texts (a tap
    // on them toggles the row), the switch and the chevron, on the card's chrome.
    component ZoomSegmentBody: Item {
        id: rowBody

        required property ZoomSegmentRow owner
        // Whether the controls exist: from the moment the row opens until it has closed.
        property bool showsControls: false
        // Whether the row was complete before it opened (then it opens with the animation).
        property bool settled: false
        readonly property bool expanded: owner.expanded
        readonly property Item frame: controlsHolder.item
        // 0 closed … 1 open; the chevron turns with it.
        readonly property real openness: frame ? frame.openness : 0
        // The header's content: at least 28 high, centred in 6-point margins.
        readonly property real textsHeight: title.implicitHeight + 2 + subtitle.implicitHeight
        readonly property real headerContentHeight: Math.max(28, textsHeight, enabledSwitch.height)
        readonly property real headerHeight: 6 + headerContentHeight + 6
        readonly property real textsWidth: Math.max(0, enabledSwitch.x - 8 - 10)

        implicitHeight: headerHeight + (frame ? (8 + frame.fullHeight) * openness : 0)
        onExpandedChanged: {
            if (expanded)
                showsControls = true;
        }
        // Only a complete row tells: while it is made its texts have no height yet, and every
        // passing height would move the place of every row not built.
        function noteCollapsedHeight() {
            if (settled && !showsControls && implicitHeight > 0 && module.collapsedRowHeight !== implicitHeight)
                module.collapsedRowHeight = implicitHeight;
        }
        onImplicitHeightChanged: noteCollapsedHeight()
        Component.onCompleted: {
            showsControls = expanded;
            settled = true;
            noteCollapsedHeight();
        }

        // The header is the row's one Tab stop: Space, Return and Enter do what a tap on its
        // texts or chevron does.
        ChromeShape {
            objectName: "header"
            width: parent.width
            height: rowBody.headerHeight
            radius: 12
            fillFirst: module.cardFill.first
            fillSecond: module.cardFill.second
            borderColor: RivudadiRudozi.insetBorder
            activeFocusOnTab: true
            Keys.onSpacePressed: rowBody.owner.toggle()
            Keys.onReturnPressed: rowBody.owner.toggle()
            Keys.onEnterPressed: rowBody.owner.toggle()
            Accessible.role: Accessible.Button
            Accessible.name: rowBody.owner.model.title
            Accessible.description: rowBody.owner.expanded ? "Expanded" : "Collapsed"
            Accessible.onPressAction: rowBody.owner.toggle()
        }
        StudioText {
            id: title
            objectName: "cardTitle"
            x: 10
            y: 6 + (rowBody.headerContentHeight - rowBody.textsHeight) / 2
            width: rowBody.textsWidth
            text: rowBody.owner.model.title
            size: 11.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            elide: Text.ElideRight
        }
        StudioText {
            id: subtitle
            objectName: "cardSubtitle"
            x: 10
            y: title.y + title.implicitHeight + 2
            width: rowBody.textsWidth
            text: rowBody.owner.model.detail
            size: 10
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        // A tap on the texts or the chevron toggles the row; one on the open controls below the
        // header is theirs alone and leaves the row open. (One handler for the row, not an item
        // more per row: a module switch builds every row in the window.)
        TapHandler {
            onTapped: point => {
                const x = point.position.x;
                if (point.position.y >= rowBody.headerHeight)
                    return;
                if (x < 10 + rowBody.textsWidth || x >= chevron.x)
                    rowBody.owner.toggle();
            }
        }
        CompactSwitch {
            id: enabledSwitch
            objectName: "enabledSwitch"
            x: chevron.x - 8 - width
            y: 6 + (rowBody.headerContentHeight - height) / 2
            checked: rowBody.owner.model.segmentEnabled
            Accessible.name: "Enabled"
            onToggled: {
                segments.setEnabled(rowBody.owner.model.segmentID, checked);
                checked = Qt.binding(() => rowBody.owner.model.segmentEnabled);
            }
        }
        Item {
            id: chevron
            objectName: "chevron"
            x: rowBody.width - 10 - width
            y: 6 + (rowBody.headerContentHeight - height) / 2
            width: 18
            height: 18
            Accessible.role: Accessible.Button
            Accessible.name: rowBody.owner.expanded ? "Collapse" : "Expand"
            Accessible.onPressAction: rowBody.owner.toggle()

            SymbolIcon {
                anchors.centerIn: parent
                name: "chevron.down"
                size: 9.5
                color: RivudadiRudozi.tertiaryText
                rotation: 180 * rowBody.openness
            }
        }

        // The controls, built only while shown (or closing).
        Loader {
            id: controlsHolder
            objectName: "controlsHolder"
            x: 4
            y: rowBody.headerHeight + 8
            width: parent.width - 8
            visible: item !== null
            sourceComponent: rowBody.showsControls ? controlsFrame : null
        }
        Component {
            id: controlsFrame

            ZoomSegmentControlsFrame {
                body: rowBody
            }
        }
    }

    // The open controls, clipped to the part shown while they open or close.
    component ZoomSegmentControlsFrame: Item {
        id: frame

        required property ZoomSegmentBody body
        property real openness: 0
        readonly property real fullHeight: controls.implicitHeight

        function openTo(target: real) {
            moving.stop();
            if (module.expandDuration <= 0 || openness === target) {
                openness = target;
                closeIfShut();
                return;
            }
            moving.to = target;
            moving.start();
        }
        function closeIfShut() {
            if (openness === 0 && !frame.body.expanded)
                frame.body.showsControls = false;
        }

        height: fullHeight * openness
        opacity: openness
        clip: openness < 1

        // Opened by the user: it opens with the animation; built open (the module made with the
        // row open): open at once.
        Component.onCompleted: {
            if (frame.body.settled)
                openTo(1);
            else
                openness = 1;
        }

        Connections {
            target: frame.body
            function onExpandedChanged() {
                frame.openTo(frame.body.expanded ? 1 : 0);
            }
        }
        NumberAnimation {
            id: moving
            target: frame
            property: "openness"
            duration: module.expandDuration
            easing.type: Easing.InOutQuad
            onFinished: frame.closeIfShut()
        }

        ZoomSegmentControls {
            id: controls
            width: parent.width
            owner: frame.body.owner
        }
    }

    component ZoomSegmentControls: Column {
        id: controls

        required property ZoomSegmentRow owner
        readonly property var segment: owner.model

        spacing: 8

        CompactChoiceChips {
            objectName: "modeChips"
            width: parent.width
            title: "Mode"
            options: segments.modeOptions
            selectedKey: controls.segment.mode
            onChosen: key => segments.chooseMode(controls.segment.segmentID, key)
        }
        CompactChoiceChips {
            objectName: "transitionChips"
            width: parent.width
            title: "Transition"
            options: segments.transitionOptions
            selectedKey: controls.segment.transition
            onChosen: key => segments.chooseTransition(controls.segment.segmentID, key)
        }
        InspectorCompactStepper {
            objectName: "startStepper"
            width: parent.width
            title: "Start"
            subtitle: "Move the entry point without dragging the preview."
            value: controls.segment.startTime
            from: controls.segment.startMin
            to: controls.segment.startMax
            step: 0.05
            tone: StudioBadgeTone.Accent
            format: v => segments.secondsText(v)
            onValueEdited: v => segments.setStart(controls.segment.segmentID, v)
        }
        InspectorCompactStepper {
            objectName: "endStepper"
            width: parent.width
            title: "End"
            subtitle: "Extend or tighten the move while keeping a legal minimum duration."
            value: controls.segment.endTime
            from: controls.segment.endMin
            to: controls.segment.endMax
            step: 0.05
            tone: StudioBadgeTone.Accent
            format: v => segments.secondsText(v)
            onValueEdited: v => segments.setEnd(controls.segment.segmentID, v)
        }
        Item {
            width: parent.width
            implicitHeight: moreButton.implicitHeight

            StudioButton {
                id: moreButton
                objectName: "moreButton"
                anchors.right: parent.right
                text: "More"
                symbol: "ellipsis.circle"
                tone: StudioButtonTone.Ghost
                onClicked: moreMenu.openBelow(moreButton, true)
            }
            StudioMenu {
                id: moreMenu
                objectName: "moreMenu"
                entries: [
                    { key: "startToPlayhead", text: "Start = Playhead" },
                    { key: "endToPlayhead", text: "End = Playhead" },
                    { separator: true },
                    { key: "deleteSegment", text: "Delete", destructive: true }
                ]
                onTriggered: key => {
                    const id = controls.segment.segmentID;
                    if (key === "startToPlayhead")
                        segments.startToPlayhead(id);
                    else if (key === "endToPlayhead")
                        segments.endToPlayhead(id);
                    else
                        segments.remove(id);
                }
            }
        }
    }
    // qmllint enable
}
