import QtQuick
import Zividadaz.Design

// The chrome of a text field, around its one content item: a TextField with no background of its
// own, which inherits the font and, through the palette, the text colour. The chrome is the same
// whether the field has focus, is hovered or is disabled.
SurfaceChromePane {
    chrome: SurfaceChrome.Field
    font: Typography.font(12.5, Font.Medium)
    palette.text: RivudadiRudozi.primaryText
}
