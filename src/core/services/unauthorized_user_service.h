#pragma once

#include "core/network/sign_in_expiry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class NavigationService;
class LocalStorageService;
class CacheService;
class NetworkImageCache;
class QQmlEngine;
class QJSEngine;

// Ends a sign-in the back-end refused. It is the road's SignInExpiry: it listens to the expiry
// the road reports and answers each with the "Déconnecté" dialog and the sign-out wipe; the
// dialog leads back to the intro screen. logOutUser() is the application's one sign-out wipe.
class UnauthorizedUserService : public network::SignInExpiry
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Stored keys of the sign-in, removed by the wipe in this order.
    static const QStringList signInKeys;

    UnauthorizedUserService(NavigationService *navigation, LocalStorageService *storage, CacheService *cache,
                            NetworkImageCache *images, QObject *parent = nullptr);
    // The locator's instance.
    static UnauthorizedUserService *create(QQmlEngine *, QJSEngine *);

    // The answer to each expiry reported: shows the dialog (after closing the sheets whose
    // requests were running, NavigationService::sentFromOverlay) and returns once the wipe has
    // completed; the dialog stays on screen. A wipe error reaches the caller.
    virtual QCoro::Task<void> showUnauthorizedUserDialog();
    virtual QCoro::Task<void> logOutUser();
    // The dialog's button: the intro screen becomes the only route.
    Q_INVOKABLE void redirectToIntroScreen();

signals:
    // The sign-out wipe starts: what the leaving user's data left in memory (the favourite
    // lists, a note's photo ids) is forgotten now, before anything else is removed.
    void wiping();

private:
    // Phones leave the push topics "Valide" and "Evaluation" here, without waiting; the
    // desktop build has no push messaging.
    void leavePushTopics();

    NavigationService *m_navigation;
    LocalStorageService *m_storage;
    CacheService *m_cache;
    NetworkImageCache *m_images;
};
