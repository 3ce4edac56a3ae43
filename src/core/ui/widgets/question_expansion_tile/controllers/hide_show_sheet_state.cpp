/*
 * Runs the hide-or-show confirmation. start reads once whether the card's question is hidden, and
 * hideOrShow asks for the opposite through cardrequests::sendHideOrShow, with the sheet busy
 * meanwhile. Success closes the sheet if it is still open; a failure closes it with a toast.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/hide_show_sheet_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"

void HideShowSheetState::start()
{
    // A missing card counts as not hidden, so the sheet offers to hide.
    const bool showing = m_card && m_card->isHidden();
    // No signal is sent when the value is unchanged.
    if (showing == m_showing)
        return;
    m_showing = showing;
    emit showingChanged();
}

void HideShowSheetState::hideOrShowQuestion()
{
    hideOrShow();
}

QCoro::Task<void> HideShowSheetState::hideOrShow()
{
    BottomSheetFlags *const sheet = m_flags;
    if (!canRequest(sheet))
        co_return;
    // The host hears of the change before the busy flag drops (a question shown again may leave
    // the search).
    QCoro::Task<void> request = cardrequests::sendHideOrShow(tools(), m_card->landing(), m_showing);
    QCoro::Task<void> action = runAction(sheet, std::move(request))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([sheet] {
                                       // The user may have closed the sheet while the request ran.
                                       if (isOpen(sheet))
                                           sheet->requestClose();
                                   })
                                   .onFailure([sheet](const Failure &failure) { closeWithToast(sheet, failure); })
                                   .start();
    co_await std::move(action);
}
