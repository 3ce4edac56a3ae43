#pragma once

#include <QString>

#include <optional>

class ErrorLine;
class FormField;
class QObject;

// The code page and the new-password page that the password reset before sign-in and the
// profile's password change share: their fields and the check each page runs before its
// request. A screen state inherits it beside its QObject base and declares the properties.
class PasswordChangeSteps
{
public:
    using CodeRule = std::optional<QString> (*)(const QString &code);

    FormField *code() const { return m_code; }
    FormField *password() const { return m_password; }
    FormField *confirmPassword() const { return m_confirmPassword; }

protected:
    // The fields belong to `owner`.
    explicit PasswordChangeSteps(QObject *owner);
    ~PasswordChangeSteps() = default;

    // The code page: trims the code, clears the page's errors and checks the code with `rule`;
    // true when the code may be sent.
    bool checkCodePage(ErrorLine *failure, CodeRule rule);
    // The new-password page: clears the page's errors and checks the password and its
    // confirmation; true when they may be sent.
    bool checkNewPasswordPage(ErrorLine *failure);

private:
    FormField *m_code;
    FormField *m_password;
    FormField *m_confirmPassword;
};
