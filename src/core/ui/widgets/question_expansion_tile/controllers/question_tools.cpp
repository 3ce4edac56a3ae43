#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/network/api_path.h"
#include "core/network/network_image_cache.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/question_expansion_tile/services/question_tool_calls.h"

QuestionTools::QuestionTools(QuestionToolCalls *calls, Hooks hooks, QString attachmentRoute,
                             CustomAnswers customAnswers, QObject *parent)
    : QObject(parent), m_calls(calls), m_store(locator().get<FavouriteListsStore>()), m_hooks(std::move(hooks)),
      m_attachmentRoute(std::move(attachmentRoute)), m_customAnswers(customAnswers)
{
    Q_ASSERT(m_calls);
    if (locator().isRegistered<UnauthorizedUserService>())
        connect(locator().get<UnauthorizedUserService>(), &UnauthorizedUserService::wiping, this,
                &QuestionTools::forgetAttachments);
}

const QList<ListModel> &QuestionTools::lists() const
{
    return m_store->records();
}

ListModelBase *QuestionTools::listsModel() const
{
    return m_store->lists();
}

bool QuestionTools::cameraAvailable()
{
    return PlatformInfo::isPhone();
}

QString QuestionTools::photoAddress(qint64 attachmentId)
{
    return appConstants().baseURL() + QStringLiteral("/notes/attachments/") + QString::number(attachmentId);
}

QString QuestionTools::questionImageAddress(qint64 questionId, const QString &name, bool thumbnail)
{
    return appConstants().baseURL()
           + network::ApiPath(u"/questions")
                 .segment(questionId)
                 .append(thumbnail ? u"/imagethumbnail" : u"/imageperview")
                 .segment(name)
                 .toString();
}

QString QuestionTools::photoPreviewAddress(qint64 attachmentId)
{
    return photoAddress(attachmentId) + QStringLiteral("/preview");
}

void QuestionTools::notify()
{
    emit changed();
    if (m_hooks.notify)
        m_hooks.notify();
}

void QuestionTools::setLoading(Load load, bool loading)
{
    (load == Load::lists ? m_listsLoading : m_attachmentsLoading) = loading;
    emit changed();
    if (m_hooks.loading)
        m_hooks.loading(load, loading);
    else if (m_hooks.notify)
        m_hooks.notify();
}

QCoro::Task<QStringList> QuestionTools::getQuestionImages(qint64 questionId)
{
    co_return co_await m_calls->getQuestionImages(questionId);
}

QCoro::Task<bool> QuestionTools::modifyAnswers(qint64 questionId, QString answers)
{
    co_return co_await m_calls->modifyAnswers(questionId, answers);
}

QCoro::Task<bool> QuestionTools::showQuestion(qint64 questionId)
{
    co_return co_await m_calls->showQuestion(questionId);
}

QCoro::Task<bool> QuestionTools::hideQuestion(qint64 questionId)
{
    co_return co_await m_calls->hideQuestion(questionId);
}

QCoro::Task<bool> QuestionTools::deleteNote(qint64 questionId)
{
    co_return co_await m_calls->deleteNote(questionId);
}

QCoro::Task<bool> QuestionTools::reportQuestion(qint64 questionId, QString text)
{
    co_return co_await m_calls->reportQuestion(questionId, text);
}

QCoro::Task<bool> QuestionTools::addOrModifiyQuestionNote(qint64 questionId, QString text)
{
    co_return co_await m_calls->addOrModifiyQuestionNote(questionId, text);
}

QCoro::Task<bool> QuestionTools::addListQuestion(qint64 listId, qint64 questionId)
{
    const bool added = co_await alive(this, m_store->addListQuestion(listId, questionId));
    if (added)
        notify();
    co_return added;
}

QCoro::Task<bool> QuestionTools::removeListQuestion(qint64 listId, qint64 questionId)
{
    const bool removed = co_await alive(this, m_store->removeListQuestion(listId, questionId));
    if (removed)
        notify();
    co_return removed;
}

QCoro::Task<std::optional<ListModel>> QuestionTools::createNewList(QString name)
{
    const std::optional<ListModel> list = co_await alive(this, m_store->createNewList(std::move(name)));
    if (list)
        notify();
    co_return list;
}

QCoro::Task<void> QuestionTools::getLists()
{
    QCoro::Task<void> load = m_store->getLists();
    const BusyScope loading(this, [this](bool on) { setLoading(Load::lists, on); });
    co_await alive(this, std::move(load));
}

void QuestionTools::showAttachmentsOf(qint64 questionId)
{
    if (m_attachmentsQuestionId != questionId)
        forgetAttachments();
}

void QuestionTools::forgetAttachments()
{
    m_attachmentsQuestionId.reset();
    if (m_attachmentIds.isEmpty())
        return;
    m_attachmentIds.clear();
    notify();
}

QCoro::Task<void> QuestionTools::getAttachments(qint64 questionId)
{
    m_attachmentIds.clear();
    m_attachmentsQuestionId = questionId;
    const BusyScope loading(this, [this](bool on) { setLoading(Load::attachments, on); });
    const QList<qint64> ids = co_await m_calls->getAttachments(questionId);
    // A later load for another question has taken the list over meanwhile.
    if (m_attachmentsQuestionId == questionId)
        m_attachmentIds.append(ids);
}

QCoro::Task<bool> QuestionTools::deleteAttachment(qint64 attachmentId)
{
    const bool deleted = co_await m_calls->deleteAttachment(attachmentId);
    if (!deleted)
        co_return false;
    m_attachmentIds.removeOne(attachmentId);
    // The views let the photo go before the cache forgets it: an eviction reloads every picture
    // shown, and one still showing the deleted photo would fetch it again.
    notify();
    QCoro::Task<void> evicted = locator().get<NetworkImageCache>()->evict(
        QStringList{photoAddress(attachmentId), photoPreviewAddress(attachmentId)});
    co_await std::move(evicted);
    co_return true;
}

QCoro::Task<bool> QuestionTools::uploadAttachment(qint64 questionId, ImagePickerSource source)
{
    ++m_uploads;
    notify();
    std::optional<qint64> id;
    try {
        id = co_await m_calls->uploadAttachment(questionId, source);
    } catch (...) {
        --m_uploads;
        notify();
        throw;
    }
    --m_uploads;
    if (id && m_attachmentsQuestionId == questionId)
        m_attachmentIds.append(*id);
    notify();
    co_return id.has_value();
}

QStringList QuestionTools::photoAddresses() const
{
    QStringList addresses;
    for (const qint64 id : m_attachmentIds)
        addresses.append(photoAddress(id));
    return addresses;
}

QStringList QuestionTools::previewAddresses() const
{
    QStringList addresses;
    for (const qint64 id : m_attachmentIds)
        addresses.append(photoPreviewAddress(id));
    return addresses;
}
