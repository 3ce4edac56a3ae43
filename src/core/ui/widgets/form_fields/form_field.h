#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A red message line of a form: under a field (its failed rule) or under the form (a failed
// request). Screens show `errorText` while `hasError`.
class ErrorLine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of a screen's state")
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)

public:
    using QObject::QObject;

    bool hasError() const { return m_hasError; }
    QString errorText() const { return m_errorText; }

    void show(const QString &text);
    void clear();
    // Shows the text of a failed rule; a passed rule (nullopt) leaves the line as it is.
    void apply(const std::optional<QString> &ruleError);

signals:
    void errorChanged();

private:
    void set(bool hasError, const QString &text);

    bool m_hasError = false;
    QString m_errorText;
};

// A text field of a form with its rule error. The field on screen binds its text both ways.
class FormField : public ErrorLine
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of a screen's state")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    // `maxLength` cuts longer texts (0: no limit).
    explicit FormField(QObject *parent = nullptr, int maxLength = 0);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Removes surrounding white space (never done to a password).
    void trim();

signals:
    void textChanged();

private:
    QString m_text;
    int m_maxLength;
};
