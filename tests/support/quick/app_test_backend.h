#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class QJSEngine;

// The local back-end, the secure store and the settings as the Quick Tests arrange and read
// them outside the screens (QML module KavroAppTest). Paths are written below "/v1".
class AppTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AppTestBackend *create(QQmlEngine *, QJSEngine *);

    // Back to the start: sample accounts and data, no fault, empty request log, empty store,
    // settings pointing at the back-end, no toast or snack bar on screen.
    Q_INVOKABLE void reset() const;
    // The keys start afresh: the keyboard not in use, no page waiting for its first control, as
    // when the application starts. Each test starts from there, whatever the last one pressed.
    Q_INVOKABLE void startKeysAfresh() const;
    // Signs an account in as a sign-in does: a live token, stored and published.
    Q_INVOKABLE void signIn(const QString &email) const;
    Q_INVOKABLE QString demoPassword() const;

    // Every request received since the last reset.
    Q_INVOKABLE int requestCount() const;
    // The requests received for `method` and `target` (path and query, as sent, below "/v1").
    Q_INVOKABLE int requestCountOf(const QString &method, const QString &target) const;
    // The bodies of the requests received for `method` and `path`, in arrival order.
    Q_INVOKABLE QStringList requestBodies(const QString &method, const QString &path) const;

    // Scripts the answer of a route: `fault` may hold status, body, delayMs, times and
    // dropConnection (see Fault).
    Q_INVOKABLE void setFault(const QString &method, const QString &path, const QVariantMap &fault) const;
    Q_INVOKABLE void clearFaults() const;
    // Holds the answers of a route until releaseAnswers(): for a test that acts while a call is
    // on its way, whatever the machine's speed. The route runs then, unless `answer` gives a
    // status (and body) to answer instead, as setFault() does.
    Q_INVOKABLE void holdAnswers(const QString &method, const QString &path, const QVariantMap &answer = {}) const;
    // Lets every held answer go (and clears the other faults too).
    Q_INVOKABLE void releaseAnswers() const;

    // The application's requests that have no answer yet.
    Q_INVOKABLE int repliesInFlight() const;
    // Each of them as its method and path, with how many requests of that method and path the
    // back-end has received (none: the request never reached it), joined by commas.
    Q_INVOKABLE QString requestsInFlight() const;

    // The messages of the toasts and of the snack bars shown since the last reset, in order: a
    // test waits for one without racing its time on screen.
    Q_INVOKABLE QStringList toastsShown() const;
    Q_INVOKABLE QStringList snackbarsShown() const;
    // Those of them that no wait of the test has taken yet, in order; a reset starts both lists
    // again, so a test that resets the back-end midway waits afresh.
    Q_INVOKABLE QStringList toastsToTake() const;
    Q_INVOKABLE QStringList snackbarsToTake() const;
    // Marks the first `count` messages still to take as taken.
    Q_INVOKABLE void takeToasts(int count) const;
    Q_INVOKABLE void takeSnackbars(int count) const;
    // Starts recording them (the set-up calls it once the services are there).
    static void recordShownMessages();

    Q_INVOKABLE QString storedValue(const QString &key) const;
    // What assistive tools are told of an item: its name and role (a QAccessible::Role, as
    // the QML Accessible roles).
    Q_INVOKABLE QString accessibleName(QQuickItem *item) const;
    Q_INVOKABLE int accessibleRole(QQuickItem *item) const;
    // The mouse cursor the window shows now (a Qt::CursorShape).
    Q_INVOKABLE int cursorShape(QWindow *window) const;
    // Where screenshots go (KAVRO_SCREENSHOT_DIR), "" when none are asked for.
    Q_INVOKABLE QString screenshotDir() const;

    // A photo added to the demo account's note on a question, as an upload does; its id.
    Q_INVOKABLE int addNotePhoto(qint64 questionId) const { return addDemoNotePhoto(questionId); }
    static int addDemoNotePhoto(qint64 questionId);
    // A JPEG picture of that size in the private folder; its path.
    Q_INVOKABLE QString writeJpeg(const QString &name, int width, int height) const;
    // Forgets every picture the image cache holds, as a sign-out does: the next user's pictures
    // are fetched from the back-end (the revision of NetworkImages changes once they are gone).
    Q_INVOKABLE void forgetPictures() const;
    // What the desktop file dialog "chooses" next ("" : the user cancels); nothing at first.
    Q_INVOKABLE void chooseFile(const QString &path) const;
    // Puts a stand-in in place of the application's file dialog (the Quick Tests' set-up does,
    // before any service takes the picker service).
    static void useFileDialogStandIn();

private:
    using QObject::QObject;
};
