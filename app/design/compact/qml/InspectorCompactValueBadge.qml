import QtQuick
import Zividadaz.Design

// A capsule showing a current value (a number, a duration, a size) in its tone's colour, on one
// line that never wraps. The badge is its own chrome: one item fewer per badge, as every stepper
// has one.
ChromeShape {
    id: badge

    property string value: ""
    property int tone: StudioBadgeTone.Neutral
    property bool isMonospaced: false
    readonly property color toneColor: InspectorCompactChrome.accentColor(tone, RivudadiRudozi.appearance)
    readonly property diagonalFill fill: InspectorCompactChrome.valueBadgeBackground(RivudadiRudozi.appearance)
    readonly property string accessibleLabel: value

    implicitWidth: valueText.implicitWidth + 2 * InspectorCompactMetrics.valueBadgeHorizontalPadding
    implicitHeight: valueText.implicitHeight + 2 * InspectorCompactMetrics.valueBadgeVerticalPadding

    radius: height / 2
    fillFirst: fill.first
    fillSecond: fill.second
    borderColor: RivudadiRudozi.withOpacity(toneColor, 0.18)

    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleLabel

    StudioText {
        id: valueText
        objectName: "value"
        anchors.centerIn: parent
        text: badge.value
        size: 10.5
        weight: Font.Bold
        monospaced: badge.isMonospaced
        color: badge.toneColor
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
