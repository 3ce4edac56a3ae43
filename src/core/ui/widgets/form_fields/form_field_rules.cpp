/*
 * Picks a field's length limit from its keyboard kind; the no-limit flag wins.
 */
#include "core/ui/widgets/form_fields/form_field_rules.h"

int FormFieldRules::maxLength(KeyboardType keyboardType, bool noMaxLength)
{
    if (noMaxLength)
        return unlimitedLength;
    return keyboardType == KeyboardType::Email ? emailMaxLength : textMaxLength;
}
