/*
 * Carries out the card sheets' requests without needing the card. Each coroutine awaits a
 * QuestionTools call and returns early when the call reports false. Otherwise it files the stored
 * result through CardLanding::change, which skips the record once a named live card has gone, and
 * then tells the host found by cardHost. The image-names request instead runs through runAction on
 * the record's storage, marking the record as loading while it runs.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

using namespace Qt::StringLiterals;

namespace {

QString customTypeOf(const QString &sent, const QString &questionType)
{
    // An empty answer keeps the question's own type; one letter such as "B" gives ChoixSimple, and
    // two or more such as "AC" give ChoixMultiple.
    return sent.isEmpty() ? questionType : sent.size() == 1 ? u"ChoixSimple"_s : u"ChoixMultiple"_s;
}

}  // namespace

QuestionCardHost *CardLanding::cardHost() const
{
    // Null when the host has gone or does not implement QuestionCardHost.
    return qobject_cast<QuestionCardHost *>(host.data());
}

namespace cardrequests {

void fileImageNames(PageStorageData &record, const QStringList &names)
{
    record.isLoadingImageNames = false;
    // An empty list leaves areQuestionImagesAlreadyLoaded false, so a later card asks again.
    record.areQuestionImagesAlreadyLoaded = !names.isEmpty();
    record.questionImages = names;
}

QCoro::Task<void> sendImageNamesRequest(QPointer<QuestionTools> tools, CardRecord record, qint64 questionId,
                                        std::function<void()> failed)
{
    // The record is marked as loading before the call goes out.
    record.change([](PageStorageData &filed) { filed.isLoadingImageNames = true; });
    QCoro::Task<void> action = runAction(record.storage(), tools->getQuestionImages(questionId))
                                   .onSuccess([record](const QStringList &names) {
                                       record.change([&names](PageStorageData &filed) { fileImageNames(filed, names); });
                                   })
                                   .onFailure([record, failed = std::move(failed)](const Failure &failure) {
                                       // The loading flag drops on failure too, otherwise the
                                       // record would stay marked as loading.
                                       record.change([](PageStorageData &filed) { filed.isLoadingImageNames = false; });
                                       if (!failure.isUnauthorized)
                                           failed();
                                   })
                                   .start();
    co_await std::move(action);
}

QCoro::Task<void> sendHideOrShow(QPointer<QuestionTools> tools, CardLanding landing, bool wasHidden)
{
    const qint64 id = landing.questionId;
    // wasHidden picks the opposite call: a hidden question is shown, a visible one hidden.
    QCoro::Task<bool> request = wasHidden ? tools->showQuestion(id) : tools->hideQuestion(id);
    const bool done = co_await std::move(request);
    if (!done)
        co_return;
    // Both the record and the host get the new state: wasHidden true gives isHidden false, and the
    // host hears hidden false.
    landing.change([wasHidden](PageStorageData &record) { record.isHidden = !wasHidden; });
    if (QuestionCardHost *host = landing.cardHost())
        host->visibilityChanged(id, !wasHidden);
}

QCoro::Task<void> sendAnswers(QPointer<QuestionTools> tools, CardLanding landing, QString toSend, QString questionType,
                              bool typeLabels)
{
    // Nothing is filed and no host hears anything unless the back-end reports the answers stored.
    const bool saved = co_await tools->modifyAnswers(landing.questionId, toSend);
    if (!saved)
        co_return;
    landing.change([&](PageStorageData &record) {
        record.customAnswers = toSend;
        // The card's type follows the saved answer (the session card's follows each toggle).
        if (!typeLabels)
            record.customQuestionType = customTypeOf(toSend, questionType);
    });
    if (QuestionCardHost *host = landing.cardHost())
        host->answersEdited(landing.questionId, toSend);
}

// True when the question then left its host.
QCoro::Task<bool> sendNoteDeletion(QPointer<QuestionTools> tools, CardLanding landing, bool hadAttachments)
{
    const bool deleted = co_await tools->deleteNote(landing.questionId);
    if (!deleted)
        co_return false;
    landing.change([](PageStorageData &record) {
        record.hasNote = false;
        record.note.clear();
    });
    // The record's current hasAttachments takes precedence over the caller's value, which counts
    // only when the record can no longer be read. While photos remain, the question stays with its
    // host and the result is false.
    const std::optional<PageStorageData> now = landing.record.read();
    if (now ? now->hasAttachments : hadAttachments)
        co_return false;
    QuestionCardHost *host = landing.cardHost();
    // Without a host the result is false.
    co_return host && host->noteRemoved(landing.questionId);
}

QCoro::Task<void> sendPhoto(QPointer<QuestionTools> tools, CardLanding landing, ImagePickerSource source)
{
    const bool uploaded = co_await tools->uploadAttachment(landing.questionId, source);
    // Only a confirmed upload sets hasAttachments; a failed one leaves the record as it was.
    if (uploaded)
        landing.change([](PageStorageData &record) { record.hasAttachments = true; });
}

QCoro::Task<void> sendListToggle(QPointer<QuestionTools> tools, CardLanding landing, QPointer<BottomSheetFlags> sheet,
                                 ListModel list, bool remove)
{
    const qint64 id = landing.questionId;
    // remove, chosen by the sheet from whether the list held the question, picks the call.
    QCoro::Task<bool> request = remove ? tools->removeListQuestion(list.id(), id)
                                       : tools->addListQuestion(list.id(), id);
    const bool done = co_await std::move(request);
    if (!done)
        co_return;
    landing.change([&list, remove](PageStorageData &record) {
        // A removal drops each entry with the list's id, while an addition appends the list's id
        // and name.
        if (remove)
            record.listesFavoris.removeIf([&list](const ListesFavoris &l) { return l.id() == list.id(); });
        else
            record.listesFavoris.append(ListesFavoris(list.id(), list.name()));
    });
    // The host hears of the lists when the sheet closes; a change that lands after that, now.
    if (!isOpen(sheet)) {
        if (QuestionCardHost *host = landing.cardHost())
            host->listsChanged(id);
    }
}

}  // namespace cardrequests
