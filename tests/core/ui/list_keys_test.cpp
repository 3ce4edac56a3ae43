/*
 * Table test of ListKeys::target, which maps a key, its modifiers, the current row, the row count
 * and the rows per page to the new current row, or to -1 when it leaves the key alone. Each row is
 * checked with its description as the failure message.
 */
#include "core/ui/list_keys.h"

#include <gtest/gtest.h>

namespace {

// key and modifiers hold Qt enum values as int; a current of -1 means no current row, and an
// expected -1 means the key is not handled.
struct Case
{
    const char *what;
    int key;
    int modifiers;
    int current;
    int count;
    int rowsPerPage;
    int expected;
};

TEST(ListKeys, MoveTheCurrentRowAsInAnyList)
{
    // For example, Page Down from row 3 with 10 rows per page gives 13, and from 45 it would give
    // 55, which is clamped to the last row, 49. With rowsPerPage 0 a page is one row, so 4 goes to
    // 5. Keypad is the only modifier accepted here; Control and Shift give -1.
    const Case cases[] = {
        {"Down goes to the next row", Qt::Key_Down, Qt::NoModifier, 3, 50, 10, 4},
        {"Up goes to the row before", Qt::Key_Up, Qt::NoModifier, 3, 50, 10, 2},
        {"Down stops at the last row", Qt::Key_Down, Qt::NoModifier, 49, 50, 10, 49},
        {"Up stops at the first row", Qt::Key_Up, Qt::NoModifier, 0, 50, 10, 0},
        {"Page Down goes a view further", Qt::Key_PageDown, Qt::NoModifier, 3, 50, 10, 13},
        {"Page Up goes a view back", Qt::Key_PageUp, Qt::NoModifier, 13, 50, 10, 3},
        {"Page Down stops at the last row", Qt::Key_PageDown, Qt::NoModifier, 45, 50, 10, 49},
        {"Page Up stops at the first row", Qt::Key_PageUp, Qt::NoModifier, 4, 50, 10, 0},
        {"a view too short for a row pages by one row", Qt::Key_PageDown, Qt::NoModifier, 4, 50, 0, 5},
        {"Home goes to the first row", Qt::Key_Home, Qt::NoModifier, 30, 50, 10, 0},
        {"End goes to the last row", Qt::Key_End, Qt::NoModifier, 3, 50, 10, 49},
        {"the keypad's keys count", Qt::Key_End, Qt::KeypadModifier, 3, 50, 10, 49},
        {"without a current row, Down comes in at the first row", Qt::Key_Down, Qt::NoModifier, -1, 50, 10, 0},
        {"without a current row, Up comes in at the first row", Qt::Key_Up, Qt::NoModifier, -1, 50, 10, 0},
        {"without a current row, End goes to the last row", Qt::Key_End, Qt::NoModifier, -1, 50, 10, 49},
        {"an empty list moves nothing", Qt::Key_Down, Qt::NoModifier, -1, 0, 10, -1},
        {"another key moves nothing", Qt::Key_Left, Qt::NoModifier, 3, 50, 10, -1},
        {"a modifier leaves the key to others", Qt::Key_End, Qt::ControlModifier, 3, 50, 10, -1},
        {"Shift leaves the key to others", Qt::Key_Down, Qt::ShiftModifier, 3, 50, 10, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListKeys::target(c.key, c.modifiers, c.current, c.count, c.rowsPerPage), c.expected) << c.what;
}

}  // namespace
