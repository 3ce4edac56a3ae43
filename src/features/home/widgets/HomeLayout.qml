import QtQuick
import QtQuick.Layouts
import Kavro.Features.Home

// What the hub asks of each of its layouts (desktop, tablet, phone): the screen's state to show,
// and the hub's first natural control.
ColumnLayout {
    property HomeViewState viewState
    property Item firstControl
}
