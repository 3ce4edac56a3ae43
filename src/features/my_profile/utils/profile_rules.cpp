/*
 * Stateless helpers for the profile screens. The form checks return the text of a failing rule or
 * nothing. Other helpers give labels and flags for the choice lists, filter names without regard
 * to case and step the warning time. The only data kept is the constant table of level labels, so
 * each result depends on its arguments alone.
 */
#include "features/my_profile/utils/profile_rules.h"

#include "core/extensions/string_extensions.h"
#include "core/ui/widgets/form_fields/form_rules.h"

#include <QHash>

namespace ProfileRules {

QString levelLabel(const QString &code)
{
    // A code missing from the table, an empty one included, gives the empty string as value's
    // default.
    static const QHash<QString, QString> labels{
        {QStringLiteral("ND"), QStringLiteral("Non défini")},
        {QStringLiteral("Premiere"), QStringLiteral("Première")},
        {QStringLiteral("Deuxieme"), QStringLiteral("Deuxième")},
        {QStringLiteral("Troisieme"), QStringLiteral("Troisième")},
        {QStringLiteral("Quatrieme"), QStringLiteral("Quatrième")},
        {QStringLiteral("Cinquieme"), QStringLiteral("Cinquième")},
        {QStringLiteral("Sixieme"), QStringLiteral("Sixième")},
        {QStringLiteral("Internat"), QStringLiteral("Internat")},
        {QStringLiteral("MedecinGeneraliste"), QStringLiteral("Médecin Généraliste")},
        {QStringLiteral("Autre"), QStringLiteral("Autre")},
    };
    return labels.value(code);
}

QString countryCodeToEmoji(const QString &code)
{
    if (code.size() < 2)
        return {};
    constexpr char32_t offset = 127397;  // 'A' + offset = U+1F1E6, the regional indicator A
    // Each of the first two characters is shifted on its own, and any later characters are
    // ignored; e.g. "DZ" gives U+1F1E9 U+1F1FF, drawn as one flag.
    const char32_t flag[2] = {char32_t(code.at(0).unicode()) + offset, char32_t(code.at(1).unicode()) + offset};
    return QString::fromUcs4(flag, 2);
}

bool isDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<QString> phoneNumberError(const QString &phone)
{
    if (phone.isEmpty())
        return FormRules::requiredField;
    if (!StringExtensions::isNumeric(phone))
        return FormRules::numericOnly;
    return std::nullopt;
}

std::optional<QString> verificationCodeError(const QString &code)
{
    if (code.isEmpty())
        return FormRules::requiredField;
    std::optional<QString> error;
    // Both checks run and the length check comes last, so "12a" gives codeLength while "12a4"
    // gives numericOnly.
    if (!isDigitsOnly(code))
        error = FormRules::numericOnly;
    if (code.size() != FormRules::verificationCodeLength)
        error = FormRules::codeLength;
    return error;
}

QList<int> filterByName(const QList<QString> &names, const QString &search)
{
    QList<int> kept;
    // An empty search is contained in every lower-cased name, so every index is kept.
    const QString needle = search.toLower();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).toLower().contains(needle))
            kept.append(i);
    }
    return kept;
}

int decreasedWarningTime(int value)
{
    if (!canDecreaseWarningTime(value))
        return value;
    // Steps stop at zero: 5 gives 0 and 30 gives 20, while 0 itself is returned unchanged by the
    // check above.
    return value <= warningTimeStep ? 0 : value - warningTimeStep;
}

int increasedWarningTime(int value)
{
    if (!canIncreaseWarningTime(value))
        return value;
    // Steps stop at the maximum: 595 and 590 both give 600, and 600 is returned unchanged.
    return value >= maxWarningTime - warningTimeStep ? maxWarningTime : value + warningTimeStep;
}

}  // namespace ProfileRules
