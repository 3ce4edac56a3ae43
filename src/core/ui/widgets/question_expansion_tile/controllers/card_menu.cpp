/*
 * Builds the menu entries of a question card from their actions: each action maps to a fixed name,
 * label and icon, and the hide entry's label and icon change with whether the question is hidden.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/card_menu.h"

using namespace Qt::StringLiterals;

const QList<CardMenuAction> CardMenuEntry::allActions{CardMenuAction::EditAnswers, CardMenuAction::HideQuestion};

CardMenuEntry CardMenuEntry::of(CardMenuAction action, bool isHidden)
{
    switch (action) {
    case CardMenuAction::EditAnswers:
        return {action, u"editAnswers"_s, u"Modifier réponses"_s, u"edit"_s};
    case CardMenuAction::HideQuestion:
        return isHidden ? CardMenuEntry{action, u"hideQuestion"_s, u"Rendre visible"_s, u"visibility"_s}
                        : CardMenuEntry{action, u"hideQuestion"_s, u"Cacher la question"_s, u"visibility_off"_s};
    }
    // Reached only for a value outside the enum, such as an int from QML; it gives a default entry
    // with empty texts.
    return {};
}

QList<CardMenuEntry> CardMenuEntry::listOf(const QList<CardMenuAction> &actions, bool isHidden)
{
    QList<CardMenuEntry> entries;
    entries.reserve(actions.size());
    for (const CardMenuAction action : actions)
        entries.append(of(action, isHidden));
    return entries;
}
