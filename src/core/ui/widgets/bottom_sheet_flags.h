#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/ui/widgets/toast_service.h"

struct Failure;

// The state of one opening of a bottom sheet (BottomSheet.qml makes one per opening):
// `closed` from the moment the sheet starts to leave the screen, however it was closed, `busy` while its request
// runs (the sheet then ignores taps and typing but can still be dismissed), and what a sheet
// that loads something shows (`loadError`, `loadErrorText`, the row whose request runs).
//
// A sheet's request is an action of the sheet (runAction(sheet, ...)): a sheet destroyed
// meanwhile counts as closed, and a late answer skips the sheet's own reactions.
class BottomSheetFlags : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool closed READ isClosed WRITE setClosed NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy WRITE setBusy NOTIFY changed)
    Q_PROPERTY(int busyIndex READ busyIndex WRITE setBusyIndex NOTIFY changed)
    Q_PROPERTY(bool loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY changed)
    // The navigator's id of the sheet, so that a sign-in expiry closes this sheet only.
    Q_PROPERTY(int overlayId READ overlayId WRITE setOverlayId NOTIFY changed)

public:
    explicit BottomSheetFlags(QObject *parent = nullptr);

    bool isClosed() const { return m_closed; }
    void setClosed(bool closed);
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    int busyIndex() const { return m_busyIndex; }
    void setBusyIndex(int index);
    bool loadError() const { return m_loadError; }
    const QString &loadErrorText() const { return m_loadErrorText; }
    void setLoadError(bool error, const QString &text = {});
    int overlayId() const { return m_overlayId; }
    void setOverlayId(int id);

    // Asks the sheet to close (it closes through the navigator).
    Q_INVOKABLE void requestClose();

signals:
    void changed();
    void closeRequested();

private:
    bool m_closed = false;
    bool m_busy = false;
    int m_busyIndex = -1;
    bool m_loadError = false;
    QString m_loadErrorText;
    int m_overlayId = 0;
};

// True while the sheet behind the pointer is still open.
inline bool isOpen(const BottomSheetFlags *flags)
{
    return flags && !flags->isClosed();
}

// Ends a sheet's failed request: while the sheet is open, it closes and the message shows as a
// toast, unless the failure ended the sign-in (the sign-in dialog has closed the sheet already).
void closeWithToast(BottomSheetFlags *sheet, const Failure &failure, ToastGravity gravity = ToastGravity::Bottom);
// Ends a sheet's failed request that leaves the sheet open: while it is open, the message shows
// as a toast, unless the failure ended the sign-in.
void toastWhileOpen(BottomSheetFlags *sheet, const Failure &failure, ToastGravity gravity = ToastGravity::Bottom);
