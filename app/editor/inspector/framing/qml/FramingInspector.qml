import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Framing module: the three canvas looks, the import row with the asset count, the background
// tiles in three sections by source, and the canvas and shadow groups. Each time the module comes
// on screen the project's background folders are read again (from the turn after its first
// frame). The tiles and their selection come from FramingInspectorPresenter; a tile draws its
// background with the shell's swatch.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    // A tile's height as last built: what a tile not built yet holds.
    property real tileHeight: 79
    // The least distance from one tile row's top to the next: a tile's paddings, swatch, spacings
    // and two lines of text at least their point size high, and the grid's spacing. Fixed, so
    // that which tiles are built at once is decided once.
    readonly property real tilePitch: 12 + 30 + 5 + 10.5 + 5 + 9.5 + 6
    readonly property int tileColumns: framing.tileColumnCount(width)

    function tileRows(tiles: FramingBackgroundTileModel): int {
        return Math.ceil(tiles.count / tileColumns);
    }


    onVisibleChanged: {
        if (visible && firstFrame.begun)
            framing.refreshWhenShown();
    }
    // The folders are read once the module's first frame has begun, not while the module is made,
    // which would hold that frame up.
    ModuleFirstFrame {
        id: firstFrame
        view: module
        onBegan: Qt.callLater(framing.refreshWhenShown)
    }

    FramingInspectorPresenter {
        id: framing
        workspace: module.workspace
    }

    // One background choice: its swatch, title and subtitle on a card that is outlined in the
    // strong accent while its background is the current one. The tile is its own card: an item
    // fewer per tile.
    component BackgroundTile: ChromeShape {
        id: tile

        property FramingInspectorPresenter presenter
        required property string assetID
        required property string title
        required property string subtitle
        required property bool selected
        required property backgroundSwatchLayer swatch

        objectName: "tile " + assetID
        implicitHeight: 30 + 5 + tileTitle.height + 5 + tileSubtitle.height + 12

        radius: 10
        fillFirst: RivudadiRudozi.insetBackground
        fillSecond: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.94)
        borderColor: tile.selected ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.34)
                                   : RivudadiRudozi.insetBorder
        borderWidth: 1

        Accessible.role: Accessible.Button
        Accessible.name: title
        Accessible.checked: selected
        Accessible.onPressAction: tile.presenter.chooseTile(tile.assetID)

        activeFocusOnTab: true
        Keys.onSpacePressed: tile.presenter.chooseTile(tile.assetID)
        Keys.onReturnPressed: tile.presenter.chooseTile(tile.assetID)
        Keys.onEnterPressed: tile.presenter.chooseTile(tile.assetID)

        // Placed by hand, not by a Column: a tile is built many times, and a positioner is an
        // item more that lays its children out again on the next polish.
        BackgroundAssetPreview {
            objectName: "swatch"
            x: 6
            y: 6
            width: tile.width - 12
            height: 30
            swatchLayer: tile.swatch
        }
        StudioText {
            id: tileTitle
            objectName: "tileTitle"
            x: 6
            y: 6 + 30 + 5
            width: tile.width - 12
            text: tile.title
            size: 10.5
            weight: Font.DemiBold
            color: tile.selected ? RivudadiRudozi.accentStrong : RivudadiRudozi.primaryText
            elide: Text.ElideRight
        }
        StudioText {
            id: tileSubtitle
            x: 6
            y: tileTitle.y + tileTitle.height + 5
            width: tile.width - 12
            text: tile.subtitle
            size: 9.5
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        TapHandler {
            onTapped: tile.presenter.chooseTile(tile.assetID)
        }
    }

    // A titled grid of tiles; absent while its section is empty.
    component TileSection: Column {
        id: section

        property string title: ""
        property FramingInspectorPresenter presenter
        property FramingBackgroundTileModel tiles
        // The least distance of the section's first tile row below the module's top.
        property real leastTop: 0

        visible: tiles !== null && tiles.count > 0
        spacing: 6

        StudioText {
            text: section.title
            size: 10.5
            weight: Font.DemiBold
            color: RivudadiRudozi.secondaryText
        }
        Grid {
            id: grid
            width: section.width
            columns: section.presenter ? section.presenter.tileColumnCount(width) : 1
            rowSpacing: 6
            columnSpacing: 6

            // Qt 6.4's qmllint takes the section's id inside the delegate for an unqualified name
            // (a gap of the linter, not of the runtime).
            // qmllint disable unqualified
            Repeater {
                model: section.tiles

                // A tile that may be in the window as the module is made is built with it; the
                // others are built in the frames that follow, holding a tile's height until then.
                delegate: Item {
                    id: slot
                    objectName: "tileSlot"

                    required property int index
                    required property string assetID
                    required property string title
                    required property string subtitle
                    required property bool selected
                    required property backgroundSwatchLayer swatch

                    width: section.presenter ? section.presenter.tileColumnWidth(grid.width) : 84
                    // The loader takes its tile's implicit height once the tile is built.
                    implicitHeight: tileLoader.item ? tileLoader.implicitHeight : module.tileHeight

                    Loader {
                        id: tileLoader
                        width: parent.width
                        asynchronous: !InspectorViewport.mayShow(module, section.leastTop + Math.floor(slot.index / grid.columns) * module.tilePitch)
                        sourceComponent: BackgroundTile {
                            presenter: section.presenter
                            assetID: slot.assetID
                            title: slot.title
                            subtitle: slot.subtitle
                            selected: slot.selected
                            swatch: slot.swatch
                            onImplicitHeightChanged: {
                                if (implicitHeight > 0 && module.tileHeight !== implicitHeight)
                                    module.tileHeight = implicitHeight;
                            }
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    InspectorModuleHeader {
        width: module.width
        title: "Framing"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        objectName: "framingLooks"
        width: module.width
        workspace: module.workspace
        moduleName: "Framing"
    }
    Item {
        width: module.width
        implicitHeight: Math.max(importButton.implicitHeight, countBadge.implicitHeight)

        StudioButton {
            id: importButton
            objectName: "importBackgroundButton"
            anchors.verticalCenter: parent.verticalCenter
            tone: StudioButtonTone.Ghost
            text: "Import Background"
            symbol: "photo.on.rectangle"
            onClicked: framing.importBackground()
        }
        InspectorCompactValueBadge {
            id: countBadge
            objectName: "assetCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: framing.assetCountText
            tone: StudioBadgeTone.Accent
        }
    }
    TileSection {
        objectName: "wallpapersSection"
        width: module.width
        title: "Wallpapers"
        presenter: framing
        tiles: framing.wallpapers
    }
    TileSection {
        objectName: "projectLibrarySection"
        width: module.width
        title: "Project Library"
        presenter: framing
        tiles: framing.projectLibrary
        leastTop: module.tileRows(framing.wallpapers) * module.tilePitch
    }
    InspectorCompactUtilityRow {
        objectName: "noCustomBackgroundsRow"
        visible: framing.projectLibrary.count === 0
        width: module.width
        title: "No custom backgrounds yet"
        subtitle: "Import an image or drop files into the project's Backgrounds or Wallpapers folder."
        icon: "photo.stack"
        tone: StudioBadgeTone.Accent
    }
    TileSection {
        objectName: "colorSection"
        width: module.width
        title: "Color & Gradient"
        presenter: framing
        tiles: framing.colorPresets
        leastTop: (module.tileRows(framing.wallpapers) + module.tileRows(framing.projectLibrary)) * module.tilePitch
    }
    // Qt 6.4's qmllint takes the presenter's id inside the groups' content for an unqualified name
    // (a gap of the linter, not of the runtime).
    // qmllint disable unqualified
    InspectorCompactDisclosure {
        objectName: "canvasGroup"
        width: module.width
        title: "Canvas"
        subtitle: "Padding and corner radius only when you need to break out of the preset."
        tone: StudioBadgeTone.Accent
        expanded: module.viewState.isFramingCanvasExpanded
        onToggleRequested: module.viewState.isFramingCanvasExpanded = !module.viewState.isFramingCanvasExpanded
        content: Column {
            spacing: 10

            InspectorCompactStepper {
                objectName: "paddingStepper"
                width: parent.width
                title: "Padding"
                subtitle: "Give the recording more room against the background."
                value: framing.padding
                from: 0
                to: 120
                step: 4
                tone: StudioBadgeTone.Accent
                format: value => InspectorNumberText.pixels(value)
                onValueEdited: value => module.workspace.setFramingPadding(value)
            }
            InspectorCompactStepper {
                objectName: "cornerRadiusStepper"
                width: parent.width
                title: "Corner radius"
                subtitle: "Soften the frame without visual drag tuning."
                value: framing.cornerRadius
                from: 0
                to: 64
                step: 2
                tone: StudioBadgeTone.Accent
                format: value => InspectorNumberText.pixels(value)
                onValueEdited: value => module.workspace.setFramingCornerRadius(value)
            }
        }
    }
    InspectorCompactDisclosure {
        objectName: "shadowGroup"
        width: module.width
        title: "Shadow"
        subtitle: "Keep depth adjustments secondary to the framing presets."
        tone: StudioBadgeTone.Accent
        expanded: module.viewState.isFramingShadowExpanded
        onToggleRequested: module.viewState.isFramingShadowExpanded = !module.viewState.isFramingShadowExpanded
        content: Column {
            spacing: 10

            InspectorCompactStepper {
                objectName: "shadowOpacityStepper"
                width: parent.width
                title: "Shadow opacity"
                subtitle: "Lower values feel more natural for tutorials and demos."
                value: framing.shadowOpacity
                from: 0
                to: 1
                step: 0.05
                tone: StudioBadgeTone.Accent
                format: value => InspectorNumberText.percent(value)
                onValueEdited: value => module.workspace.setFramingShadowOpacity(value)
            }
            InspectorCompactStepper {
                objectName: "shadowBlurStepper"
                width: parent.width
                title: "Shadow blur"
                subtitle: "Control softness with one compact stepper."
                value: framing.shadowBlur
                from: 0
                to: 70
                step: 2
                tone: StudioBadgeTone.Accent
                format: value => InspectorNumberText.pixels(value)
                onValueEdited: value => module.workspace.setFramingShadowBlur(value)
            }
        }
    }
    // qmllint enable unqualified
}
