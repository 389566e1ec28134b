import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// The menu of the design system: a card of the compact chrome (palette, 10.5–12 point type,
// radius 12, soft shadow) floating over the window, one row per entry, opened below a control and
// kept inside the window (above the control when there is no room below).
//
//   StudioMenu {
//       id: more
//       entries: [{ key: "start", text: "Start = Playhead" }, { separator: true },
//                 { key: "delete", text: "Delete", destructive: true }]
//       onTriggered: key => ...
//   }
//   StudioButton { onClicked: more.openBelow(this, true) }
//
// entries   var   array of { key, text, checked (bool, optional: shows a checkmark; a menu with
//                 any checked entry keeps room for the mark on every row), destructive (bool,
//                 optional: the palette's danger colour), separator (bool: a divider line) }
// triggered(string key)   a row was chosen, by pointer or keyboard; the menu closes first.
//
// Up and Down move between rows, Return, Enter and Space choose, Escape and a press outside close.
Popup {
    id: menu

    property var entries: []
    // The row the keyboard or the pointer is on; -1 for none.
    property int currentIndex: -1
    readonly property bool showsChecks: entries.some(entry => entry.checked !== undefined)
    property real widestRow: 120
    // The card is at least this wide (a picker's menu is as wide as the picker).
    property real minimumWidth: 0

    signal triggered(string key)

    // Opens under `anchor`, its leading edges aligned, or its trailing ones with `alignTrailing`;
    // moved above the anchor when it does not fit below, and always pulled inside the window.
    function openBelow(anchor: Item, alignTrailing: bool) {
        const host = menu.parent;
        if (!host || !anchor)
            return;
        const origin = anchor.mapToItem(host, 0, 0);
        const w = menu.implicitWidth;
        const h = menu.implicitHeight;
        const edge = 8;
        let left = alignTrailing ? origin.x + anchor.width - w : origin.x;
        let top = origin.y + anchor.height + 4;
        if (top + h > host.height - edge && origin.y - 4 - h >= edge)
            top = origin.y - 4 - h;
        left = Math.max(edge, Math.min(left, host.width - edge - w));
        top = Math.max(edge, Math.min(top, host.height - edge - h));
        menu.x = left;
        menu.y = top;
        currentIndex = -1;
        open();
    }
    function choose(index: int) {
        const entry = entries[index];
        if (!entry || entry.separator)
            return;
        close();
        triggered(entry.key);
    }
    function step(delta: int) {
        const count = entries.length;
        let next = currentIndex;
        for (let tries = 0; tries < count; ++tries) {
            next = (next + delta + count) % count;
            if (!entries[next].separator) {
                currentIndex = next;
                return;
            }
        }
    }
    function measure() {
        let widest = 120;
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i);
            if (row)
                widest = Math.max(widest, row.implicitWidth);
        }
        widestRow = widest;
    }

    parent: Overlay.overlay
    focus: true
    margins: 8
    padding: 5
    implicitWidth: Math.max(minimumWidth, widestRow + leftPadding + rightPadding)
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onEntriesChanged: Qt.callLater(measure)

    // Opaque: a menu floats over other controls, which would show through a panel's translucent
    // fill (a light button under a row of the dark appearance's menu, as a pale pill).
    background: ChromeShape {
        radius: 12
        fillFirst: RivudadiRudozi.withAlpha(RivudadiRudozi.panelSecondary, 1)
        fillSecond: RivudadiRudozi.withAlpha(RivudadiRudozi.panelBackground, 1)
        borderColor: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBorder, 0.78)
        highlightColor: "transparent"
        shadowColor: RivudadiRudozi.withOpacity(RivudadiRudozi.shadow, 0.4)
        shadowRadius: 18
        shadowOffsetY: 10
    }

    // Qt 6.4's qmllint takes the menu's ids inside the rows for unqualified names and will not
    // defer a content item with an id (gaps of the linter, not of the runtime).
    // qmllint disable
    contentItem: Column {
        id: column
        focus: true
        Accessible.role: Accessible.PopupMenu

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                menu.step(event.key === Qt.Key_Down ? 1 : -1);
                event.accepted = true;
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                menu.choose(menu.currentIndex);
                event.accepted = true;
            }
        }

        Repeater {
            id: rows
            model: menu.entries
            onItemAdded: Qt.callLater(menu.measure)

            delegate: Item {
                id: row

                required property var modelData
                required property int index
                readonly property bool isSeparator: modelData.separator === true
                readonly property bool isDestructive: modelData.destructive === true
                readonly property bool isCurrent: menu.currentIndex === index
                readonly property real markWidth: menu.showsChecks ? 18 : 0

                objectName: isSeparator ? "separator" : "menuEntry " + modelData.key
                width: column.width
                implicitWidth: isSeparator ? 0 : 10 + markWidth + label.implicitWidth + 14
                implicitHeight: isSeparator ? 9 : 28

                Accessible.role: isSeparator ? Accessible.Separator : Accessible.MenuItem
                Accessible.name: isSeparator ? "" : String(modelData.text)
                Accessible.checkable: modelData.checked !== undefined
                Accessible.checked: modelData.checked === true
                Accessible.onPressAction: menu.choose(index)

                Rectangle {
                    visible: row.isSeparator
                    x: 8
                    width: parent.width - 16
                    y: 4
                    height: 1
                    color: RivudadiRudozi.insetBorder
                }
                Rectangle {
                    objectName: "highlight"
                    visible: !row.isSeparator && row.isCurrent
                    anchors.fill: parent
                    radius: 8
                    color: RivudadiRudozi.withOpacity(row.isDestructive ? RivudadiRudozi.danger : RivudadiRudozi.accent, 0.16)
                }
                SymbolIcon {
                    objectName: "checkmark"
                    visible: !row.isSeparator && row.modelData.checked === true
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark"
                    size: 10.5
                    color: RivudadiRudozi.accentStrong
                }
                StudioText {
                    id: label
                    objectName: "label"
                    visible: !row.isSeparator
                    x: 10 + row.markWidth
                    width: Math.max(0, parent.width - x - 10)
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.isSeparator ? "" : String(row.modelData.text)
                    size: 12
                    weight: Font.Medium
                    color: row.isDestructive ? RivudadiRudozi.danger : RivudadiRudozi.primaryText
                    elide: Text.ElideRight
                }
                HoverHandler {
                    enabled: !row.isSeparator
                    onHoveredChanged: {
                        if (hovered)
                            menu.currentIndex = row.index;
                    }
                }
                ControlTapHandler {
                    enabled: !row.isSeparator
                    onTapped: menu.choose(row.index)
                }
            }
        }
    }
    // qmllint enable
}
