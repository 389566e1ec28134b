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
    property real collapsedRowHeight: 42


    spacing: 10

    ZoomSegmentListModel {
        id: segments
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Zoom"
        subtitle: module.moduleDescription
    }

    Item {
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

    InspectorCompactUtilityRow {
        objectName: "emptyRow"
        visible: segments.isEmpty
        width: parent.width
        title: segments.emptyTitle
        subtitle: segments.emptySubtitle
        icon: "sparkles"
        tone: StudioBadgeTone.Accent
    }

    Column {
        objectName: "rows"
        visible: !segments.isEmpty
        width: parent.width
        spacing: 6

        Repeater {
            objectName: "rowRepeater"
            model: segments
            delegate: ZoomSegmentRow {}
        }
    }

    // Qt 6.4's qmllint takes the module's ids inside the row components for unqualified names, and
    // does not know the easing curve type (gaps of the linter, not of the runtime).
    // qmllint disable
    component ZoomSegmentRow: Item {
        id: row

        required property var model
        required property int index

        readonly property bool expanded: module.viewState.expandedZoomSegmentIDs.includes(model.segmentID)

        function toggle() {
            module.viewState.toggleZoomSegmentExpanded(row.model.segmentID);
        }

        objectName: "zoomRow " + model.title
        width: parent ? parent.width : 280
        implicitHeight: rowLoader.item ? rowLoader.item.implicitHeight : module.collapsedRowHeight

        // A row that may be in the window as the module is made is built with it; the others are
        // built in the frames that follow, holding a collapsed row's height until then.
        Loader {
            id: rowLoader
            width: parent.width
            asynchronous: !InspectorViewport.mayShow(module, row.index * module.leastRowPitch)
            sourceComponent: ZoomSegmentBody {
                owner: row
            }
        }
    }

    component ZoomSegmentBody: Column {
        id: rowBody

        required property ZoomSegmentRow owner

        spacing: 8
        onImplicitHeightChanged: {
            if (!rowBody.owner.expanded && controlsHolder.height === 0 && implicitHeight > 0
                    && module.collapsedRowHeight !== implicitHeight)
                module.collapsedRowHeight = implicitHeight;
        }

        RegionCard {
            id: header
            objectName: "header"
            width: parent.width
            title: rowBody.owner.model.title
            subtitle: rowBody.owner.model.detail
            minimumHeaderHeight: 28
            summaryTappable: true
            onSummaryTapped: rowBody.owner.toggle()

            trailing: [
                Switch {
                    objectName: "enabledSwitch"
                    padding: 0
                    checked: rowBody.owner.model.segmentEnabled
                    Accessible.name: "Enabled"
                    onToggled: {
                        segments.setEnabled(rowBody.owner.model.segmentID, checked);
                        checked = Qt.binding(() => rowBody.owner.model.segmentEnabled);
                    }
                },
                Item {
                    objectName: "chevron"
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    Accessible.role: Accessible.Button
                    Accessible.name: rowBody.owner.expanded ? "Collapse" : "Expand"

                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "chevron.down"
                        size: 9.5
                        color: RivudadiRudozi.tertiaryText
                        rotation: rowBody.owner.expanded ? 180 : 0
                        Behavior on rotation {
                            NumberAnimation { duration: module.expandDuration }
                        }
                    }
                    TapHandler {
                        onTapped: rowBody.owner.toggle()
                    }
                }
            ]
        }

        // The controls, built only while shown (or closing).
        Item {
            id: controlsHolder
            objectName: "controlsHolder"
            width: parent.width
            height: rowBody.owner.expanded ? controlsLoader.implicitHeight : 0
            visible: height > 0
            opacity: rowBody.owner.expanded ? 1 : 0
            clip: true

            Behavior on height {
                NumberAnimation { duration: module.expandDuration; easing.type: Easing.InOutQuad }
            }
            Behavior on opacity {
                NumberAnimation { duration: module.expandDuration; easing.type: Easing.InOutQuad }
            }

            Loader {
                id: controlsLoader
                objectName: "controlsLoader"
                x: 4
                width: parent.width - 8
                active: rowBody.owner !== null && (rowBody.owner.expanded || controlsHolder.height > 0)
                sourceComponent: ZoomSegmentControls {
                    owner: rowBody.owner
                }
            }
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
        InspectorStepperControl {
            objectName: "startStepper"
            width: parent.width
            title: "Start"
            subtitle: "Move the entry point without dragging the preview."
            value: controls.segment.startTime
            from: controls.segment.startMin
            to: controls.segment.startMax
            step: 0.05
            format: v => segments.secondsText(v)
            onValueEdited: v => segments.setStart(controls.segment.segmentID, v)
        }
        InspectorStepperControl {
            objectName: "endStepper"
            width: parent.width
            title: "End"
            subtitle: "Extend or tighten the move while keeping a legal minimum duration."
            value: controls.segment.endTime
            from: controls.segment.endMin
            to: controls.segment.endMax
            step: 0.05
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
                onClicked: moreMenu.popup(moreButton, 0, moreButton.height)
            }
            Menu {
                id: moreMenu
                objectName: "moreMenu"

                MenuItem {
                    objectName: "startToPlayhead"
                    text: "Start = Playhead"
                    onTriggered: segments.startToPlayhead(controls.segment.segmentID)
                }
                MenuItem {
                    objectName: "endToPlayhead"
                    text: "End = Playhead"
                    onTriggered: segments.endToPlayhead(controls.segment.segmentID)
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "deleteSegment"
                    text: "Delete"
                    onTriggered: segments.remove(controls.segment.segmentID)
                }
            }
        }
    }
    // qmllint enable
}
