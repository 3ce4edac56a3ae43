#pragma once

#include <QCoro/QCoroTask>
#include <QGuiApplication>

#include <exception>
#include <memory>

// The application object of the run. Start-up and everything the event loop runs afterwards
// form one guarded zone. Actions catch their own errors (core/controllers/owner_action.h), so an
// error that reaches the event loop is a fault: it is logged as critical and recorded through
// the crash reporter (reportUnhandledError), then the event is dropped.
class CrashReporter;
class QQuickWindow;

class GuardedApplication : public QGuiApplication
{
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Where framework errors (critical and fatal messages, an escaped error's included) are
    // reported from now on, as fatal (phones: the crash reporter); null reports none.
    static void reportFatalErrorsTo(CrashReporter *reporter);
};

// Logs an error that reached the event loop and records it as fatal through the crash reporter.
void reportUnhandledError(std::exception_ptr error, const QObject *receiver, const QEvent *event);

class AnalyticsObserver;

// Phones and tablets, in this order: crash-report collection on, the "Build type" key (not
// awaited), uncaught and framework errors reported fatal, analytics collection on. Desktop
// builds do none of it.
QCoro::Task<void> phoneStartup();

// Starts reading the TLS settings (the system's CA store) on a worker once the window has drawn
// its first frame, so that the reading neither delays that frame nor, mostly, the first
// back-end call. A call made before then starts the reading itself and waits for it.
void prepareTls(QQuickWindow *window);

// Process settings before the root view: names and version, the Material style, French as the
// only language, the Heebo font, the owner of the keys (FocusOwner).
void prepareApplication();

// Drops the two profile pictures from the network image cache, so that the profile menu and
// pages fetch them afresh; runs on without being awaited.
void evictProfilePictures();

// Makes the window manager of the root window (in the locator) apply the minimum size of
// 370 x 700, then show and focus the window; returns without waiting for it.
void prepareWindow(QQuickWindow *window);

// Builds with an analytics client (phones) record a screen view each time a route becomes
// current; desktops have none and install no navigator observer. The caller keeps the observer
// for the run.
std::unique_ptr<AnalyticsObserver> installAnalyticsObserver();

// Creates the push notification service; phones then set up permission, foreground display,
// the topic "All" and notification taps (elsewhere the service does nothing). Runs on without
// being awaited: a failing step ends the set-up and is reported.
QCoro::Task<void> notificationsSetup();
