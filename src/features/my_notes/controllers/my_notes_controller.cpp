/*
 * Loads the questions that carry a note through PagedQuestionsController, which calls fetchPage
 * with the number of questions to skip. When a note is removed, the question is dropped from the
 * loaded rows without reloading.
 */
#include "features/my_notes/controllers/my_notes_controller.h"

#include "core/service_locator/locator.h"
#include "features/my_notes/services/my_notes_service.h"

using namespace std::chrono_literals;

// The parentless constructor takes MyNotesService from the locator, so that service must already
// be registered.
MyNotesController::MyNotesController(QObject *parent) : MyNotesController(locator().get<MyNotesService>(), parent) {}

MyNotesController::MyNotesController(MyNotesService *service, QObject *parent)
    : PagedQuestionsController(service, 0ms, parent), m_service(service)
{
}

QCoro::Task<void> MyNotesController::getQuestionsWithNotes(bool isPagination)
{
    co_await loadPage(isPagination);
}

void MyNotesController::updateQuestionsWithNotesLocally(qint64 questionId)
{
    // Every loaded question with this id is removed; an id that was never loaded changes nothing.
    removeQuestionsLocally([questionId](const QuestionModel &question) { return question.id() == questionId; });
}

bool MyNotesController::noteRemoved(qint64 questionId)
{
    updateQuestionsWithNotesLocally(questionId);
    // Always returns true once the row has been removed.
    return true;
}

QCoro::Task<QList<QuestionModel>> MyNotesController::fetchPage(int skip)
{
    return m_service->getQuestionsWithNotes(skip);
}
