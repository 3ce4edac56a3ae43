import QtQuick
import Kavro.Core

// The loader row that follows the last card of a paged list while further pages may come: the
// list's footer. A component of its own file, since a list cannot make its footer from a bound
// inline component; the list says whether the row shows (`loaderRowShown`). Its indicator turns
// only while the row is within the list's view and the list is shown: scrolled away, it would
// keep the window drawing a frame after another for nothing.
Component {
    Item {
        id: row

        readonly property sizeContext sz: SizeConfigExtension.context
        readonly property var view: ListView.view
        readonly property bool shown: view ? view.loaderRowShown : false
        readonly property bool inView: shown && view.visible && y + height > view.contentY
                                       && y < view.contentY + view.height

        width: view ? view.width : 0
        height: shown ? sz.setHeight(56) : 0

        SmallSpinner {
            objectName: "loaderRow"
            anchors.centerIn: parent
            visible: row.shown
            running: row.inView
            width: row.sz.setHeight(32) - 12
            height: width
            color: Theme.primary
        }
    }
}
