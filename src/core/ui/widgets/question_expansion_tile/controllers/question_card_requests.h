#pragma once

#include "core/enums/image_picker_source.h"
#include "core/models/list_model.h"
#include "core/ui/widgets/question_expansion_tile/controllers/card_page_storage.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BottomSheetFlags;
class QuestionCardHost;
class QuestionTools;

// Where a stored change of a question card lands: the card's record in its route's page
// storage and the card's host, both reached without the card, which may have gone (its row
// scrolled out of view) when the answer comes. A host whose cards take a change only while
// they live names the card in `liveCard`: once it has gone, the change lands nowhere.
struct CardLanding
{
    CardRecord record;
    QPointer<QObject> host;
    qint64 questionId = 0;
    std::optional<QPointer<const QObject>> liveCard;

    void change(const std::function<void(PageStorageData &)> &change) const
    {
        if (!liveCard || *liveCard)
            record.change(change);
    }
    // The host, while it lives.
    QuestionCardHost *cardHost() const;
};

// The requests of the card's sheets that land their own answer: each makes its call, then
// files what the back-end stored in the card's record and tells the host, whether or not the
// card and its sheet are still there. A Failure reaches the caller (the sheet's action).
namespace cardrequests {

// Files the question's image names in a record (none leave the placeholder).
void fileImageNames(PageStorageData &record, const QStringList &names);
// Asks for the question's image names; the request is the record's: its answer lands even when
// the card has gone meanwhile, and no other is made for the record while it runs. A failure
// leaves the placeholder (the next card made for the question asks again) and, unless it ended
// the sign-in, runs `failed`.
QCoro::Task<void> sendImageNamesRequest(QPointer<QuestionTools> tools, CardRecord record, qint64 questionId,
                                        std::function<void()> failed);

// Hides the question (or shows it again); the host hears which.
QCoro::Task<void> sendHideOrShow(QPointer<QuestionTools> tools, CardLanding landing, bool wasHidden);
// The custom answers ("" removes them); the card's own custom type follows the saved answer
// unless its owner keeps type labels.
QCoro::Task<void> sendAnswers(QPointer<QuestionTools> tools, CardLanding landing, QString toSend, QString questionType,
                              bool typeLabels);
// Deletes the note's text; true when the question, left without text and photos, then left its
// host.
QCoro::Task<bool> sendNoteDeletion(QPointer<QuestionTools> tools, CardLanding landing, bool hadAttachments);
// Uploads a photo of the note.
QCoro::Task<void> sendPhoto(QPointer<QuestionTools> tools, CardLanding landing, ImagePickerSource source);
// Puts the question into the list or takes it out; a change that lands after the lists sheet
// closed is told to the host at once (else the host hears of it when the sheet closes).
QCoro::Task<void> sendListToggle(QPointer<QuestionTools> tools, CardLanding landing, QPointer<BottomSheetFlags> sheet,
                                 ListModel list, bool remove);

}  // namespace cardrequests
