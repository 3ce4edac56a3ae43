#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/card_menu.h"

#include <QList>
#include <QString>
#include <QtPlugin>

class QuestionModel;

// What a screen that shows question cards hears of its cards: what happened to a question
// (its note text and photos all gone, hidden or shown again, the lists that hold it changed,
// its answers edited). Each screen decides whether the question's row leaves it; the card
// knows no screen. The controllers of the list-questions, notes and search screens implement
// it; a card without a host tells nobody.
//
// Each is called once the back-end has stored the change, also when the sheet that asked for
// it was closed meanwhile.
class QuestionCardHost
{
public:
    virtual ~QuestionCardHost() = default;

    // The question has neither note text nor photos any more. True when its row leaves this
    // screen (the card then closes its notes sheet).
    virtual bool noteRemoved(qint64 questionId);
    // The question was hidden (true) or shown again (false).
    virtual void visibilityChanged(qint64 questionId, bool hidden);
    // The lists that hold the question changed; the lists store holds them.
    virtual void listsChanged(qint64 questionId);
    // The question's custom answers were saved ("" removes them).
    virtual void answersEdited(qint64 questionId, const QString &customAnswers);

    // Whether a change the back-end stored after its card went (its row scrolled out of view)
    // still lands in the card's record, for the card made again: true here. The player's pages
    // take a change only while their card lives.
    virtual bool landsAfterCardWent() const;
    // Whether the photo strip of the card's notes sheet opens where it was left also on the
    // card made again (the card's record keeps the place): true here. A player's page keeps it
    // only while its card lives, and its card made again starts at the strip's beginning.
    virtual bool keepsPhotoStripAfterCardWent() const;

    // The entries of the question's card menu, in order: every one here (CardMenuEntry).
    virtual QList<CardMenuAction> menuActions(const QuestionModel &question) const;
    // An entry of the card's menu was chosen: true when the host took it; otherwise the card
    // opens the entry's sheet.
    virtual bool menuEntryChosen(CardMenuAction action);
};

#define QuestionCardHost_iid "app.kavro.QuestionCardHost"
Q_DECLARE_INTERFACE(QuestionCardHost, QuestionCardHost_iid)
