#include "features/my_lists/views/session_mode_sheet_state.h"

#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_lists/controllers/list_questions_controller.h"
#include "features/my_lists/controllers/my_lists_controller.h"

#include <optional>

SessionModeSheetState::SessionModeSheetState(QObject *parent)
    : QObject(parent)
{
}

void SessionModeSheetState::start(BottomSheetFlags *sheet, int row)
{
    if (row != classiqueRow && row != revisionRow)
        return;
    startSession(sheet, row);
}

QCoro::Task<void> SessionModeSheetState::startSession(QPointer<BottomSheetFlags> sheet, int row)
{
    if (!isOpen(sheet) || sheet->isBusy())
        co_return;
    const QString mode = row == classiqueRow ? QStringLiteral("Classique") : QStringLiteral("Revision");
    const QPointer<SessionModeSheetState> self(this);
    const RouteBinding route = m_route;
    sheet->setBusyIndex(row);
    sheet->setBusy(true);

    std::optional<qint64> sessionId;
    std::optional<Failure> failure;
    try {
        if (m_listQuestionsController)
            sessionId = co_await m_listQuestionsController->startSessionFromListQuestion(m_listId, mode);
        else if (m_listsController)
            sessionId = co_await m_listsController->startSessionFromList(m_listId, mode);
        else
            throw Failure::generic();
    } catch (const Failure &caught) {
        failure = caught;
    }
    if (!isOpen(sheet))
        co_return;
    sheet->setBusy(false);
    sheet->setBusyIndex(-1);
    if (failure || !sessionId) {
        const Failure shown = failure.value_or(Failure::generic());
        if (!shown.isUnauthorized) {
            sheet->requestClose();
            showToast(shown.message, ToastGravity::Bottom);
        }
        co_return;
    }
    if (!self || !route.isOpen())
        co_return;
    // The player's route arguments: a new session, from its first page, nothing to resume.
    const QVariantMap arguments{{QStringLiteral("sessionId"), *sessionId},
                                {QStringLiteral("isResume"), false},
                                {QStringLiteral("lastPage"), 0},
                                {QStringLiteral("isLastQuestionAnswered"), false}};
    route.navigation()->pushNamedAndRemoveUntilFirst(QStringLiteral("newSessionStarted"), arguments);
}
