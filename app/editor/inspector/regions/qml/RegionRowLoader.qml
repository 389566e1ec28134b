import QtQuick
import Zividadaz.Editor

// One row of a long region list (a zoom row, a speed card). A row that may lie in the window as
// the module is made is built with the module, so switching to the module shows it in the next
// frame. The others wait for the module's first frame and are then built asynchronously, holding
// `placeholderHeight` until done: started earlier, their building would take the turns of the
// event loop that come before that frame.
//
//   RegionRowLoader {
//       moduleView: module; offset: index * 46; moduleShown: module.shown; placeholderHeight: 42
//       sourceComponent: ...
//   }
//
// moduleView         Item  the module view the list belongs to
// offset             real  the least distance from the module's top to the row's top
// moduleShown        bool  whether the module's first frame has begun
// placeholderHeight  real  the height held while the row is not built
Loader {
    required property Item moduleView
    required property real offset
    required property bool moduleShown
    property real placeholderHeight: 0

    readonly property bool inView: InspectorViewport.mayShow(moduleView, offset)

    active: inView || moduleShown
    asynchronous: !inView
    height: item ? (item as Item).implicitHeight : placeholderHeight
}
