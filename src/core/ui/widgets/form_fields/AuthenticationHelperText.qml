import QtQuick
import Kavro.Core

// The red error line under a form field.
FormFieldCaption {
    textColor: Theme.error
    verticalAlignment: Text.AlignBottom
}
