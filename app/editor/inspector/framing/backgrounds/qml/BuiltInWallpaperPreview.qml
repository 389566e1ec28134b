import Zividadaz.Editor

// One of the four built-in wallpapers at the size it is given: the base gradient and two soft
// glows, the circles sized from the width. `wallpaper` is a BuiltInWallpaperStyle number (QML
// keeps `id` for itself). The blurred picture is kept until the size changes.
BuiltInWallpaperCanvas {
    wallpaper: BuiltInWallpaperStyle.Aurora
}
