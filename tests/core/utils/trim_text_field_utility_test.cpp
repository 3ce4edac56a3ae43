/*
 * Tests field trimming. trimmedTextFieldValue maps a text and its selection start and end to the
 * trimmed text with both positions kept inside it, and trimTextFieldUtility applies this to a live
 * QtQuick TextInput, keeping its selection and caret.
 */
#include "core/utils/trim_text_field_utility.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TrimmedTextFieldValue, TrimsAndKeepsTheSelectionWithinTheText)
{
    struct Case
    {
        const char *label;
        TextFieldValue input;
        TextFieldValue expected;
    };
    const QString padded = QStringLiteral("  abc  ");
    const QString abc = QStringLiteral("abc");
    // Positions are clamped to the trimmed length rather than shifted: 7 and 6 become 3, while 1
    // and 2 stay as they are. -1, for a field never focused, is kept, and a text of only blanks
    // becomes empty with 0, 0.
    const Case cases[] = {
        {"caret at the end", {padded, 7, 7}, {abc, 3, 3}},
        {"whole text selected", {padded, 0, 7}, {abc, 0, 3}},
        {"backwards selection into trailing blanks", {padded, 6, 1}, {abc, 3, 1}},
        {"selection inside the text", {padded, 1, 2}, {abc, 1, 2}},
        {"never focused", {padded, -1, -1}, {abc, -1, -1}},
        {"nothing to remove", {abc, 1, 1}, {abc, 1, 1}},
        {"only blanks", {QStringLiteral(" \t\n "), 2, 4}, {QString(), 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(trimmedTextFieldValue(c.input), c.expected);
    }
}

TEST(TrimTextFieldUtility, TrimsAQtQuickTextInputInPlace)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { text: '  abc  ' }", QUrl());
    std::unique_ptr<QObject> field(component.create());
    ASSERT_TRUE(field) << component.errorString().toStdString();

    // select(7, 1) leaves the caret at 1 with the selection reaching to 7. After trimming, the far
    // end is clamped to 3.
    QMetaObject::invokeMethod(field.get(), "select", Q_ARG(int, 7), Q_ARG(int, 1));
    trimTextFieldUtility(field.get());

    EXPECT_EQ(field->property("text").toString(), QStringLiteral("abc"));
    EXPECT_EQ(field->property("selectionStart").toInt(), 1);
    EXPECT_EQ(field->property("selectionEnd").toInt(), 3);
    EXPECT_EQ(field->property("cursorPosition").toInt(), 1);  // the caret stays where it was
}

}  // namespace
