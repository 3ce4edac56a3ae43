import QtQuick
import Kavro.Core

// The spinner of a page or a panel that loads: a ring of 48 by 48 with a stroke of 4, in the
// primary colour.
SmallSpinner {
    width: 48
    height: 48
    strokeWidth: 4
    color: Theme.primary
}
