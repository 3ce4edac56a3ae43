import QtQuick
import QtQuick.Controls
import Kavro.Core

// The rounded password field: hidden text ("*") with an eye button that shows or hides it.
// At most 30 characters.
RoundedTextField {
    id: root

    // True at first: the text is hidden.
    property bool obscured: true

    maximumLength: FormFieldRules.maxLength(KeyboardType.Text)
    input.echoMode: obscured ? TextInput.Password : TextInput.Normal
    input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText

    suffix: ToolButton {
        objectName: "passwordEye"
        implicitWidth: root.sz.setHeight(56)
        implicitHeight: root.sz.setHeight(48)
        padding: 0
        // A Tab stop of its own after the text; a click leaves the focus in the text.
        focusPolicy: Qt.TabFocus
        display: AbstractButton.IconOnly
        icon.source: root.obscured ? "qrc:/Kavro/Core/ui/assets/icons/visibility.svg"
                                   : "qrc:/Kavro/Core/ui/assets/icons/visibility_off.svg"
        icon.width: root.sz.setHeight(Theme.spaceXl)
        icon.height: root.sz.setHeight(Theme.spaceXl)
        icon.color: Theme.primary
        text: "Afficher"
        ToolTip.visible: tip.shown
        ToolTip.text: "Afficher"
        ToolTipRule { id: tip }
        Accessible.name: "Afficher"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.obscured = !root.obscured

        background: IconButtonHighlight {}
        FocusRing { circle: true; gap: -2 }
        PointerCursor {}
    }
}
