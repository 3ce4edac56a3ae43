#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class CrashReporter;
class EmailLinkSource;
class NavigationService;
class SnackbarService;

#include <QHash>
#include <QVariantMap>

#include <functional>

// Opens the screen an e-mail link is for. A link counts when its query carries a valid
// `email`, a four-digit `code` and a `screen`; the feature that owns the screen registers what
// each `screen` value opens (registerLinkScreen). The splash starts it on every platform; only
// phones and tablets receive links, elsewhere it reads none.
class DynamicLinksService : public QObject
{
    Q_OBJECT

public:
    struct Link
    {
        QString email;
        QString code;
        QString screen;
    };
    // The route a link opens, as the only route.
    struct LinkRoute
    {
        QString name;
        QVariantMap arguments;
    };
    struct LinkScreen
    {
        std::function<LinkRoute(const Link &)> route;
        // Only for the signed-in owner of the link's address; anyone else gets a snack bar.
        bool requiresSignedInOwner = false;
    };
    // What links whose `screen` is `screen` open (a feature calls this at start-up).
    static void registerLinkScreen(const QString &screen, LinkScreen handling);
    static void clearLinkScreens();

    DynamicLinksService(NavigationService *navigation, SnackbarService *snackbar, EmailLinkSource *links,
                        CrashReporter *crashReporter, QObject *parent = nullptr);

    // A valid launch link only asks the user to tap it again: the start-up decision must run
    // undisturbed first.
    QCoro::Task<void> handleDynamicLinksInTerminatedState();
    // Handles every valid link that arrives from now on (registered once per run).
    QCoro::Task<void> handleDynamicLinksInBackgroundOrForegroundState();

    static bool areQueryParametersValid(const QString &email, const QString &code);
    // Whether a complete sign-in (token, firstName, lastName, email) is stored.
    QCoro::Task<bool> checkIsUserLoggedBeforeHandlingDynamicLinks();
    void showSnackbar(const QString &text);

private:
    // The link's three parameters when all are present and valid.
    static std::optional<Link> readLink(const QUrl &link);
    QCoro::Task<void> handleScreensLogic(Link link);

    NavigationService *m_navigation;
    SnackbarService *m_snackbar;
    EmailLinkSource *m_links;
    CrashReporter *m_crashReporter;
    bool m_isListening = false;
};
