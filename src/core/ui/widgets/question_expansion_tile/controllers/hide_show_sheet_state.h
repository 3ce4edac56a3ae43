#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

// The hide-or-show confirmation: the question leaves the user's future sessions, or comes back
// into them. The host hears which, once stored.
class HideShowSheetState : public CardSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    using CardSheetState::CardSheetState;

    Q_INVOKABLE void hideOrShowQuestion();
    QCoro::Task<void> hideOrShow();
};
