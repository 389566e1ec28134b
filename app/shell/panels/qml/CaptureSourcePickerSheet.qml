import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz.Design
import Zividadaz.Shell

// The content of the modal sheet in which the user searches the displays and windows and picks
// one: a header with refresh and "Done", the search field and the sources grouped in cards. It
// reports a pick (`select` with the row's source), a refresh or a dismissal and changes nothing
// itself: the host selects, reloads and closes. Only the cards near the visible area are built.
Item {
    id: sheet

    // Objects {id, kind, title, subtitle}, as CaptureSourcePickerSheetModel takes them.
    property var sources: []
    property string selectedSourceID: ""
    readonly property string searchText: searchField.text
    readonly property real minimumWidth: 640
    readonly property real maximumWidth: 760
    readonly property real minimumHeight: 500
    readonly property real maximumHeight: 660

    signal select(var source)
    signal refresh()
    signal dismiss()

    implicitWidth: 700
    implicitHeight: 580

    CaptureSourcePickerSheetModel {
        id: picker
        objectName: "pickerModel"
        sourceList: sheet.sources
        selectedSourceID: sheet.selectedSourceID
        searchText: searchField.text
    }

    StudioBackground {
        anchors.fill: parent
        enabled: false
    }

    ColumnLayout {
        x: 16
        y: 16
        width: sheet.width - 32
        height: sheet.height - 32
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            ColumnLayout {
                spacing: 2

                StudioText {
                    objectName: "sheetTitle"
                    text: "Choose a capture source"
                    size: 16.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
                StudioText {
                    text: "Search displays and windows, then arm one for the next take."
                    size: 11
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                    maximumLineCount: 1
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            StudioButton {
                objectName: "refreshButton"
                tone: StudioButtonTone.Ghost
                symbol: "arrow.clockwise"
                text: ""
                spacing: 0
                accessibleLabel: "Refresh sources"
                implicitWidth: 28 + leftPadding + rightPadding
                implicitHeight: 28 + topPadding + bottomPadding
                onClicked: sheet.refresh()
            }
            StudioButton {
                objectName: "doneButton"
                tone: StudioButtonTone.Secondary
                text: "Done"
                onClicked: sheet.dismiss()
            }
        }

        StudioField {
            Layout.fillWidth: true
            cornerRadius: 12

            RowLayout {
                width: parent.width
                spacing: 10

                SymbolIcon {
                    name: "magnifyingglass"
                    size: 12
                    weight: Font.DemiBold
                    color: RivudadiRudozi.tertiaryText
                }
                TextField {
                    id: searchField
                    objectName: "searchField"
                    Layout.fillWidth: true
                    background: null
                    padding: 0
                    placeholderText: "Search displays, windows, or apps"
                    placeholderTextColor: RivudadiRudozi.tertiaryText
                }
                T.AbstractButton {
                    objectName: "clearButton"
                    visible: searchField.text !== ""
                    // A click leaves the focus in the search field.
                    // qmllint disable
                    focusPolicy: Qt.TabFocus
                    // qmllint enable
                    implicitWidth: clearIcon.implicitWidth
                    implicitHeight: clearIcon.implicitHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: "Clear search"
                    onClicked: searchField.clear()

                    SymbolIcon {
                        id: clearIcon
                        name: "xmark.circle.fill"
                        size: 12
                        weight: Font.DemiBold
                        color: RivudadiRudozi.tertiaryText
                    }
                }
            }
        }

        StudioPanel {
            id: listPanel
            Layout.fillWidth: true
            Layout.fillHeight: true
            cornerRadius: 16

            ColumnLayout {
                x: 12
                y: 12
                width: listPanel.availableWidth - 24
                height: listPanel.availableHeight - 24
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    StudioText {
                        objectName: "listHeading"
                        text: picker.heading
                        size: 13.5
                        weight: Font.DemiBold
                        color: RivudadiRudozi.primaryText
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.minimumWidth: 8
                    }
                    StudioText {
                        objectName: "countSummary"
                        text: picker.sourceCountSummary
                        size: 10.5
                        weight: Font.Medium
                        color: picker.matchingSourceCount === 0 ? RivudadiRudozi.warning : RivudadiRudozi.secondaryText
                    }
                }

                StudioInset {
                    objectName: "emptyState"
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    visible: !picker.hasSections
                    cornerRadius: 14

                    Column {
                        padding: 12
                        spacing: 10
                        width: parent.width

                        StudioText {
                            objectName: "emptyTitle"
                            text: picker.emptyTitle
                            size: 14
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                        }
                        StudioText {
                            objectName: "emptyMessage"
                            width: parent.width - 24
                            text: picker.emptyMessage
                            size: 12
                            weight: Font.Medium
                            color: RivudadiRudozi.secondaryText
                            wrapMode: Text.Wrap
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                    visible: !picker.hasSections
                }

                ListView {
                    id: sectionList
                    objectName: "sectionList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: picker.hasSections
                    clip: true
                    spacing: 10
                    topMargin: 2
                    bottomMargin: 2
                    rightMargin: 2
                    model: picker
                    // Shown whenever there is more below; a bar left at its default policy would
                    // keep its place unseen over the cards' right edge while they all fit.
                    ScrollBar.vertical: ScrollBar {
                        policy: sectionList.contentHeight > sectionList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    delegate: Column {
                        id: card
                        required property string sectionId
                        required property string upperTitle
                        required property var sources

                        objectName: "sectionCard"
                        // Delegates reach the sheet through the document's ids; the linter of
                        // Qt 6.4 cannot be told that is intended (a gap of the linter).
                        // qmllint disable unqualified
                        width: sectionList.width - 2
                        // qmllint enable unqualified
                        spacing: 8

                        StudioText {
                            objectName: "sectionTitle"
                            text: card.upperTitle
                            size: 10
                            weight: Font.DemiBold
                            tracking: 0.7
                            color: RivudadiRudozi.tertiaryText
                        }
                        Column {
                            width: parent.width
                            spacing: 6

                            Repeater {
                                model: card.sources

                                CaptureSourceSheetRow {
                                    id: sourceRow
                                    required property var modelData

                                    objectName: "sourceRow"
                                    // qmllint disable unqualified
                                    width: card.width
                                    source: sourceRow.modelData
                                    onClicked: sheet.select(sourceRow.source)
                                    // qmllint enable unqualified
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
