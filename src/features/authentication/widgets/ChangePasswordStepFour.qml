import QtQuick
import QtQuick.Layouts
import Kavro.Core

// Page 3 of the password reset: success.
ColumnLayout {
    spacing: 0

    ScreenTitle {
        title: "Succès!"
        explanation: "Votre mot de passe a été  réinitialiser"
    }

    Item { Layout.fillHeight: true }
}
