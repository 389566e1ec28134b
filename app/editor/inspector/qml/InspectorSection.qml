import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zividadaz.Design
import Zividadaz.Editor

// The inspector column: the "INSPECTOR" header with the Utilities button (which opens the
// utilities popover), the module picker, and the view of the selected module, plus the brand-kit
// manager sheet. The selected module is the workspace's `selectedInspectorTrack`; a chip selects
// through the workspace, which ignores the module already selected.
//
// Only the selected module's view is shown. It is the file InspectorTrackCatalog names for the
// module, built with the required properties `workspace`, `viewState`, `moduleDescription` and
// `reduceMotion` and given the column's content width; a module whose file is missing leaves the
// area empty (with a warning) rather than failing. The view is built again only when the module
// (or the workspace) changes, not on every edit. The view a switch replaces stops building what
// it still had to build, is hidden at once and destroyed only after the window has drawn the new
// one, so neither its late rows nor taking a large module apart delay the frame that shows the
// next.
//
// The picker is one scrolling row while the host window is narrower than 1180 points and a
// wrapping flow from 1180 up.
//
// The column is as tall as its creator makes it: the header and the picker stay at its top and
// the module scrolls in the rest (vertically, with a scroll bar while it runs below), so neither the column's chrome
// nor the shell's layout changes size when another module is shown. Its implicit height is the
// least it needs: the header, the picker and `leastModuleHeight` of module.
StudioInset {
    id: section

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property bool reduceMotion
    // Where the module views are looked up (a folder address ending in "/").
    property url moduleFolder: InspectorTrackCatalog.moduleFolder

    readonly property string selectedTrack: workspace ? workspace.selectedInspectorTrack : ""
    readonly property bool wrapsPicker: viewState.hostWidth >= 1180
    // The view of the selected module; null while none could be built.
    readonly property Item moduleView: shownLoader.item as Item
    // Two loaders take turns: one holds the module on screen, the other the module it replaced
    // until the window has drawn the switch.
    property Loader shownLoader: firstLoader
    property Loader retiringLoader: null
    // The smallest height of the area the module scrolls in.
    property real leastModuleHeight: 320

    // Stacked below the preview the column spans the shell; side by side the shell sets its width.
    implicitWidth: viewState.hostWidth
    implicitHeight: topPadding + header.implicitHeight + content.spacing + picker.implicitHeight + content.spacing
                    + leastModuleHeight + bottomPadding
    cornerRadius: 16
    leftPadding: 10
    rightPadding: 10
    topPadding: 10
    bottomPadding: 10

    // `untilDrawn`: the replaced module stays (hidden) until the window has drawn the new one;
    // otherwise it goes at once (another workspace: the old one may be gone before that frame).
    function loadModule(untilDrawn) {
        if (!loading.ready)
            return;
        const source = InspectorTrackCatalog.moduleSource(selectedTrack, moduleFolder);
        rehearsal.made[selectedTrack] = true;
        const previous = shownLoader;
        const next = previous === firstLoader ? secondLoader : firstLoader;
        // The module being replaced keeps its width: a scroll bar that comes or goes with the
        // next one would lay all of it out again, in the switch, for nothing.
        previous.width = previous.width;
        // The module being replaced builds nothing more: rows it would still build below the
        // fold would take the event loop's turns before the next module's frame.
        InspectorViewport.stopBuilding(previous.item as Item);
        idleCollection.stop();
        // A module still waiting for its frame goes now.
        next.source = "";
        next.width = Qt.binding(() => moduleScroll.rowsWidth);
        shownLoader = next;
        // Every module opens at its top.
        moduleScroll.contentY = 0;
        if (String(source) !== "") {
            next.setSource(source, {
                workspace: section.workspace,
                viewState: section.viewState,
                moduleDescription: InspectorTrackCatalog.description(selectedTrack),
                reduceMotion: section.reduceMotion
            });
        }
        retiringLoader = previous.item ? previous : null;
        switchFrame.started = false;
        switchFrame.switches += 1;
        // Without a window that draws, nothing is waited for.
        if (!untilDrawn || !(Window.window && Window.window.visible))
            retireModule();
    }

    function retireModule() {
        if (retiringLoader) {
            retiringLoader.source = "";
            idleCollection.restart();
        }
        retiringLoader = null;
        switchFrame.started = false;
    }

    // A switch leaves script garbage (the replaced module's bindings and wrappers); collected when
    // the script heap fills, that takes several milliseconds out of whatever runs then, often the
    // next switch. So it is collected once the column has been left alone a moment after a switch,
    // well before a user's next click can come; another switch before then puts it off.
    IdleScriptCollection {
        id: idleCollection
        objectName: "idleCollection"
        delay: 50
    }

    // The replaced module goes once the first frame begun after the switch has been swapped: a
    // frame that was already on its way when the switch came (a render thread's) does not count.
    // Swaps on a render thread reach the main thread queued, after the frame's start. It goes in
    // a turn of its own after the swap's handling, not as part of the frame that shows the switch.
    QtObject {
        id: switchFrame
        property bool started: false
        // Counts the switches: a module's going queued for one switch never takes the one a later
        // switch replaced.
        property int switches: 0
    }
    // Qt 6.4's qmllint resolves no Connections (a gap of the linter, not of the runtime).
    // qmllint disable
    Connections {
        target: section.retiringLoader ? section.Window.window : null
        function onAfterAnimating() {
            switchFrame.started = true;
        }
        function onFrameSwapped() {
            if (!switchFrame.started)
                return;
            switchFrame.started = false;
            const switches = switchFrame.switches;
            Qt.callLater(() => {
                if (switchFrame.switches === switches)
                    section.retireModule();
            });
        }
    }
    // qmllint enable

    // Every module's view is compiled in the background once the column has been drawn, and kept,
    // so that the first switch to a module finds its files read and its types made, as a later
    // switch does; until then a first switch waits for them (tens of milliseconds).
    QtObject {
        id: modulesAhead
        property bool started: false
        property var components: []
    }
    function compileModulesAhead() {
        const components = [];
        for (const track of InspectorTrackCatalog.pickerTracks) {
            const source = InspectorTrackCatalog.moduleSource(track, moduleFolder);
            if (String(source) !== "")
                components.push(Qt.createComponent(source, Component.Asynchronous));
        }
        modulesAhead.components = components;
        rehearse();
    }
    // qmllint disable
    Connections {
        target: modulesAhead.started ? null : section.Window.window
        function onFrameSwapped() {
            modulesAhead.started = true;
            Qt.callLater(section.compileModulesAhead);
        }
    }
    // qmllint enable

    // Then each module not shown yet is built once on a stage outside the window, one after the
    // other in the editor's idle turns (its parts incubated), its pictures painted on the stage's
    // worker, and taken down again: a first switch to it then finds its script run, its texts'
    // fonts loaded and its pictures painted, as a later switch does. A module is built so once, and
    // not when shown already. Another workspace ends the rehearsal (the modules on the stage hold the old one).
    readonly property bool modulesRehearsed: rehearsal.done
    property ModuleRehearsalStage rehearsalStage: ModuleRehearsalStage {
        width: moduleScroll.rowsWidth
        viewportHeight: moduleScroll.height
        onPicturesPrepared: {
            rehearsal.painting -= 1;
            if (rehearsal.painting === 0 && rehearsalLoader.status === Loader.Ready)
                Qt.callLater(section.rehearseNext);
        }

        Loader {
            id: rehearsalLoader
            width: parent.width
            asynchronous: true
            onLoaded: {
                // What lies below the fold is not built: a switch builds it after its frame.
                InspectorViewport.stopBuilding(item as Item);
                rehearsal.painting += 1;
                section.rehearsalStage.preparePictures(section.Window.window);
            }
        }
    }
    QtObject {
        id: rehearsal
        property bool done: false
        property var waiting: []
        // The modules built once already, shown or rehearsed.
        property var made: ({})
        // Picture batches of the stage's worker not painted yet.
        property int painting: 0
    }
    function rehearse() {
        const waiting = [];
        for (const track of InspectorTrackCatalog.pickerTracks) {
            if (!rehearsal.made[track])
                waiting.push(track);
        }
        rehearsal.waiting = waiting;
        rehearsal.done = false;
        // A module on the stage finishes first and then moves on to the new list.
        if (rehearsalLoader.status === Loader.Null && rehearsal.painting === 0)
            rehearseNext();
    }
    function rehearseNext() {
        rehearsalLoader.source = "";
        while (rehearsal.waiting.length > 0) {
            const track = rehearsal.waiting[0];
            rehearsal.waiting = rehearsal.waiting.slice(1);
            const source = InspectorTrackCatalog.moduleSource(track, moduleFolder);
            if (rehearsal.made[track] || String(source) === "" || !section.workspace)
                continue;
            rehearsal.made[track] = true;
            rehearsalLoader.setSource(source, {
                workspace: section.workspace,
                viewState: section.viewState,
                moduleDescription: InspectorTrackCatalog.description(track),
                reduceMotion: section.reduceMotion
            });
            return;
        }
        rehearsal.done = true;
        idleCollection.restart();
    }
    function endRehearsal() {
        rehearsal.waiting = [];
        rehearsalLoader.source = "";
        rehearsal.done = true;
    }

    // The flags decide; the popups follow them and write back when the platform closes them.
    readonly property bool isUtilitiesPopoverPresented: viewState.isUtilitiesPopoverPresented
    readonly property bool isBrandKitManagerPresented: viewState.isBrandKitManagerPresented
    onIsUtilitiesPopoverPresentedChanged: isUtilitiesPopoverPresented ? utilitiesPopover.open() : utilitiesPopover.close()
    onIsBrandKitManagerPresentedChanged: isBrandKitManagerPresented ? managerSheet.open() : managerSheet.close()

    onSelectedTrackChanged: loadModule(true)
    onWorkspaceChanged: {
        loadModule(false);
        if (modulesAhead.started)
            endRehearsal();
    }
    // Views from another folder are other views: compiled and rehearsed afresh.
    onModuleFolderChanged: {
        rehearsal.made = {};
        loadModule(false);
        if (modulesAhead.started)
            compileModulesAhead();
    }
    Component.onCompleted: {
        loading.ready = true;
        loadModule(false);
    }

    // Construction sets the inputs one by one; the module is built once they are all there.
    QtObject {
        id: loading
        property bool ready: false
    }

    Column {
        id: content
        width: section.availableWidth
        height: section.availableHeight
        spacing: 8

        Item {
            id: header
            objectName: "inspectorHeader"
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, utilitiesButton.implicitHeight)

            StudioText {
                id: title
                objectName: "inspectorTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: "INSPECTOR"
                size: 9.5
                weight: Font.DemiBold
                tracking: 0.8
                color: RivudadiRudozi.tertiaryText
            }
            StudioButton {
                id: utilitiesButton
                objectName: "utilitiesButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Utilities"
                symbol: "slider.horizontal.3"
                tone: StudioButtonTone.Ghost
                onClicked: section.viewState.isUtilitiesPopoverPresented = !section.viewState.isUtilitiesPopoverPresented
            }
        }

        Item {
            id: picker
            objectName: "inspectorTrackPicker"
            width: parent.width
            implicitHeight: section.wrapsPicker ? wrapped.implicitHeight : scrolling.height

            // Resting on the picker must leave the header and its Utilities button readable, and
            // the module's title under the picker: the help keeps off all three, below them while
            // there is room (the toolbar is above the column).
            StudioHelp {
                text: "Choose which inspector module to edit."
                keepClear: pickerSurroundings
                preferredSide: TooltipController.Below
            }
            Item {
                id: pickerSurroundings
                readonly property Item moduleTitle: section.moduleView && section.moduleView.children.length > 0
                                                    ? section.moduleView.children[0] : null
                y: -(header.height + content.spacing)
                width: parent.width
                height: header.height + picker.height + 2 * content.spacing
                        + (moduleTitle ? Math.max(0, moduleTitle.y + moduleTitle.height - moduleScroll.contentY) : 0)
            }

            Flickable {
                id: scrolling
                objectName: "pickerScrollRow"
                visible: !section.wrapsPicker
                width: parent.width
                height: chipRow.implicitHeight
                contentWidth: chipRow.implicitWidth
                contentHeight: chipRow.implicitHeight
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Row {
                    id: chipRow
                    spacing: 6

                    // Qt 6.4's qmllint takes the column's id inside a delegate for an unqualified
                    // name (a gap of the linter, not of the runtime).
                    // qmllint disable unqualified
                    Repeater {
                        model: section.wrapsPicker ? [] : InspectorTrackCatalog.pickerTracks
                        delegate: InspectorTrackChip {
                            workspace: section.workspace
                            selectedTrack: section.selectedTrack
                        }
                    }
                    // qmllint enable unqualified
                }
            }

            InspectorCompactWrapLayout {
                id: wrapped
                objectName: "pickerWrap"
                visible: section.wrapsPicker
                width: parent.width
                itemSpacing: 6
                rowSpacing: 6

                // qmllint disable unqualified
                Repeater {
                    model: section.wrapsPicker ? InspectorTrackCatalog.pickerTracks : []
                    delegate: InspectorTrackChip {
                        workspace: section.workspace
                        selectedTrack: section.selectedTrack
                    }
                }
                // qmllint enable unqualified
            }
        }

        Flickable {
            id: moduleScroll
            objectName: "moduleScroll"
            width: parent.width
            height: Math.max(0, content.height - header.height - picker.height - 2 * content.spacing)
            contentWidth: width
            contentHeight: section.shownLoader.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true
            // Room below the module's last control for its focus ring, inside the card (the
            // margin ScrollToFocus keeps).
            bottomMargin: 8

            // The module's rows keep clear of the bar, which shows only while there is more.
            readonly property real rowsWidth: width - (moduleBar.visible ? moduleBar.width : 0)

            ScrollBar.vertical: ScrollBar {
                id: moduleBar
                objectName: "moduleScrollBar"
                policy: moduleScroll.contentHeight > moduleScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            ScrollToFocus {
                flickable: moduleScroll
            }

            Loader {
                id: firstLoader
                width: moduleScroll.rowsWidth
                visible: section.shownLoader === firstLoader
            }
            Loader {
                id: secondLoader
                width: moduleScroll.rowsWidth
                visible: section.shownLoader === secondLoader
            }
        }
    }

    Popup {
        id: utilitiesPopover
        objectName: "utilitiesPopover"
        // Below the button, its trailing edge on the button's, where it fits; above the button at
        // the window's foot, and always inside the window. Placed again when it grows (a status
        // line).
        function place() {
            const origin = utilitiesButton.mapToItem(null, 0, 0);
            const spot = PopoverPlacement.place(Qt.size(utilitiesButton.Window.width, utilitiesButton.Window.height),
                                                Qt.rect(origin.x, origin.y, utilitiesButton.width, utilitiesButton.height),
                                                Qt.size(width, implicitHeight), true);
            x = spot.x - origin.x;
            y = spot.y - origin.y;
        }

        parent: utilitiesButton
        width: 340
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        focus: true
        onAboutToShow: place()
        onImplicitHeightChanged: if (visible) place()
        onClosed: section.viewState.isUtilitiesPopoverPresented = false

        // Opaque, so the column under it does not show through (the palette's elevated panel is
        // translucent).
        background: Rectangle {
            radius: 14
            color: RivudadiRudozi.withAlpha(RivudadiRudozi.panelElevated, 1)
            border.width: 1
            border.color: RivudadiRudozi.panelBorder
        }

        UtilitiesPopover {
            width: utilitiesPopover.availableWidth
            workspace: section.workspace
            viewState: section.viewState
        }
    }

    Popup {
        id: managerSheet
        objectName: "brandKitManagerSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 16
        closePolicy: Popup.CloseOnEscape
        focus: true
        onClosed: section.viewState.isBrandKitManagerPresented = false

        background: StudioBackground { }

        // The sheet lies over the window's own tooltip layer: its rows' help is shown in one of
        // its own, above the list that would clip it.
        StudioTooltipHost {
            implicitWidth: kitManager.width
            implicitHeight: kitManager.height

            BrandKitManagerSheet {
                id: kitManager
                width: Math.max(480 - 32, implicitWidth)
                height: Math.max(420 - 32, implicitHeight)
                workspace: section.workspace
                viewState: section.viewState
            }
        }
    }
}
