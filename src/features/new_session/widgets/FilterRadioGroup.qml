pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core
import Kavro.Features.NewSession

// One radio group of the filter form over a list of options (`label`, `value`): a tap on a
// button or its label (which gives the group the keys), or an arrow key while the group has the
// focus, emits `chosen`.
RadioGroup {
    id: root

    delegate: RadiobuttonWithLabel {
        required property var modelData

        label: modelData.label
        value: modelData.value
        groupValue: root.value
        onChanged: newValue => root.tapped(newValue)
        onLabelTap: root.tapped(value)
    }
}
