import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz
import Zividadaz.Design
import Zividadaz.Shell

// The main window's top bar: the brand, the Record/Editor switcher, the live status cluster and
// the settings button in one row when they fit at their natural widths, else stacked. The switcher
// is itself a segmented row when it fits, else a menu.
StudioInset {
    id: bar

    required property RecorderRootViewModel root
    // The row's natural width: brand, segmented switcher, the least spacer and the status row.
    readonly property real wideIdealWidth: brand.implicitWidth + 10 + switcher.segmentedIdealWidth + 10 + 8 + 10
        + trailing.implicitWidth
    readonly property real fitWidth: fit.availableWidth
    readonly property bool isWide: fit.chosenIndex === 0

    cornerRadius: 14

    FirstThatFits {
        id: fit
        idealWidths: [bar.wideIdealWidth, 0]
        availableWidth: bar.availableWidth - 20
    }

    Item {
        implicitWidth: grid.implicitWidth + 20
        implicitHeight: grid.implicitHeight + 16

        GridLayout {
            id: grid
            objectName: bar.isWide ? "wideTopBar" : "narrowTopBar"
            x: 10
            y: 8
            width: bar.availableWidth - 20
            columns: bar.isWide ? 4 : 1
            columnSpacing: 10
            rowSpacing: 8

            RowLayout {
                id: brand
                objectName: "brand"
                spacing: 8

                StudioBrandMark {
                    size: 48
                }
                RowLayout {
                    spacing: 6

                    StudioText {
                        objectName: "productName"
                        text: "Zividadaz"
                        size: 12.5
                        weight: Font.DemiBold
                        color: RivudadiRudozi.primaryText
                    }
                    StudioBadge {
                        objectName: "betaBadge"
                        title: "BETA"
                        tone: StudioBadgeTone.Warning
                        accessibleLabel: "Beta build"
                    }
                }
            }

            Item {
                id: switcher
                objectName: "workspaceSwitcher"
                // Both buttons share the row equally, so each needs the wider one's width.
                readonly property real segmentedIdealWidth: 2 * Math.max(recordButton.implicitWidth,
                    editorButton.implicitWidth) + 6 + 6
                readonly property bool isSegmented: switcherFit.chosenIndex === 0

                Layout.fillWidth: true
                // Stacked, the switcher is offered the bar's width even where the brand overflows it.
                Layout.maximumWidth: bar.isWide ? bar.width : fit.availableWidth
                // The menu's width: the least the switcher needs, whichever alternative shows.
                implicitWidth: menuButton.implicitWidth
                implicitHeight: isSegmented ? segmented.implicitHeight : menuButton.implicitHeight

                FirstThatFits {
                    id: switcherFit
                    idealWidths: [switcher.segmentedIdealWidth, 0]
                    availableWidth: bar.isWide ? switcher.width : fit.availableWidth
                }

                Rectangle {
                    id: segmented
                    objectName: "segmentedSwitcher"
                    visible: switcher.isSegmented
                    width: switcher.width
                    implicitHeight: segmentedRow.implicitHeight + 6
                    height: implicitHeight
                    radius: height / 2
                    color: RivudadiRudozi.withOpacity(RivudadiRudozi.insetBackground, 0.82)
                    border.color: RivudadiRudozi.insetBorder
                    border.width: 1

                    RowLayout {
                        id: segmentedRow
                        x: 3
                        y: 3
                        width: segmented.width - 6
                        spacing: 6

                        CompactWorkspaceTabButton {
                            id: recordButton
                            objectName: "recordTabButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: (segmentedRow.width - 6) / 2
                            iconName: "record.circle"
                            title: "Record"
                            isSelected: bar.root.selectedTab === 0
                            onClicked: bar.root.selectTab(0)
                        }
                        CompactWorkspaceTabButton {
                            id: editorButton
                            objectName: "editorTabButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: (segmentedRow.width - 6) / 2
                            iconName: "slider.horizontal.3"
                            title: "Editor"
                            isSelected: bar.root.selectedTab === 1
                            onClicked: bar.root.selectTab(1)
                        }
                    }
                }

                T.Button {
                    id: menuButton
                    objectName: "switcherMenuButton"
                    visible: !switcher.isSegmented
                    // A click leaves the focus where it was (Qt 6.4's qmllint does not know the policy's type).
                    // qmllint disable
                    focusPolicy: Qt.TabFocus
                    // qmllint enable
                    width: switcher.width
                    implicitWidth: contentItem.implicitWidth
                    implicitHeight: contentItem.implicitHeight
                    Accessible.name: bar.root.tabs[bar.root.selectedTab].title
                    // The menu is built on its first opening.
                    onClicked: {
                        menuLoader.active = true;
                        (menuLoader.item as StudioMenu).openBelow(menuButton, false);
                    }

                    contentItem: RowLayout {
                        spacing: 6

                        SymbolIcon {
                            name: bar.root.tabs[bar.root.selectedTab].symbol
                            size: 12.5
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                        }
                        StudioText {
                            objectName: "switcherMenuTitle"
                            Layout.fillWidth: true
                            text: bar.root.tabs[bar.root.selectedTab].title
                            size: 12.5
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                        }
                        SymbolIcon {
                            name: "chevron.down"
                            size: 10
                            weight: Font.Bold
                            color: RivudadiRudozi.secondaryText
                        }
                    }

                    Loader {
                        id: menuLoader
                        active: false

                        // Qt 6.4's qmllint does not see the document's ids from inside a
                        // component (a gap of the linter, not of the runtime).
                        // qmllint disable unqualified
                        // The design system's menu, in the application's colours in either appearance.
                        sourceComponent: StudioMenu {
                            objectName: "switcherMenu"
                            minimumWidth: menuButton.width
                            entries: [
                                {
                                    key: "0",
                                    text: bar.root.tabs[0].title
                                },
                                {
                                    key: "1",
                                    text: bar.root.tabs[1].title
                                }
                            ]
                            onTriggered: key => bar.root.selectTab(Number(key))
                        }
                        // qmllint enable unqualified
                    }
                }
            }

            Item {
                objectName: "topBarSpacer"
                visible: bar.isWide
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }

            RowLayout {
                id: trailing
                spacing: 8

                RowLayout {
                    objectName: "statusCluster"
                    spacing: 8

                    StudioBadge {
                        objectName: "stageBadge"
                        title: bar.root.stageTitle
                        tone: bar.root.stageTone
                    }
                    StudioText {
                        objectName: "runtimeLabel"
                        visible: text !== ""
                        text: bar.root.runtimeLabel
                        size: 10.5
                        weight: Font.Medium
                        monospaced: true
                        color: bar.root.runtimeColour
                        maximumLineCount: 1
                    }
                }

                T.Button {
                    id: settingsButton
                    objectName: "settingsButton"
                    // A click leaves the focus where it was (Qt 6.4's qmllint does not know the policy's type).
                    // qmllint disable
                    focusPolicy: Qt.TabFocus
                    // qmllint enable
                    implicitWidth: 30
                    implicitHeight: 30
                    Accessible.name: "Settings"
                    onClicked: bar.root.openSettings()

                    background: Rectangle {
                        radius: 10
                        color: RivudadiRudozi.withOpacity(RivudadiRudozi.insetBackground, 0.82)
                        border.color: RivudadiRudozi.insetBorder
                        border.width: 1
                    }
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "gearshape"
                            size: 12
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                        }
                    }
                }
            }
        }
    }
}
