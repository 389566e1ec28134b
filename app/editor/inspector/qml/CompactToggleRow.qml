import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// A card row of the inspector: a title, an optional subtitle of at most two lines, and a switch
// at the right.
//
//   CompactToggleRow {
//       title: "Smooth scrubbing"
//       subtitle: "Reduce expensive blur samples during scrub updates."
//       isOn: workspace.previewReduceBlurWhileScrubbing
//       onToggled: on => workspace.setPreviewReduceBlurWhileScrubbing(on)
//   }
//
// title     string  11.5-point semibold
// subtitle  var     optional; absent (undefined) or empty shows the title alone
// isOn      bool    what the switch shows: the model's value. The row keeps no copy: after a flip
//                   the switch shows `isOn` again, so a setter that refuses the change wins.
// disabled  bool    dims the whole row to 0.55 and ignores clicks (default false)
// toggled(bool on)  the user flipped the switch; `on` is the new position
//
// It takes its parent's width unless given one.
Item {
    id: row

    property string title: ""
    property var subtitle
    property bool isOn: false
    property bool disabled: false

    signal toggled(bool on)

    readonly property bool showsSubtitle: OptionalText.shown(subtitle)
    readonly property diagonalFill fill: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance)

    width: parent ? parent.width : implicitWidth
    implicitWidth: 10 + texts.implicitWidth + 10 + 8 + 10 + toggle.implicitWidth + 10
    implicitHeight: Math.max(28, texts.implicitHeight, toggle.implicitHeight) + 12
    opacity: disabled ? 0.55 : 1
    enabled: !disabled

    ChromeShape {
        objectName: "chrome"
        anchors.fill: parent
        radius: 12
        fillFirst: row.fill.first
        fillSecond: row.fill.second
        borderColor: RivudadiRudozi.insetBorder
    }

    Column {
        id: texts
        x: 10
        y: 6
        width: Math.max(0, row.width - 20 - 10 - 8 - 10 - toggle.width)
        spacing: row.showsSubtitle ? 1.5 : 0

        StudioText {
            objectName: "title"
            width: parent.width
            text: row.title
            size: 11.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            wrapMode: Text.Wrap
        }
        StudioText {
            objectName: "subtitle"
            visible: row.showsSubtitle
            width: parent.width
            text: OptionalText.text(row.subtitle)
            size: 10
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    StudioSwitch {
        id: toggle
        objectName: "switch"
        x: row.width - 10 - width
        y: 6
        checked: row.isOn
        Accessible.name: row.title

        onToggled: {
            row.toggled(checked);
            // The flip broke the binding; the model's value decides again.
            checked = Qt.binding(() => row.isOn);
        }
    }
}
