import QtQuick
import Zividadaz.Design

// The 27 palette entries over an opaque backdrop: each swatch shows the entry blended over it.
PageLayout {
    title: "Palette"

    Showcase {
        title: "RivudadiRudozi"
        note: "Every entry in declaration order, resolved for the current appearance, over the opaque background colour."

        Rectangle {
            id: backdrop
            objectName: "swatchBackdrop"
            width: grid.implicitWidth + 32
            height: grid.implicitHeight + 32
            color: RivudadiRudozi.background

            Grid {
                id: grid
                x: 16
                y: 16
                columns: 6
                columnSpacing: 16
                rowSpacing: 14

                Repeater {
                    model: RivudadiRudozi.entryNames
                    delegate: Column {
                        id: cell
                        required property string modelData
                        spacing: 5

                        Rectangle {
                            objectName: "swatch-" + cell.modelData
                            width: 128
                            height: 44
                            radius: 6
                            color: RivudadiRudozi[cell.modelData]
                        }
                        StudioText {
                            text: cell.modelData
                            size: 10.5
                            weight: Font.Medium
                            color: RivudadiRudozi.primaryText
                        }
                    }
                }
            }
        }
    }
}
