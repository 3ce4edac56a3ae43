#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

// The hide-or-show confirmation: the question leaves the user's future sessions, or comes back
// into them. The host hears which, once stored.
//
// The sheet asks, until it is gone, the question it opened with: whether the question was
// hidden is taken from the card once, as the sheet opens, so that the answer (which flips the
// card's flag) does not change the sheet's text while it slides out, and a confirmation does
// what the sheet asked.
class HideShowSheetState : public CardSheetState
{
    Q_OBJECT
    QML_ELEMENT
    // The question was hidden when the sheet opened: the sheet offers to show it again.
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)

public:
    using CardSheetState::CardSheetState;

    void start() override;
    bool showing() const { return m_showing; }

    Q_INVOKABLE void hideOrShowQuestion();
    QCoro::Task<void> hideOrShow();

signals:
    void showingChanged();

private:
    bool m_showing = false;
};
