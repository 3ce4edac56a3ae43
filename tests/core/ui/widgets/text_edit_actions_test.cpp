#include "core/ui/widgets/text_edit_actions.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(TextEditActions, OffersEachEntryOnlyWhileItCanAct)
{
    struct Case
    {
        const char *label;
        bool readOnly;
        int length;
        int selectionStart;
        int selectionEnd;
        bool clipboardHasText;
        bool copy;
        bool cut;
        bool paste;
        bool selectAll;
    };
    const Case cases[] = {
        {"an empty field, nothing to paste", false, 0, 0, 0, false, false, false, false, false},
        {"an empty field, text to paste", false, 0, 0, 0, true, false, false, true, false},
        {"text, nothing selected", false, 12, 4, 4, false, false, false, false, true},
        {"part of the text selected", false, 12, 2, 6, true, true, true, true, true},
        {"a selection made backwards", false, 12, 6, 2, false, true, true, false, true},
        {"all the text selected", false, 12, 0, 12, true, true, true, true, false},
        {"a read-only field keeps copy and select all", true, 12, 2, 6, true, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TextEditActions actions;
        actions.setReadOnly(c.readOnly);
        actions.setLength(c.length);
        actions.setSelectionStart(c.selectionStart);
        actions.setSelectionEnd(c.selectionEnd);
        actions.setClipboardHasText(c.clipboardHasText);
        EXPECT_EQ(actions.canCopy(), c.copy);
        EXPECT_EQ(actions.canCut(), c.cut);
        EXPECT_EQ(actions.canPaste(), c.paste);
        EXPECT_EQ(actions.canSelectAll(), c.selectAll);
    }
}

TEST(TextEditActions, TellsWhenTheFieldChangesOnly)
{
    TextEditActions actions;
    QSignalSpy changed(&actions, &TextEditActions::changed);
    actions.setLength(5);
    actions.setLength(5);
    actions.setSelectionEnd(3);
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
