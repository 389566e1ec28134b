import QtQuick
import Zividadaz.Design

// A recessed well inside a panel around its one content item, exactly the content's size.
SurfaceChromePane {
    chrome: SurfaceChrome.Inset
}
