/*
 * Gives every card sheet's state its card and flags, reaches the card's tools, checks a request
 * may start, and defers the sheet's opening load until after its first frame, showing a failed
 * load on the sheet. The text-sheet part trims and checks the typed text, sends the request
 * through the navigation service with the sheet's overlay id, and closes the sheet on success or
 * shows the server's message under the field while it stays open.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

#include <QTimer>

CardSheetState::CardSheetState(QObject *parent) : QObject(parent) {}

void CardSheetState::setCard(QuestionCardState *card)
{
    m_card = card;
    // Both setters emit even when the value is unchanged.
    emit inputsChanged();
}

void CardSheetState::setFlags(BottomSheetFlags *flags)
{
    m_flags = flags;
    emit inputsChanged();
}

QuestionTools *CardSheetState::tools() const
{
    return m_card ? m_card->tools() : nullptr;
}

bool CardSheetState::canRequest(const BottomSheetFlags *sheet) const
{
    // All three must hold: the card has tools, the sheet is open and it is not busy; a press
    // during a request is dropped.
    return tools() && isOpen(sheet) && !sheet->isBusy();
}

void CardSheetState::sheetOpened()
{
    // A zero-delay timer runs the load from the event loop after the current work; tied to this
    // object, it does not fire once the state is destroyed.
    QTimer::singleShot(0, this, [this] { loadOnOpening(); });
}

QCoro::Task<void> CardSheetState::loadShowingErrors(QCoro::Task<void> load)
{
    // The flags are read once, so the failure handler uses the sheet this load started with even
    // if `flags` is set again later.
    BottomSheetFlags *const sheet = m_flags;
    // A retry first clears the previous load error.
    if (sheet)
        sheet->setLoadError(false);
    return runAction(sheet, std::move(load))
        .onFailure([sheet](const Failure &failure) { sheet->setLoadError(true, failure.message); })
        .start();
}

// --- One text field --------------------------------------------------------------------------

QString TextSheetState::errorLine() const
{
    // The server's message wins when both errors are set; the field error alone shows the
    // required-field text.
    if (m_serverError)
        return m_serverErrorText;
    return m_fieldError ? FormRules::requiredField : QString();
}

void TextSheetState::setErrors(bool field, bool server, const QString &serverText)
{
    m_fieldError = field;
    m_serverError = server;
    m_serverErrorText = serverText;
    emit errorChanged();
}

QCoro::Task<void> TextSheetState::submitText(QString text, TextRequest request)
{
    BottomSheetFlags *const sheet = m_flags;
    if (!canRequest(sheet))
        co_return;
    // The landing is taken before any wait, so the answer reaches this card's record even if the
    // card goes meanwhile.
    const CardLanding landing = m_card->landing();
    // Both errors are cleared before each try.
    setErrors(false, false);
    text = text.trimmed();
    // A text of spaces only trims to empty: it gets the field error and no request is sent.
    if (text.isEmpty()) {
        setErrors(true, false);
        co_return;
    }
    // Sent from the sheet: an expired sign-in closes it before its dialog.
    QCoro::Task<void> sent = locator().get<NavigationService>()->sentFromOverlay(sheet->overlayId(),
                                                                                 request(tools(), landing, text));
    QCoro::Task<void> action = runAction(sheet, std::move(sent))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([sheet] {
                                       // A sheet closed meanwhile is not closed again.
                                       if (isOpen(sheet))
                                           sheet->requestClose();
                                   })
                                   .onFailure(whileAlive(this,
                                                         [this, sheet](const Failure &failure) {
                                                             // The error line is set only while the sheet is
                                                             // still open.
                                                             if (isOpen(sheet))
                                                                 setErrors(false, true, failure.message);
                                                         }))
                                   .start();
    co_await std::move(action);
}
