import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design

// A group box on the raised surface: the label over the content, 10 apart, padded by 12, with the
// panel's shadow.
T.GroupBox {
    id: box

    spacing: 10
    padding: 12
    topPadding: padding + (implicitLabelHeight > 0 ? implicitLabelHeight + spacing : 0)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding,
                            implicitLabelWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    label: StudioText {
        objectName: "label"
        x: box.leftPadding
        y: box.padding
        width: box.availableWidth
        visible: box.title !== ""
        text: box.title
        size: 12.5
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
        elide: Text.ElideRight
    }

    background: SurfaceChromeShape {
        objectName: "chrome"
        chrome: SurfaceChrome.Panel
        radius: 18
    }
}
