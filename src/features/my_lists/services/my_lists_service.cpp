/*
 * Builds the favourite lists' requests: a paged question fetch that reuses the base class's
 * getQuestions, and a session start posted as JSON.
 */
#include "features/my_lists/services/my_lists_service.h"

#include "core/network/api_path.h"
#include "core/utils/json.h"

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

QCoro::Task<QList<QuestionModel>> MyListsService::getListQuestions(qint64 listId, int skip)
{
    // For example, listId 7 with skip 20 requests "/lists/7/questions?skip=20".
    co_return co_await getQuestions(ApiPath(u"/lists").segment(listId).append(u"/questions").query(u"skip", skip));
}

QCoro::Task<std::optional<qint64>> MyListsService::startSessionFromList(qint64 listId, QString mode)
{
    const QByteArray body = json::ObjectWriter().add("id"_L1, listId).add("mode"_L1, mode).toJson();
    // The answer body is read by readBareInteger as the new session's id.
    co_return co_await m_client.call(ApiCall::post(u"/sessions/startfromlist"_s, body), &json::readBareInteger);
}
