/*
 * Holds a picture pager's page, bar visibility and zoom state, emitting `changed` for each change,
 * and runs the deletion and the upload of note photos through the question tools. A deletion
 * starts from the open confirmation sheet and runs as that sheet's action. On success it closes
 * the sheet, picks the page that now shows and emits `jumpTo` so the pager lands there without
 * animation. An upload runs as the viewer's own action, and its refusals get a toast unless the
 * failure is marked unauthorized.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/attachments_viewer_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/ui/widgets/toast_service.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

AttachmentsViewerState::AttachmentsViewerState(QObject *parent) : QObject(parent) {}

void AttachmentsViewerState::setTools(QuestionTools *tools)
{
    // Emits even when the same tools are set again, so QML re-reads every property bound to
    // `changed`.
    m_tools = tools;
    emit changed();
}

void AttachmentsViewerState::setPageIndex(int index)
{
    // A negative index becomes 0, e.g. -1 gives 0; an unchanged index returns early so no signal
    // is sent.
    index = std::max(0, index);
    if (m_pageIndex == index)
        return;
    m_pageIndex = index;
    emit changed();
}

void AttachmentsViewerState::setScaleState(ScaleState state)
{
    if (m_scaleState == state)
        return;
    m_scaleState = state;
    emit changed();
}

int AttachmentsViewerState::doubleTapInterval()
{
    // Read from the platform's style hints on each call rather than stored.
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void AttachmentsViewerState::toggleBars()
{
    m_showBars = !m_showBars;
    emit changed();
}

QStringList AttachmentsViewerState::questionImageAddresses(qint64 questionId, const QStringList &names,
                                                           bool thumbnail) const
{
    // One address per name, in the names' order; no names give an empty list.
    QStringList addresses;
    for (const QString &name : names)
        addresses.append(QuestionTools::questionImageAddress(questionId, name, thumbnail));
    return addresses;
}

ScaleState AttachmentsViewerState::scaleStateOf(double zoom)
{
    // The tolerance is 0.01: a zoom of 1.004 is Initial, 1.02 ZoomedIn and 0.98 ZoomedOut;
    // Covering and OriginalSize never come from this mapping.
    if (std::abs(zoom - 1.0) < 0.01)
        return ScaleState::Initial;
    return zoom > 1.0 ? ScaleState::ZoomedIn : ScaleState::ZoomedOut;
}

void AttachmentsViewerState::deleteAttachment(BottomSheetFlags *confirmation)
{
    // Starts the deletion; the QML caller does not wait for it.
    remove(confirmation);
}

QCoro::Task<void> AttachmentsViewerState::remove(BottomSheetFlags *confirmation)
{
    // Nothing to delete, a closed confirmation or one already busy ends here, so repeated presses
    // start one request only.
    if (!m_tools || m_tools->attachmentIds().isEmpty() || !isOpen(confirmation) || confirmation->isBusy())
        co_return;
    // The page is held to the last photo: with 3 photos and page 5 shown, photo 2 is deleted.
    const int index = std::min<int>(m_pageIndex, int(m_tools->attachmentIds().size()) - 1);
    // The action is the confirmation's: its busy flag drops even when the viewer went meanwhile.
    QCoro::Task<void> action =
        runAction(confirmation, m_tools->deleteAttachment(m_tools->attachmentIds().at(index)))
            .busy(&BottomSheetFlags::setBusy)
            .onSuccess(whileAlive(this,
                                  [this, confirmation, tools = m_tools, index](bool removed) {
                                      // A false result means nothing was removed; a closed sheet
                                      // or gone tools leave the page as it is.
                                      if (!removed || !isOpen(confirmation) || !tools)
                                          return;
                                      confirmation->requestClose();
                                      const int left = int(tools->attachmentIds().size());
                                      // The photo that followed the deleted one takes its page; after the last one,
                                      // the one before it. With no photo left the page stays at 0, never -1. (The
                                      // pages shown may have moved meanwhile, as the list changed under them.)
                                      setPageIndex(left == 0 ? 0 : std::min(index, left - 1));
                                      // With no photo left there is no page to jump to, so no
                                      // `jumpTo` is sent.
                                      if (left > 0)
                                          emit jumpTo(m_pageIndex);
                                      showToast(deleted, ToastGravity::Center);
                                  }))
            .onFailure(
                [confirmation](const Failure &failure) { closeWithToast(confirmation, failure, ToastGravity::Center); })
            .start();
    // The coroutine stays alive until the action has finished.
    co_await std::move(action);
}

void AttachmentsViewerState::uploadAttachment(ImagePickerSourceNs::ImagePickerSource source)
{
    upload(source);
}

QCoro::Task<void> AttachmentsViewerState::upload(ImagePickerSource source)
{
    // Without tools there is nowhere to upload to.
    if (!m_tools)
        co_return;
    QCoro::Task<void> action = runAction(this, m_tools->uploadAttachment(m_questionId, source))
                                   .onFailure([](const Failure &failure) {
                                       // An unauthorized failure gets no toast here.
                                       if (!failure.isUnauthorized)
                                           showToast(failure.message, ToastGravity::Center);
                                   })
                                   .start();
    co_await std::move(action);
}
