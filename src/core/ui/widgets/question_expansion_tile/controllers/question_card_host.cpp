/*
 * Gives QuestionCardHost its default behaviour: it ignores every notification, no row ever leaves,
 * changes land and the strip's place is kept after a card goes, and the menu offers
 * CardMenuEntry::allActions, leaving every choice to the card.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"

bool QuestionCardHost::noteRemoved(qint64)
{
    return false;
}

void QuestionCardHost::visibilityChanged(qint64, bool) {}

void QuestionCardHost::listsChanged(qint64) {}

void QuestionCardHost::answersEdited(qint64, const QString &) {}

bool QuestionCardHost::landsAfterCardWent() const
{
    return true;
}

bool QuestionCardHost::keepsPhotoStripAfterCardWent() const
{
    return true;
}

QList<CardMenuAction> QuestionCardHost::menuActions(const QuestionModel &) const
{
    return CardMenuEntry::allActions;
}

bool QuestionCardHost::menuEntryChosen(CardMenuAction)
{
    return false;
}
