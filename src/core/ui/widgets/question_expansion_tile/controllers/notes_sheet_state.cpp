/*
 * Runs a question card's notes sheet: loading its photo ids, putting the photo strip back at its
 * kept place, deleting the note's text, viewing and uploading photos, and the note editor's save.
 * Each Q_INVOKABLE entry starts a coroutine through runAction, owned by this state, the
 * confirmation or the card, so its busy flag and its success and failure handlers follow that
 * owner. The strip's place lives on the card. stripScrolled writes it only after the view has
 * moved the strip to stripRestoreOffset on restoreStrip and then called stripRestored. Stored
 * changes reach the card's record through cardrequests and the card's CardLanding.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/notes_sheet_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/ui/widgets/toast_service.h"

#include <QTimer>

#include <algorithm>

NotesSheetState::NotesSheetState(QObject *parent) : CardSheetState(parent)
{
    // In QML the inputs are bound before the sheet's views are completed and fill themselves.
    connect(this, &CardSheetState::inputsChanged, this, [this] {
        if (QuestionTools *tools = this->tools())
            tools->showAttachmentsOf(m_card->question().id());
    });
}

void NotesSheetState::loadAttachments()
{
    // The load belongs to this state rather than to the sheet's flags or the card.
    runAction(this, loadNotes()).start();
}

QCoro::Task<void> NotesSheetState::loadNotes()
{
    QuestionTools *const tools = this->tools();
    if (!tools)
        co_return;
    QCoro::Task<void> load = loadShowingErrors(tools->getAttachments(m_card->question().id()));
    co_await alive(this, std::move(load));
    // Once the photo ids asked for have come, and the failure, if any, is known: the strip goes
    // back where it was left, once laid out.
    if (m_stripRestored || !isOpen(m_flags) || m_flags->loadError())
        co_return;
    // Deferred to a later event-loop turn so the strip is laid out with the new photos before it
    // moves. The flag is checked again because stripRestored may have come in between.
    QTimer::singleShot(0, this, [this] {
        if (!m_stripRestored)
            emit restoreStrip();
    });
}

qreal NotesSheetState::stripRestoreOffset(qreal stripEnd) const
{
    // Without a card the kept place is 0.
    const qreal left = m_card ? m_card->photoStripOffset() : 0;
    // Clamped to the strip's end: a kept place of 500 on a strip that now scrolls only to 320
    // (photos deleted) gives 320, and a negative stripEnd gives 0.
    return std::min(left, std::max<qreal>(0, stripEnd));
}

void NotesSheetState::stripRestored()
{
    m_stripRestored = true;
}

void NotesSheetState::stripScrolled(qreal offset)
{
    // Scrolling before the restore is ignored, so the strip's first layout cannot overwrite the
    // kept place.
    if (m_stripRestored && m_card)
        m_card->setPhotoStripOffset(offset);
}

void NotesSheetState::deleteNote(BottomSheetFlags *confirmation)
{
    removeNote(confirmation);
}

QCoro::Task<void> NotesSheetState::removeNote(BottomSheetFlags *confirmation)
{
    if (!canRequest(confirmation))
        co_return;
    // A guarded pointer, because the notes sheet may be gone when the deletion answers.
    const QPointer<BottomSheetFlags> notes(m_flags);
    // The action is the confirmation's. The host has dropped a question left without text and
    // photos before the confirmation closes; the notes sheet of a question that left closes
    // after it.
    QCoro::Task<bool> request = cardrequests::sendNoteDeletion(tools(), m_card->landing(), m_card->hasAttachments());
    QCoro::Task<void> action = runAction(confirmation, std::move(request))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([confirmation, notes](bool leftHost) {
                                       // A confirmation that was closed meanwhile closes nothing,
                                       // not even the notes sheet.
                                       if (!isOpen(confirmation))
                                           return;
                                       confirmation->requestClose();
                                       // The notes sheet closes only when the question left its
                                       // host, and only if the sheet still exists.
                                       if (leftHost && notes)
                                           notes->requestClose();
                                   })
                                   .onFailure([confirmation](const Failure &failure) {
                                       toastWhileOpen(confirmation, failure, ToastGravity::Bottom);
                                   })
                                   .start();
    co_await std::move(action);
}

void NotesSheetState::openPhoto(int index)
{
    viewPhoto(index);
}

QCoro::Task<void> NotesSheetState::viewPhoto(int index)
{
    // Without tools no viewer opens.
    if (!tools())
        co_return;
    // Owned by the card, because the rest of showPhoto works on the card after the viewer closes.
    QCoro::Task<void> action = runAction(m_card.data(), showPhoto(index)).start();
    co_await std::move(action);
}

QCoro::Task<void> NotesSheetState::showPhoto(int index)
{
    // Card, tools and sheet are read before the viewer opens, and the rest of the coroutine uses
    // these.
    QuestionCardState *const card = m_card;
    const QPointer<QuestionTools> tools = this->tools();
    const AttachmentsFullScreenArguments arguments(index, int(card->question().id()));
    // The viewer's route stands above the notes sheet, which stays as it is under it.
    QCoro::Task<QVariant> viewer = locator().get<NavigationService>()->pushNamedForResult(tools->attachmentRoute(),
                                                                                          arguments.toVariantMap());
    BottomSheetFlags *const notesSheet = m_flags;
    const std::function<void()> closeNotes = whileAlive(notesSheet, [notesSheet] { notesSheet->requestClose(); });
    co_await alive(card, std::move(viewer));
    // If the tools went while the viewer was up, there is nothing left to check.
    if (!tools)
        co_return;
    // An empty list of photo ids after the viewer, for example when every photo was deleted there,
    // clears the record's hasAttachments.
    if (tools->attachmentIds().isEmpty())
        card->changeRecord([](PageStorageData &record) { record.hasAttachments = false; });
    // Left without text and photos, the question may leave its screen: its notes sheet goes too.
    if (!card->hasAttachments() && !card->hasNote()) {
        QuestionCardHost *host = card->landing().cardHost();
        // The notes sheet closes only when the host reports that the question's row left.
        if (host && host->noteRemoved(card->question().id()))
            closeNotes();
    }
}

void NotesSheetState::uploadAttachment(ImagePickerSourceNs::ImagePickerSource source)
{
    upload(source);
}

QCoro::Task<void> NotesSheetState::upload(ImagePickerSource source)
{
    if (!tools())
        co_return;
    // A photo stored after the card went still counts for the card made again.
    QCoro::Task<void> action = runAction(m_card.data(), cardrequests::sendPhoto(tools(), m_card->landing(), source))
                                   .onFailure([](const Failure &failure) {
                                       // A failure that ended the sign-in shows no toast; any
                                       // other shows its message.
                                       if (!failure.isUnauthorized)
                                           showToast(failure.message);
                                   })
                                   .start();
    co_await std::move(action);
}

// --- The note editor -------------------------------------------------------------------------

QString NoteEditorSheetState::startingText(bool fromModify) const
{
    // A new note, or a missing card, starts the editor empty.
    return fromModify && m_card ? m_card->note() : QString();
}

void NoteEditorSheetState::saveNote(const QString &text)
{
    writeNote(text);
}

QCoro::Task<void> NoteEditorSheetState::writeNote(QString text)
{
    return submitText(std::move(text),
                      [](QPointer<QuestionTools> tools, CardLanding landing, QString sent) -> QCoro::Task<void> {
                          const bool written = co_await tools->addOrModifiyQuestionNote(landing.questionId, sent);
                          // A write the back-end did not confirm leaves the record as it was.
                          if (!written)
                              co_return;
                          landing.change([&sent](PageStorageData &record) {
                              record.note = sent;
                              record.hasNote = true;
                          });
                      });
}
