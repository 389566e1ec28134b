import QtQuick
import QtQuick.Window
import Zividadaz.Design

// The gallery: a list of pages at the left, the chosen page at the right. Chromeless, it shows
// the page alone (for grabbing).
Window {
    id: gallery

    required property var pages
    required property var pageNames
    property alias currentIndex: pageList.currentIndex
    property bool chromeless: false
    readonly property Item page: loader.item as Item
    readonly property real sidebarWidth: chromeless ? 0 : 190

    width: 1180
    height: 820
    title: "Zividadaz gallery"
    color: RivudadiRudozi.background

    ListView {
        id: pageList
        visible: !gallery.chromeless
        x: 16
        y: 16
        width: gallery.sidebarWidth - 32
        height: contentHeight
        spacing: 8
        interactive: false
        model: gallery.pageNames
        delegate: StudioUtilityButton {
            required property int index
            required property string modelData
            width: ListView.view.width
            text: modelData
            tone: ListView.isCurrentItem ? StudioUtilityButtonTone.Accent : StudioUtilityButtonTone.Subtle
            onClicked: ListView.view.currentIndex = index
        }
    }
    Column {
        visible: !gallery.chromeless
        x: 16
        y: pageList.y + pageList.height + 20
        width: pageList.width
        spacing: 8

        StudioUtilityButton {
            width: parent.width
            text: RivudadiRudozi.appearance === RivudadiRudozi.Dark ? "Light appearance" : "Dark appearance"
            onClicked: RivudadiRudozi.appearance = RivudadiRudozi.appearance === RivudadiRudozi.Dark
                       ? RivudadiRudozi.Light : RivudadiRudozi.Dark
        }
        StudioUtilityButton {
            width: parent.width
            text: MotionPreference.reduceMotion ? "Allow motion" : "Reduce motion"
            onClicked: MotionPreference.reduceMotion = !MotionPreference.reduceMotion
        }
    }

    Flickable {
        x: gallery.sidebarWidth
        width: gallery.width - gallery.sidebarWidth
        height: gallery.height
        contentWidth: loader.width
        contentHeight: loader.height
        clip: true

        Loader {
            id: loader
            source: gallery.currentIndex >= 0 && gallery.currentIndex < gallery.pages.length
                    ? gallery.pages[gallery.currentIndex] : ""
        }
    }
}
