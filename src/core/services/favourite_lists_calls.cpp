/*
 * Maps each favourite-list operation onto one ApiClient call. Each method builds the path and JSON
 * body and hands the client a reader that turns the answer body into the result. Creation and
 * renaming pair the back-end code Name_Exist with the nameExists text. The readers parse the body
 * as a JSON array or object of ListModel records, and calls whose answer carries nothing use
 * anyAnswer.
 */
#include "core/services/favourite_lists_calls.h"

#include "core/network/api_path.h"
#include "core/utils/json.h"

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

namespace {

QList<ListModel> readLists(const QString &text)
{
    return json::readList<ListModel>(json::parseArray(text.toUtf8()), &ListModel::fromJson);
}

std::optional<ListModel> readList(const QString &text)
{
    return ListModel::fromJson(json::parseObject(text.toUtf8()));
}

}  // namespace

FavouriteListsCalls::FavouriteListsCalls(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser)
    : m_client(encryption, unauthorizedUser)
{
}

FavouriteListsCalls::~FavouriteListsCalls() = default;

// The body is ignored: a call using this reader answers true whenever the client passes it a body.
bool FavouriteListsCalls::anyAnswer(const QString &)
{
    return true;
}

QCoro::Task<QList<ListModel>> FavouriteListsCalls::getLists()
{
    co_return co_await m_client.call(ApiCall::get(ApiPath(u"/lists")), &readLists);
}

QCoro::Task<std::optional<ListModel>> FavouriteListsCalls::createNewList(QString name)
{
    const QByteArray body = json::ObjectWriter().add("name"_L1, name).toJson();
    ApiCall call = ApiCall::post(ApiPath(u"/lists"), body);
    // Only this code gets its own text; other errors take the client's usual handling.
    call.errors({{u"Name_Exist"_s, nameExists}});
    co_return co_await m_client.call(std::move(call), &readList);
}

QCoro::Task<std::optional<ListModel>> FavouriteListsCalls::renameList(qint64 listId, QString newName)
{
    const QByteArray body = json::ObjectWriter().add("newName"_L1, newName).toJson();
    // For list 12 the path is /lists/12/renamelist.
    ApiCall call = ApiCall::put(ApiPath(u"/lists").segment(listId).append(u"/renamelist"), body);
    call.errors({{u"Name_Exist"_s, nameExists}});
    co_return co_await m_client.call(std::move(call), &readList);
}

QCoro::Task<bool> FavouriteListsCalls::deleteList(qint64 listId)
{
    co_return co_await m_client.call(ApiCall::remove(ApiPath(u"/lists").segment(listId)), &anyAnswer);
}

QCoro::Task<bool> FavouriteListsCalls::addListQuestion(qint64 listId, qint64 questionId)
{
    // For list 12 and question 40 the path is /lists/12/addquestion/40.
    co_return co_await m_client.call(
        ApiCall::post(ApiPath(u"/lists").segment(listId).append(u"/addquestion").segment(questionId)), &anyAnswer);
}

QCoro::Task<bool> FavouriteListsCalls::removeListQuestion(qint64 listId, qint64 questionId)
{
    // For list 12 and question 40 this is DELETE /lists/12/questions/40.
    co_return co_await m_client.call(ApiCall::remove(
                                         ApiPath(u"/lists").segment(listId).append(u"/questions").segment(questionId)),
                                     &anyAnswer);
}
