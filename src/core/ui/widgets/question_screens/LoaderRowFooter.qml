import QtQuick
import QtQuick.Controls
import Kavro.Core

// The loader row that follows the last card of a paged list while further pages may come: the
// list's footer. A component of its own file, since a list cannot make its footer from a bound
// inline component; the list says whether the row shows (`loaderRowShown`).
Component {
    Item {
        id: row

        readonly property sizeContext sz: SizeConfigExtension.context
        readonly property var view: ListView.view
        readonly property bool shown: view ? view.loaderRowShown : false

        width: view ? view.width : 0
        height: shown ? sz.setHeight(56) : 0

        BusyIndicator {
            objectName: "loaderRow"
            anchors.centerIn: parent
            visible: row.shown
            running: visible
            width: row.sz.setHeight(32)
            height: width
        }
    }
}
