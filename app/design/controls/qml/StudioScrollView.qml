import QtQuick
import QtQuick.Controls

// A view whose content takes its width and scrolls downwards only; the bar shows whenever there is
// more below, not only while scrolling. No bar stays in place unseen: one Qt's style leaves at its
// default policy keeps its place along the foot or the side with nothing drawn there while the
// content fits, and takes the presses meant for the controls beneath it.
ScrollView {
    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
}
