import Zividadaz.Design
import Zividadaz.Editor

// One chip of the inspector's module picker: the module's name and symbol, selected while the
// workspace shows that module; a tap selects it through the workspace. Built by a Repeater over
// the catalogue's picker names.
InspectorCompactChip {
    id: trackChip

    required property string modelData
    required property EditorWorkspaceModel workspace
    required property string selectedTrack

    objectName: "track " + modelData
    title: modelData
    icon: InspectorTrackCatalog.symbol(modelData)
    tone: StudioBadgeTone.Accent
    isSelected: modelData === selectedTrack
    accessibilityLabel: modelData
    accessibilityHint: InspectorTrackCatalog.subtitle(modelData)
    action: () => trackChip.workspace.setInspectorTrack(trackChip.modelData)
}
