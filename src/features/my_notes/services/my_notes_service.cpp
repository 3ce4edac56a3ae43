/*
 * Builds the hasnote path with the skip query and leaves the request and parsing to the base
 * getQuestions.
 */
#include "features/my_notes/services/my_notes_service.h"

#include "core/network/api_path.h"

QCoro::Task<QList<QuestionModel>> MyNotesService::getQuestionsWithNotes(int skip)
{
    co_return co_await getQuestions(network::ApiPath(u"/questions/hasnote").query(u"skip", skip));
}
