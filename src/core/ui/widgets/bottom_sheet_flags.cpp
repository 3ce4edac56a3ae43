/*
 * Holds the state of one bottom sheet opening and ends its failed requests with a toast. Each
 * setter except setLoadError emits changed only when its value differs. requestClose emits
 * closeRequested only while the sheet is not closed.
 */
#include "core/ui/widgets/bottom_sheet_flags.h"

#include "core/models/failure.h"

BottomSheetFlags::BottomSheetFlags(QObject *parent) : QObject(parent) {}

void BottomSheetFlags::setClosed(bool closed)
{
    if (m_closed == closed)
        return;
    m_closed = closed;
    emit changed();
}

void BottomSheetFlags::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void BottomSheetFlags::setBusyIndex(int index)
{
    if (m_busyIndex == index)
        return;
    m_busyIndex = index;
    emit changed();
}

void BottomSheetFlags::setLoadError(bool error, const QString &text)
{
    // Sets both values together and emits even when neither differs.
    m_loadError = error;
    m_loadErrorText = text;
    emit changed();
}

void BottomSheetFlags::setOverlayId(int id)
{
    if (m_overlayId == id)
        return;
    m_overlayId = id;
    emit changed();
}

void BottomSheetFlags::requestClose()
{
    // A sheet that is already closing emits nothing, so a second request, such as one from a
    // second failure, has no effect.
    if (!m_closed)
        emit closeRequested();
}

void toastWhileOpen(BottomSheetFlags *sheet, const Failure &failure, ToastGravity gravity)
{
    if (isOpen(sheet) && !failure.isUnauthorized)
        showToast(failure.message, gravity);
}

void closeWithToast(BottomSheetFlags *sheet, const Failure &failure, ToastGravity gravity)
{
    // A null or closed sheet and an unauthorized failure do nothing. Otherwise the close is
    // requested before the toast shows.
    if (!isOpen(sheet) || failure.isUnauthorized)
        return;
    sheet->requestClose();
    showToast(failure.message, gravity);
}
