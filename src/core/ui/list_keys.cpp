/*
 * Maps a navigation key to the row it makes current, clamped into the list, without any state; the
 * caller moves the current row and scrolls.
 */
#include "core/ui/list_keys.h"

#include <algorithm>

int ListKeys::target(int key, int modifiers, int current, int count, int rowsPerPage)
{
    // An empty list, or any modifier but the keypad's (Shift, Control), leaves the key to others.
    if (count <= 0 || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return -1;
    const int last = count - 1;
    // Example: with 10 rows and a page of 5, Page Down from row 8 gives 13, clamped below to 9;
    // Page Up from row 2 gives -3, clamped to 0.
    const int page = std::max(1, rowsPerPage);
    // A list without a current row comes in at its first row.
    const bool none = current < 0 || current > last;
    int to = 0;
    switch (key) {
    case Qt::Key_Up:
        to = none ? 0 : current - 1;
        break;
    case Qt::Key_Down:
        to = none ? 0 : current + 1;
        break;
    case Qt::Key_PageUp:
        to = none ? 0 : current - page;
        break;
    case Qt::Key_PageDown:
        to = none ? 0 : current + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        return -1;
    }
    return std::clamp(to, 0, last);
}
