#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// Tests and transformations of texts shared by forms, controllers and screens.
namespace StringExtensions {

// Absent equals only absent; "" is not absent.
bool isEqual(const std::optional<QString> &text, const std::optional<QString> &other);
// True when the address pattern matches at the start of the text (anything may follow).
bool isValidEmail(const QString &text);
// The first character upper-cased, the rest unchanged; "" stays "".
QString capitalizeFirstLetter(const QString &text);
// True when the text reads as a number: surrounding blanks ignored, then a decimal or
// hexadecimal ("0x") integer, or a decimal number with optional fraction and exponent, or
// NaN / Infinity, each with an optional sign.
bool isNumeric(const QString &text);

}  // namespace StringExtensions

// What screens show through these operations (a list row capitalises its title); the rules of
// forms run in the controllers.
class StringExtensionsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StringExtensions)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString capitalizeFirstLetter(const QString &text) const;
};
