import QtQuick
import QtQuick.Layouts
import Kavro.Core

// Page 0 of the password change: why a code is e-mailed first.
ColumnLayout {
    spacing: 0

    ScreenTitle {
        title: "Changer mot de passe"
        explanation: "Avant que nous ne puissions changer votre mot de passe, nous avons besoin de vérifier votre identité.\nUn email sera envoyé à votre adresse, appuyez sur suivant pour continuer."
    }

    Item { Layout.fillHeight: true }
}
