import QtQuick
import Zividadaz.Design

// A raised card around its one content item, exactly the content's size: callers pad their
// content themselves; only the soft shadow reaches outside.
SurfaceChromePane {
    chrome: SurfaceChrome.Panel
}
