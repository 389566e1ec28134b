import QtQuick

// Settings rows and dividers one under the other without gaps: the rows bring their own padding.
// Takes the full width of its parent and hands it to each row.
Column {
    width: parent ? parent.width : implicitWidth
    spacing: 0
}
