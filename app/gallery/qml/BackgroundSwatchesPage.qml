import QtQuick
import Zividadaz.Gallery
import Zividadaz.Editor

// Background swatches: colours, the four wallpapers at two sizes and the picture fallback.
PageLayout {
    title: "Background swatches"

    Showcase {
        title: "BackgroundAssetPreview"
        note: "Solid, malformed hex (black), gradient, an empty picture path and a missing picture (fallback)."

        Specimen { caption: "solid"; BackgroundAssetPreview { width: 120; height: 30; style: BackgroundSwatches.solid("#4D74C9") } }
        Specimen { caption: "\"zz\""; BackgroundAssetPreview { width: 120; height: 30; style: BackgroundSwatches.solid("zz") } }
        Specimen { caption: "gradient"; BackgroundAssetPreview { width: 120; height: 30; style: BackgroundSwatches.gradient("#F2C67A", "#D5544A") } }
        Specimen { caption: "picture \"  \""; BackgroundAssetPreview { width: 120; height: 30; style: BackgroundSwatches.image("  ") } }
        Specimen { caption: "missing picture"; BackgroundAssetPreview { width: 120; height: 30; style: BackgroundSwatches.image("/nonexistent.png") } }
    }

    Showcase {
        title: "BuiltInWallpaperPreview"
        note: "Aurora, ember, tide and graphite as 300 × 30 swatches and as 240 × 135 previews."

        Repeater {
            model: [BuiltInWallpaperStyle.Aurora, BuiltInWallpaperStyle.Ember, BuiltInWallpaperStyle.Tide,
                BuiltInWallpaperStyle.Graphite]

            Specimen {
                id: wallpaperSpecimen
                required property int modelData
                caption: "wallpaper " + modelData
                Column {
                    spacing: 8
                    BackgroundAssetPreview { width: 300; height: 30; style: BackgroundSwatches.wallpaper(wallpaperSpecimen.modelData) }
                    BackgroundAssetPreview { width: 240; height: 135; style: BackgroundSwatches.wallpaper(wallpaperSpecimen.modelData) }
                }
            }
        }
    }
}
