/*
 * Exposes the local back-end to QML tests as a single object. create always returns one static
 * instance, which stays owned by C++. Its two queries read the back-end held by AppQuickTestSetup.
 */
#include "new_session_test_backend.h"

#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "support/quick/app_quick_test_setup.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

NewSessionTestBackend *NewSessionTestBackend::create(QQmlEngine *, QJSEngine *)
{
    static NewSessionTestBackend support;
    // C++ ownership keeps the JS engine from trying to delete a static object.
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

int NewSessionTestBackend::questionCount(const QString &filterJson) const
{
    const QJsonObject filter = QJsonDocument::fromJson(filterJson.toUtf8()).object();
    // The count is made for the demo user. Text that is not a JSON object gives an empty filter,
    // and a missing count gives -1.
    return sessionroutes::questionCount(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), filter)
        .value_or(-1);
}

QString NewSessionTestBackend::sessionMode(qint64 sessionId) const
{
    const std::optional<BackendSession> session = sessionroutes::session(AppQuickTestSetup::backend(), sessionId);
    // An empty string means the back-end has no session with that id.
    return session ? session->mode : QString();
}
