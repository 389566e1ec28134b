import QtQuick
import Zividadaz.Design

// The text column of the compact rows, chips, disclosures and steppers: a one-line title and, when
// the subtitle is present and not empty, up to two wrapped lines under it, 1.5 apart. Its
// natural width is the wider of the two unwrapped; given less, the title is cut and the subtitle
// wraps. A text cut short shows whole in a tooltip on hover, beside what the texts label.
Item {
    id: column

    property string title: ""
    property var subtitle
    property real titleSize: 11.5
    property real subtitleSize: 10
    property color titleColor: RivudadiRudozi.primaryText
    property color subtitleColor: RivudadiRudozi.secondaryText
    // The whole row, chip or disclosure these texts label: the whole-text help keeps clear of all
    // of it (its symbol and the rest), not only of the texts.
    property Item helpAround: null

    readonly property bool showsSubtitle: OptionalText.shown(subtitle)
    readonly property real naturalWidth: Math.max(titleText.implicitWidth, showsSubtitle ? subtitleText.implicitWidth : 0)

    implicitWidth: naturalWidth
    implicitHeight: titleText.height + (showsSubtitle ? 1.5 + subtitleText.height : 0)

    StudioText {
        id: titleText
        objectName: "title"
        width: column.width
        text: column.title
        size: column.titleSize
        weight: Font.DemiBold
        color: column.titleColor
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    StudioText {
        id: subtitleText
        objectName: "subtitle"
        visible: column.showsSubtitle
        y: titleText.height + 1.5
        width: column.width
        text: OptionalText.text(column.subtitle)
        size: column.subtitleSize
        weight: Font.Medium
        color: column.subtitleColor
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    // Built only while a text is cut: most rows show theirs whole.
    Loader {
        objectName: "wholeTextHelp"
        anchors.fill: parent
        active: titleText.truncated || subtitleText.truncated
        // Qt 6.4's qmllint does not see the document's ids from inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: Item {
            StudioHelp {
                keepClear: column.helpAround
                text: column.showsSubtitle ? column.title + "\n" + OptionalText.text(column.subtitle) : column.title
            }
        }
        // qmllint enable unqualified
    }
}
