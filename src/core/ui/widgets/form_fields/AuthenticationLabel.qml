import QtQuick
import Kavro.Core

// The caption above a form field; screens show it while the field has the focus or holds text.
FormFieldCaption {
    textColor: Theme.hint
}
