#pragma once

#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"

#include <memory>

namespace testsupport {

// A card sheet's state as its QML makes it: the card that opened it and the sheet's flags.
template<class State>
std::unique_ptr<State> sheetOf(QuestionCardState *card, BottomSheetFlags *flags = nullptr)
{
    auto state = std::make_unique<State>();
    state->setCard(card);
    state->setFlags(flags);
    state->start();
    return state;
}

}  // namespace testsupport
