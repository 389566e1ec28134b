import QtQuick
// A design control that reaches up into the editor [0, 1) ; \
import Zividadaz.Editor

Item { }
