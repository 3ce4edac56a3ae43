#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace KeyboardTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(KeyboardType)

// The kind of keyboard a form field asks for; the e-mail kind also allows longer texts.
enum class KeyboardType { Text, Email, Phone };
Q_ENUM_NS(KeyboardType)
}  // namespace KeyboardTypeNs

using KeyboardType = KeyboardTypeNs::KeyboardType;

// Length limits of the form fields: characters beyond them are refused and a paste is cut.
class FormFieldRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // A text input's own limit, i.e. none.
    static constexpr int unlimitedLength = 32767;
    static constexpr int emailMaxLength = 50;
    static constexpr int textMaxLength = 30;

    using QObject::QObject;

    // 50 for e-mail addresses, 30 for other texts and passwords, no limit when asked.
    Q_INVOKABLE static int maxLength(KeyboardTypeNs::KeyboardType keyboardType, bool noMaxLength = false);
};
