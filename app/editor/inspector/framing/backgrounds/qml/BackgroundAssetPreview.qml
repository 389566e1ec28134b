import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// A framing background as a swatch filling the space it is given and clipped to it: a solid
// colour, a diagonal gradient, a built-in wallpaper or a picture of the project scaled to fill.
// A picture is read only from a regular file, in the background as an export reads it, and again
// whenever the style or the package changes; until it loads, or when it cannot be read (or an
// export would refuse it), the swatch shows the dark blue fallback gradient.
Item {
    id: preview

    property backgroundStyle style
    // The open package's folder, against which relative picture paths are read.
    property url packageRootURL
    // What the swatch draws: decided from the style and the package, unless given directly by a
    // caller that has decided it already (a tile of the Framing module, from its row).
    property backgroundSwatchLayer swatchLayer: BackgroundSwatches.layer(style, packageRootURL)
    readonly property bool showsPicture: picture.ready

    clip: true

    // A diagonal fill from the top-leading to the bottom-trailing corner; both stops are the
    // same colour for a solid background.
    ChromeShape {
        objectName: "fill"
        anchors.fill: parent
        visible: !preview.swatchLayer.isWallpaper && !preview.showsPicture
        radius: 0
        fillFirst: preview.swatchLayer.first
        fillSecond: preview.swatchLayer.second
    }
    BuiltInWallpaperPreview {
        objectName: "wallpaper"
        anchors.fill: parent
        visible: preview.swatchLayer.isWallpaper
        wallpaper: preview.swatchLayer.wallpaper
    }
    BackgroundPictureCanvas {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        visible: preview.showsPicture
        source: preview.swatchLayer.image
    }
}
