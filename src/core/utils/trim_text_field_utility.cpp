/*
 * Trims surrounding white space from a text field's text and keeps its selection inside the
 * shorter text. The pure function clamps both offsets to the new length. The QObject entry point
 * reads the field's caret and selection, rebuilds the anchor, writes the text and then reselects.
 */
#include "core/utils/trim_text_field_utility.h"

#include <QMetaObject>
#include <QVariant>

#include <algorithm>

TextFieldValue trimmedTextFieldValue(const TextFieldValue &value)
{
    TextFieldValue trimmed{value.text.trimmed(), value.base, value.extent};
    const int length = int(trimmed.text.size());
    trimmed.base = std::min(trimmed.base, length);
    trimmed.extent = std::min(trimmed.extent, length);
    return trimmed;
}

void trimTextFieldUtility(QObject *textField)
{
    if (!textField)
        return;
    const int cursor = textField->property("cursorPosition").toInt();
    const int start = textField->property("selectionStart").toInt();
    const int end = textField->property("selectionEnd").toInt();
    // The anchor is whichever selection end the caret is not on: with start 2, end 5 and cursor 2,
    // the anchor is 5.
    const int anchor = cursor == start ? end : start;

    const TextFieldValue trimmed = trimmedTextFieldValue({textField->property("text").toString(), anchor, cursor});
    textField->setProperty("text", trimmed.text);
    QMetaObject::invokeMethod(textField, "select", Q_ARG(int, trimmed.base), Q_ARG(int, trimmed.extent));
}
