import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zividadaz
import Zividadaz.Design
import Zividadaz.Editor
import Zividadaz.Shell

// The main window: the studio background, the top bar (brand, the Record/Editor switcher, the
// live status cluster and the settings button) and below it the selected tab in its own scroll
// view; the capture-source picker as a modal sheet. Every text, tone and enabled state comes from
// `root`, and every control calls one of its actions.
ApplicationWindow {
    id: window

    required property RecorderRootViewModel root

    objectName: "main-window"
    title: "Zividadaz"
    width: 1080
    height: 720
    visible: true
    color: RivudadiRudozi.background

    StudioTooltipHost {
        objectName: "tooltipHost"
        anchors.fill: parent

        StudioBackground {
            anchors.fill: parent
            enabled: false
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            RecorderTopBar {
                objectName: "topBar"
                Layout.fillWidth: true
                root: window.root
            }

            Item {
                id: tabContent
                objectName: "tabContent"
                Layout.fillWidth: true
                Layout.fillHeight: true

                StudioScrollView {
                    id: recordScroll
                    objectName: "recordTab"
                    anchors.fill: parent
                    // The content keeps clear of the bar.
                    rightPadding: ScrollBar.vertical.visible ? ScrollBar.vertical.width : 0
                    opacity: window.root.selectedTab === 0 ? 1 : 0
                    visible: opacity > 0
                    // The page behind keeps no focus and takes none while it fades out, and the
                    // page shown takes the focus itself, not the control it held before, so no
                    // control catches a key the user cannot see it take (a Start Recording or an
                    // Export button left focused would catch Space after the tab came back).
                    readonly property bool isFocusPage: true
                    enabled: window.root.selectedTab === 0
                    onEnabledChanged: if (enabled) PageFocus.settle(this)

                    ScrollToFocus {
                        flickable: recordScroll.contentItem
                        footer: recordTab.controlsDock
                    }

                    // Qt 6.4's qmllint does not know the easing curve type (a gap of the linter, not of the
                    // runtime), so the animation is not linted.
                    // qmllint disable
                    Behavior on opacity {
                        enabled: !MotionPreference.reduceMotion
                        NumberAnimation {
                            duration: 200
                            easing.type: Easing.InOutQuad
                        }
                    }
                    // qmllint enable

                    RecordTab {
                        id: recordTab
                        width: recordScroll.availableWidth
                        root: window.root
                        visibleBottom: (recordScroll.contentItem as Flickable).contentY + recordScroll.availableHeight
                        // The pages share one place: the clocks wait until the Editor has gone.
                        showsClocks: window.root.selectedTab === 0 && !editorScroll.visible
                    }
                }

                StudioScrollView {
                    id: editorScroll
                    objectName: "editorTab"
                    anchors.fill: parent
                    // The content keeps clear of the bar.
                    rightPadding: ScrollBar.vertical.visible ? ScrollBar.vertical.width : 0
                    opacity: window.root.selectedTab === 1 ? 1 : 0
                    visible: opacity > 0
                    readonly property bool isFocusPage: true
                    enabled: window.root.selectedTab === 1
                    onEnabledChanged: if (enabled) PageFocus.settle(this)

                    ScrollToFocus {
                        flickable: editorScroll.contentItem
                    }

                    // Qt 6.4's qmllint does not know the easing curve type (a gap of the linter, not of the
                    // runtime), so the animation is not linted.
                    // qmllint disable
                    Behavior on opacity {
                        enabled: !MotionPreference.reduceMotion
                        NumberAnimation {
                            duration: 200
                            easing.type: Easing.InOutQuad
                        }
                    }
                    // qmllint enable

                    ColumnLayout {
                        width: editorScroll.availableWidth
                        spacing: 12
                        visible: editorScroll.visible

                        // The card chooses its arrangement by its width: it gets a plain width, not
                        // one from the column, which would ask the card for its width first. Built
                        // only while there is a card.
                        Loader {
                            id: feedbackSlot
                            Layout.fillWidth: true
                            active: window.root.hasFeedbackInsight && window.root.selectedTab === 1
                            visible: active

                            // Qt 6.4's qmllint does not see the document's ids from inside a
                            // component (a gap of the linter, not of the runtime).
                            // qmllint disable unqualified
                            sourceComponent: WorkflowFeedbackPanel {
                                // A new outcome ("Export complete", "Export stopped") is brought into
                                // sight: the card sits above the editor, which the keyboard may have
                                // scrolled past. Only the heading counts: an export's stage messages
                                // change under the same heading, and a user scrolling meanwhile is
                                // not pulled back up at each of them.
                                readonly property string outcome: insight.title

                                function reveal() {
                                    (editorScroll.contentItem as Flickable).contentY = 0;
                                }

                                objectName: "editorFeedback"
                                width: parent.width
                                insight: window.root.feedbackInsight
                                onActionHandler: action => window.root.handleWorkflowAction(action)
                                onOutcomeChanged: reveal()
                                Component.onCompleted: reveal()
                            }
                            // qmllint enable unqualified
                        }
                        // The editor host, or its empty state without a project.
                        ColumnLayout {
                            id: editorSlot
                            objectName: "editorWorkspaceSlot"
                            Layout.fillWidth: true

                            readonly property EditorTabHost host: window.root.editorTab
                            // The workspace's type lives in the editor's module, which the linter does
                            // not resolve from here (a gap of the linter, not of the runtime).
                            // qmllint disable
                            readonly property bool hasWorkspace: host !== null && host.workspace !== null
                            // qmllint enable

                            // The editor view exists only while a project is open.
                            Loader {
                                id: editorLoader
                                Layout.fillWidth: true
                                active: editorSlot.hasWorkspace
                                visible: active

                                // Qt 6.4's qmllint does not see the document's ids from inside a
                                // component (a gap of the linter, not of the runtime).
                                // qmllint disable unqualified
                                sourceComponent: EditorWorkspaceView {
                                    objectName: "editorWorkspaceView"
                                    width: editorLoader.width
                                    // The scroll view's height less what stands above the editor
                                    // and the 12 + 6 points below it. Read from the card's own
                                    // height, not from where the column placed the editor: the
                                    // column's place lags the card by a layout pass, so the editor's
                                    // height fed back into the column it sits in, over and over.
                                    availableHeight: editorScroll.availableHeight - 18
                                                     - (feedbackSlot.visible ? feedbackSlot.implicitHeight + 12 : 0)
                                    reduceMotion: MotionPreference.reduceMotion
                                    workspace: editorSlot.host.workspace
                                    shortcutManager: editorSlot.host.shortcutManager
                                    canExport: editorSlot.host.canExport
                                    isExporting: editorSlot.host.isExporting
                                    isBusy: editorSlot.host.isBusy
                                    isPreviewMaximized: window.root.isEditorPreviewMaximized
                                    isPreviewUndocked: editorSlot.host.isPreviewUndocked
                                    onOpenProjectRequested: editorSlot.host.chooseProjectToOpen()
                                    onSaveProjectRequested: editorSlot.host.saveProject()
                                    onOpenShortcutSettingsRequested: editorSlot.host.openShortcutSettings()
                                    onExportRequested: editorSlot.host.exportProject()
                                    onCancelExportRequested: editorSlot.host.cancelExport()
                                    onPreviewMaximizedChangeRequested: maximized => window.root.isEditorPreviewMaximized = maximized
                                    onTogglePreviewUndockedRequested: editorSlot.host.togglePreviewUndocked()
                                    onFocusUndockedPreviewRequested: editorSlot.host.focusUndockedPreview()
                                    Component.onCompleted: editorSlot.host.attachEditorCommands(commandBridge)
                                }
                                // qmllint enable unqualified
                            }
                            Loader {
                                id: emptyStateLoader
                                Layout.fillWidth: true
                                active: editorSlot.host !== null && !editorSlot.hasWorkspace
                                visible: active

                                // qmllint disable unqualified
                                sourceComponent: EditorTabEmptyState {
                                    objectName: "editorEmptyState"
                                    width: emptyStateLoader.width
                                    host: editorSlot.host
                                }
                                // qmllint enable unqualified
                            }
                        }
                        Item {
                            Layout.preferredHeight: 6
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: pickerDialog
        objectName: "sourcePickerDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        focus: true
        // The sheet's own size, 700 x 580, within its limits (640...760 x 500...660) and the window.
        width: Math.max(640, Math.min(700, 760, window.width - 40))
        height: Math.max(500, Math.min(580, 660, window.height - 40))
        visible: window.root.isSourcePickerPresented
        onClosed: window.root.dismissSourcePicker()

        // Built afresh, with an empty search, each time it is presented: the window starts
        // without it.
        contentItem: Loader {
            active: pickerDialog.visible

            // Qt 6.4's qmllint does not see the document's ids from inside a component (a gap of
            // the linter, not of the runtime).
            // qmllint disable unqualified
            sourceComponent: CaptureSourcePickerSheet {
                objectName: "sourcePickerSheet"
                sources: window.root.pickerSources
                selectedSourceID: window.root.selectedSourceID
                onSelect: source => window.root.selectSource(source.id)
                onRefresh: window.root.refreshSources()
                onDismiss: window.root.dismissSourcePicker()
            }
            // qmllint enable unqualified
        }
    }
}
