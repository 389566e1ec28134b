import Zividadaz.Design

// The header that opens every inspector module view.
//
//   InspectorModuleHeader { title: "Zoom"; subtitle: moduleDescription }
//
// title     string  the module's name
// subtitle  string  the module's one-sentence description (the column hands every module view
//                   its `moduleDescription`)
//
// An eyebrow "MODULE" over the title and subtitle, in the accent tone, without a badge. It takes
// its parent's width unless given one.
InspectorCompactSectionHeader {
    width: parent ? parent.width : implicitWidth
    eyebrow: "Module"
    tone: StudioBadgeTone.Accent
}
