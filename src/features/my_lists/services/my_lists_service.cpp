#include "features/my_lists/services/my_lists_service.h"

#include "core/network/api_path.h"
#include "core/ui/widgets/question_expansion_tile/services/question_tool_calls.h"
#include "core/utils/json.h"

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

namespace {

ListModel readList(const QString &text)
{
    return ListModel::fromJson(json::parseObject(text.toUtf8()));
}

// A body that is one bare JSON integer ("12"); 12.5, "12", [12] or {} are refused.
qint64 readSessionId(const QString &text)
{
    return json::parseBareInteger(text.toUtf8());
}

QString ignoreBody(const QString &)
{
    return {};
}

}  // namespace

MyListsService::MyListsService() : m_listCalls(std::make_unique<QuestionToolCalls>()) {}

MyListsService::~MyListsService() = default;

QCoro::Task<QList<ListModel>> MyListsService::getLists()
{
    co_return co_await m_listCalls->getLists();
}

QCoro::Task<std::optional<ListModel>> MyListsService::createNewList(QString name, int sheetId)
{
    co_return co_await m_listCalls->createNewList(std::move(name), sheetId);
}

QCoro::Task<std::optional<ListModel>> MyListsService::renameList(qint64 listId, QString newName, int sheetId)
{
    const QByteArray body = json::ObjectWriter().add("newName"_L1, newName).toJson();
    ApiCall call = ApiCall::put(ApiPath(u"/lists").segment(listId).append(u"/renamelist"), body)
                       .errors({{u"Name_Exist"_s, QuestionToolCalls::nameExists}})
                       .closingOverlay(sheetId);
    co_return co_await m_client.call(std::move(call), &readList);
}

QCoro::Task<bool> MyListsService::deleteList(qint64 listId)
{
    co_await m_client.call(ApiCall::remove(ApiPath(u"/lists").segment(listId)), &ignoreBody);
    co_return true;
}

QCoro::Task<QList<QuestionModel>> MyListsService::getListQuestions(qint64 listId, int skip)
{
    co_return co_await getQuestions(ApiPath(u"/lists").segment(listId).append(u"/questions").query(u"skip", skip));
}

QCoro::Task<std::optional<qint64>> MyListsService::startSessionFromList(qint64 listId, QString mode)
{
    const QByteArray body = json::ObjectWriter().add("id"_L1, listId).add("mode"_L1, mode).toJson();
    co_return co_await m_client.call(ApiCall::post(u"/sessions/startfromlist"_s, body), &readSessionId);
}
