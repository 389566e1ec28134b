import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

Item { }
