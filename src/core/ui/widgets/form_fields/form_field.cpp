/*
 * Keeps a form's error line and a field's text, and each announces a change only when its value
 * really changes; the field cuts a text to its limit before comparing it.
 */
#include "core/ui/widgets/form_fields/form_field.h"

void ErrorLine::show(const QString &text)
{
    set(true, text);
}

void ErrorLine::clear()
{
    set(false, QString());
}

void ErrorLine::apply(const std::optional<QString> &ruleError)
{
    if (ruleError)
        show(*ruleError);
}

void ErrorLine::set(bool hasError, const QString &text)
{
    // Showing the same text again, or clearing a line that is already clear, emits nothing.
    if (m_hasError == hasError && m_errorText == text)
        return;
    m_hasError = hasError;
    m_errorText = text;
    emit errorChanged();
}

FormField::FormField(QObject *parent, int maxLength) : ErrorLine(parent), m_maxLength(maxLength) {}

void FormField::setText(const QString &text)
{
    // The text is cut before the comparison: with a limit of 4, setting "12345" over "1234" stores
    // nothing and emits nothing.
    const QString cut = m_maxLength > 0 ? text.left(m_maxLength) : text;
    if (cut == m_text)
        return;
    m_text = cut;
    emit textChanged();
}

void FormField::trim()
{
    setText(m_text.trimmed());
}
