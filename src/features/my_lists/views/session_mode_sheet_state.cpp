/*
 * Starts a session from the mode sheet: each of the two rows calls start with its index. start
 * maps the row to a mode string and runs requestSession as an action owned by the sheet, marking
 * the tapped row busy. requestSession asks whichever controller the sheet was handed. When a
 * session id comes back and the route is still open, everything above the first route is replaced
 * by the player.
 */
#include "features/my_lists/views/session_mode_sheet_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_lists/controllers/list_questions_controller.h"
#include "features/my_lists/controllers/my_lists_controller.h"
#include "features/my_lists/my_lists_routes.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"

#include <optional>

SessionModeSheetState::SessionModeSheetState(QObject *parent) : QObject(parent) {}

void SessionModeSheetState::start(BottomSheetFlags *sheet, int row)
{
    // Any other row index, a closed sheet or a busy sheet does nothing, so only one start runs at
    // a time.
    if ((row != classiqueRow && row != revisionRow) || !isOpen(sheet) || sheet->isBusy())
        return;
    // Row 0 sends "Classique" and row 1 sends "Revision".
    const QString mode = row == classiqueRow ? QStringLiteral("Classique") : QStringLiteral("Revision");
    // The action is the sheet's: its busy row clears even when this state went meanwhile.
    runAction(sheet, requestSession(mode))
        .busy([sheet, row](bool busy) {
            // busyIndex names the tapped row while the request runs, for example 1 during a
            // revision start, and goes back to -1 afterwards.
            sheet->setBusyIndex(busy ? row : -1);
            sheet->setBusy(busy);
        })
        .onSuccess(whileAlive(this,
                              [this, sheet](std::optional<qint64> sessionId) {
                                  if (!isOpen(sheet))
                                      return;
                                  // An answer without an id is handled like a generic failure: the
                                  // sheet closes with a toast.
                                  if (!sessionId) {
                                      closeWithToast(sheet, Failure::generic());
                                      return;
                                  }
                                  // The opening screen has gone, so there is nowhere to navigate
                                  // from and nothing opens.
                                  if (!m_route.isOpen())
                                      return;
                                  // A new session, from its first page, nothing to resume.
                                  const NewSessionStartedViewArguments arguments{*sessionId, false, 0, false};
                                  m_route.navigation()->pushNamedAndRemoveUntilFirst(MyListsRoutes::targets().player,
                                                                                     arguments.toVariantMap());
                              }))
        .onFailure([sheet](const Failure &failure) { closeWithToast(sheet, failure); })
        .start();
}

QCoro::Task<std::optional<qint64>> SessionModeSheetState::requestSession(QString mode)
{
    // When both controllers are set, the list questions controller is asked.
    if (m_listQuestionsController)
        co_return co_await m_listQuestionsController->startSessionFromListQuestion(m_listId, std::move(mode));
    if (m_listsController)
        co_return co_await m_listsController->startSessionFromList(m_listId, std::move(mode));
    // With neither controller set, the thrown Failure reaches onFailure through the task.
    throw Failure::generic();
}
