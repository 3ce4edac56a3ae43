#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// A text field's text with its selection as a base (anchor) and an extent (caret) offset;
// -1 for both means the field has no selection.
struct TextFieldValue
{
    QString text;
    int base = -1;
    int extent = -1;

    bool operator==(const TextFieldValue &other) const = default;
};

// The value with surrounding white space removed and each selection offset that now lies
// beyond the text moved to its end.
TextFieldValue trimmedTextFieldValue(const TextFieldValue &value);

// Trims a form's text field in place (never a password field): Qt Quick text inputs, whose
// selection runs from the anchor to `cursorPosition`.
void trimTextFieldUtility(QObject *textField);

class TrimTextFieldUtility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void trim(QObject *textField) const { trimTextFieldUtility(textField); }
};
