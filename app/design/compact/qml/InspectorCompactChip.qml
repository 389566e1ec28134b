import QtQuick
import Zividadaz.Design

// A selectable tile-button of the inspector: a title, optionally a symbol before it, a subtitle of
// at most two lines under it and a badge or, when selected, a check mark at the right. Optional
// texts are `var`: absent (undefined) and empty differ. An empty subtitle still makes the chip
// two-line in height and alignment but draws nothing; an empty badge draws nothing but keeps the
// spacer and, when spoken, its place. The caller owns the selection: `action` is called on a click
// and `isSelected` is passed back. Unless `fillsWidth`, the chip hugs its content whatever width
// it is given; filling, its title may be truncated.
Item {
    id: chip

    property string title: ""
    property var subtitle
    property var icon
    property var badge
    property int tone: StudioBadgeTone.Neutral
    property bool isSelected: false
    property bool showsSelectionIndicator: false
    property bool fillsWidth: false
    property var accessibilityLabel
    property var accessibilityValue
    property var accessibilityHint
    // A function; called through `call`, as Qt 6.4's qmllint will not see a `var` called directly.
    required property var action

    readonly property bool hasSubtitle: OptionalText.present(subtitle)
    readonly property bool hasIcon: OptionalText.present(icon)
    readonly property bool showsBadge: OptionalText.shown(badge)
    readonly property bool showsCheck: !showsBadge && isSelected && showsSelectionIndicator
    readonly property bool hasSpacer: fillsWidth || OptionalText.present(badge) || (isSelected && showsSelectionIndicator)
    readonly property color foreground: InspectorCompactChrome.chipForegroundColor(isSelected, tone, RivudadiRudozi.appearance)
    readonly property diagonalFill fill: InspectorCompactChrome.chipBackground(isSelected, RivudadiRudozi.appearance)

    readonly property string accessibleLabel: InspectorCompactAccessibility.overridden(accessibilityLabel, title)
    readonly property string accessibleValue: InspectorCompactAccessibility.overridden(
                                                  accessibilityValue, InspectorCompactAccessibility.chipValue(subtitle, badge))
    readonly property string accessibleHint: InspectorCompactAccessibility.hint(accessibilityHint)

    readonly property real spacing: 7
    readonly property real spacerMinimum: 6
    readonly property real horizontalPadding: InspectorCompactMetrics.chipHorizontalPadding
    readonly property real verticalPadding: InspectorCompactMetrics.chipVerticalPadding
    readonly property real minimumContentHeight: hasSubtitle ? 34 : InspectorCompactMetrics.chipMinHeight
    readonly property real trailingWidth: showsBadge ? badgeItem.implicitWidth : showsCheck ? checkMark.width : 0
    // The line but its text column: paddings, symbol, spacer and trailing item, each with its gap.
    readonly property real chromeWidth: 2 * horizontalPadding + (hasIcon ? iconBox.width + spacing : 0)
                                        + (hasSpacer ? spacing + spacerMinimum : 0)
                                        + (trailingWidth > 0 ? spacing + trailingWidth : 0)
    readonly property real naturalColumnWidth: texts.naturalWidth
    readonly property real bodyWidth: fillsWidth ? width : implicitWidth
    readonly property real columnWidth: Math.max(0, Math.min(naturalColumnWidth, bodyWidth - chromeWidth))
    readonly property real stackHeight: Math.max(hasIcon ? iconBox.height : 0, texts.implicitHeight,
                                                 showsBadge ? badgeItem.implicitHeight : 0,
                                                 showsCheck ? checkMark.height : 0)
    readonly property real contentHeight: Math.max(minimumContentHeight, stackHeight)
    readonly property real stackTop: verticalPadding + (contentHeight - stackHeight) / 2

    function itemY(itemHeight: real): real {
        return stackTop + (hasSubtitle ? 0 : (stackHeight - itemHeight) / 2);
    }

    implicitWidth: chromeWidth + naturalColumnWidth
    implicitHeight: contentHeight + 2 * verticalPadding

    // The body is its own chrome: one item fewer per chip, as chips are built by the dozen.
    ChromeShape {
        id: body
        objectName: "body"
        width: chip.bodyWidth
        height: chip.height
        radius: InspectorCompactMetrics.chipCornerRadius
        fillFirst: chip.fill.first
        fillSecond: chip.fill.second
        borderColor: InspectorCompactChrome.chipBorderColor(chip.isSelected, chip.tone, RivudadiRudozi.appearance)
        shadowColor: chip.isSelected ? RivudadiRudozi.withOpacity(RivudadiRudozi.shadow, 0.08) : "transparent"
        shadowRadius: 4
        shadowOffsetY: 2

        Accessible.role: Accessible.Button
        Accessible.name: chip.accessibleLabel
        Accessible.description: AccessibilityText.description(chip.accessibleValue, chip.accessibleHint)
        Accessible.selected: chip.isSelected
        Accessible.onPressAction: chip.action.call(null)

        activeFocusOnTab: true
        Keys.onSpacePressed: chip.action.call(null)
        Keys.onReturnPressed: chip.action.call(null)
        Keys.onEnterPressed: chip.action.call(null)

        ControlTapHandler {
            onTapped: chip.action.call(null)
        }

        // The symbol and the badge are built only while shown: most chips have neither.
        Loader {
            id: iconBox
            objectName: "icon"
            active: chip.hasIcon
            visible: chip.hasIcon
            x: chip.horizontalPadding
            y: chip.itemY(height)
            width: 12
            height: 12 + (chip.hasSubtitle ? 1 : 0)

            // Qt 6.4's qmllint does not see the document's ids from inside a component (a gap of
            // the linter, not of the runtime).
            // qmllint disable unqualified
            sourceComponent: Item {
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: (chip.hasSubtitle ? 1 : 0) + (12 - height) / 2
                    name: OptionalText.text(chip.icon)
                    size: 11
                    weight: Font.DemiBold
                    color: chip.foreground
                    Accessible.ignored: true
                }
            }
            // qmllint enable unqualified
        }

        CompactTextColumn {
            id: texts
            x: chip.horizontalPadding + (chip.hasIcon ? iconBox.width + chip.spacing : 0)
            y: chip.itemY(implicitHeight)
            width: chip.columnWidth
            title: chip.title
            subtitle: chip.subtitle
            helpAround: chip
            titleSize: chip.hasSubtitle ? 10 : 10.5
            subtitleSize: 9.2
            titleColor: chip.foreground
            // Fainter than the title, still 4.5:1 on the chip in every tone.
            subtitleColor: RivudadiRudozi.withOpacity(chip.foreground, 0.9)
        }

        Loader {
            id: badgeItem
            objectName: "badge"
            active: chip.showsBadge
            visible: chip.showsBadge
            x: body.width - chip.horizontalPadding - width
            y: chip.itemY(height)

            // qmllint disable unqualified
            sourceComponent: StudioBadge {
                title: OptionalText.text(chip.badge)
                tone: chip.tone
                Accessible.ignored: true

                // On a selected chip the badge stands on the panel's colour, as it does on an
                // unselected one: its glass would let the selection's fill through under its
                // tone's text, which then no longer reads.
                Rectangle {
                    objectName: "plate"
                    z: -1
                    anchors.fill: parent
                    radius: height / 2
                    visible: chip.isSelected
                    color: RivudadiRudozi.withAlpha(RivudadiRudozi.panelBackground, 1)
                }
            }
            // qmllint enable unqualified
        }
        // Only a chip that shows its selection has a check mark; most never do.
        Loader {
            id: checkMark

            readonly property color color: InspectorCompactChrome.chipCheckMarkColor(RivudadiRudozi.appearance)

            objectName: "check"
            active: chip.showsCheck
            visible: chip.showsCheck
            x: body.width - chip.horizontalPadding - width
            y: chip.itemY(height)

            // qmllint disable unqualified
            sourceComponent: SymbolIcon {
                name: "checkmark"
                size: 9.5
                weight: Font.Bold
                color: checkMark.color
                Accessible.ignored: true
            }
            // qmllint enable unqualified
        }
    }
}
