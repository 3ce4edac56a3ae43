/*
 * Backs the QML singleton that the Quick Tests use to arrange and read the running back-end, the
 * in-memory store, the settings and the messages shown on screen. Most calls go to the back-end
 * that AppQuickTestSetup::backend() returns, or to the store reached through the service locator.
 * The shown messages sit in two function-local lists that record() fills from the toast and snack
 * bar services once recordShownMessages() has run. reset() returns all of these to the start
 * together. useFileDialogStandIn() must run before anything takes the picker service, and
 * chooseFile() asserts that it has.
 */
#include "app_test_backend.h"

#include "app_quick_test_setup.h"
#include "backend/local_backend.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/services/image_picker_service.h"
#include "core/ui/focus_owner.h"
#include "core/ui/widgets/toast_service.h"
#include "core/utils/app_paths.h"
#include "support/fake_photo_picker.h"
#include "support/memory_local_storage.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QFile>
#include <QJSEngine>
#include <QQuickItem>

#include <algorithm>
#include <chrono>

namespace {

MemoryLocalStorage &store()
{
    // Needs the locator's LocalStorageService to be a MemoryLocalStorage: for any other type the
    // dynamic_cast gives null.
    return *dynamic_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
}

// The messages of one kind shown since the last reset, and how many of them the test's waits
// have taken: both start again together at a reset.
struct ShownMessages
{
    QStringList shown;
    qsizetype taken = 0;

    // The messages after the taken ones: with 3 shown and 1 taken, the last 2.
    QStringList toTake() const { return shown.mid(taken); }
    // The clamp keeps taken between its current value and the number shown, so a negative count
    // takes nothing and a large one stops at the end: with 3 shown, 1 taken and count 5, taken
    // becomes 3.
    void take(int count) { taken = std::clamp<qsizetype>(taken + count, taken, shown.size()); }
    void clear()
    {
        shown.clear();
        taken = 0;
    }
};

ShownMessages &shownToasts()
{
    // A function-local static, so there is one list per kind for the whole run, built on first use
    // and shared by every call.
    static ShownMessages messages;
    return messages;
}

ShownMessages &shownSnackbars()
{
    static ShownMessages messages;
    return messages;
}

// Appends each new message of `source` to `messages` as it appears.
void record(TransientMessage *source, ShownMessages &messages)
{
    // The connection's context is the source itself. A change that keeps the captured serial adds
    // nothing, and a new serial adds its message only while the source is visible.
    QObject::connect(source, &TransientMessage::changed, source,
                     [source, &messages, serial = source->serial()]() mutable {
                         if (source->serial() == serial)
                             return;
                         serial = source->serial();
                         if (source->isVisible())
                             messages.shown.append(source->message());
                     });
}

// The file dialog's stand-in in the application's picker service (useFileDialogStandIn).
FakeImageFileDialog *standIn = nullptr;

}  // namespace

void AppTestBackend::recordShownMessages()
{
    // Each call connects again, so a second call would record every message twice.
    record(ToastService::instance(), shownToasts());
    record(locator().get<SnackbarService>(), shownSnackbars());
}

QStringList AppTestBackend::toastsShown() const
{
    // The whole list since the last reset, taken or not.
    return shownToasts().shown;
}

QStringList AppTestBackend::snackbarsShown() const
{
    return shownSnackbars().shown;
}

QStringList AppTestBackend::toastsToTake() const
{
    return shownToasts().toTake();
}

QStringList AppTestBackend::snackbarsToTake() const
{
    return shownSnackbars().toTake();
}

void AppTestBackend::takeToasts(int count) const
{
    shownToasts().take(count);
}

void AppTestBackend::takeSnackbars(int count) const
{
    shownSnackbars().take(count);
}

AppTestBackend *AppTestBackend::create(QQmlEngine *, QJSEngine *)
{
    // One instance serves every engine that asks; CppOwnership stops the JS engine from deleting
    // the static.
    static AppTestBackend support;
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

void AppTestBackend::startKeysAfresh() const
{
    FocusOwner::instance()->startAfresh();
}

void AppTestBackend::reset() const
{
    LocalBackend &backend = AppQuickTestSetup::backend();
    backend.reset();
    testsupport::resetAppConstants(backend.baseUrl());
    // The store is emptied and failAll is switched off, so a test that made the store fail leaves
    // it working for the next test.
    store().values.clear();
    store().removedKeys.clear();
    store().failAll = false;
    // No toast or snack bar of the last test stays on screen.
    ToastService::instance()->hide();
    locator().get<SnackbarService>()->hide();
    // The lists are cleared after the hides, so the next test starts from empty lists.
    shownToasts().clear();
    shownSnackbars().clear();
}

void AppTestBackend::signIn(const QString &email) const
{
    // The back-end issues the token. It is published in the settings and written to the store
    // under "token" and "email".
    appConstants().setToken(AppQuickTestSetup::backend().signIn(email));
    appConstants().setEmail(email);
    store().values.insert(QStringLiteral("token"), appConstants().token());
    store().values.insert(QStringLiteral("email"), email);
}

QString AppTestBackend::demoPassword() const
{
    return sample::password();
}

int AppTestBackend::requestCount() const
{
    return int(AppQuickTestSetup::backend().requests().size());
}

int AppTestBackend::requestCountOf(const QString &method, const QString &target) const
{
    // Targets leave out "/v1", which is added here. Unlike requestBodies(), the match includes the
    // query, so "/items?page=2" matches only that exact query.
    const std::string fullTarget = "/v1" + target.toStdString();
    int count = 0;
    for (const LoggedRequest &request : AppQuickTestSetup::backend().requests())
        count += request.method == method.toStdString() && request.target == fullTarget;
    return count;
}

QStringList AppTestBackend::requestBodies(const QString &method, const QString &path) const
{
    // This compares against path(), so the query plays no part.
    const std::string fullPath = "/v1" + path.toStdString();
    QStringList bodies;
    for (const LoggedRequest &request : AppQuickTestSetup::backend().requests()) {
        if (request.method == method.toStdString() && request.path() == fullPath)
            bodies.append(QString::fromStdString(request.body));
    }
    return bodies;
}

void AppTestBackend::setFault(const QString &method, const QString &path, const QVariantMap &fault) const
{
    Fault scripted;
    // Missing keys convert to 0, empty or false: a map holding only status gives no body, no delay
    // and times 0.
    scripted.status = fault.value(QStringLiteral("status")).toInt();
    scripted.body = fault.value(QStringLiteral("body")).toString().toStdString();
    scripted.delay = std::chrono::milliseconds(fault.value(QStringLiteral("delayMs")).toInt());
    scripted.times = fault.value(QStringLiteral("times")).toInt();
    scripted.dropConnection = fault.value(QStringLiteral("dropConnection")).toBool();
    // The path goes to the back-end as the test wrote it; no "/v1" is added here.
    AppQuickTestSetup::backend().setFault(method.toStdString(), path.toStdString(), scripted);
}

void AppTestBackend::clearFaults() const
{
    AppQuickTestSetup::backend().clearFaults();
}

void AppTestBackend::holdAnswers(const QString &method, const QString &path, const QVariantMap &answer) const
{
    // The copy's delay is overwritten below, so any delayMs in `answer` is ignored.
    QVariantMap held = answer;
    // Far longer than any test; clearing the faults ends it.
    held.insert(QStringLiteral("delayMs"), int(std::chrono::milliseconds(std::chrono::hours(1)).count()));
    setFault(method, path, held);
}

void AppTestBackend::releaseAnswers() const
{
    // The same call as clearFaults(): held answers end together with every other scripted fault.
    AppQuickTestSetup::backend().clearFaults();
}

int AppTestBackend::repliesInFlight() const
{
    return testsupport::repliesInFlight();
}

QString AppTestBackend::requestsInFlight() const
{
    // The log is copied once, so each request in flight is counted against the same snapshot.
    const std::vector<LoggedRequest> received = AppQuickTestSetup::backend().requests();
    QStringList described;
    for (const testsupport::RequestInFlight &request : testsupport::requestsInFlight()) {
        const auto sameRequest = [&request](const LoggedRequest &logged) {
            return logged.method == request.method.toStdString() && logged.path() == request.path.toStdString();
        };
        // Method and path are compared as given, with no "/v1" added; a count of 0 means the
        // back-end never logged that request.
        const auto count = std::count_if(received.begin(), received.end(), sameRequest);
        described << QStringLiteral("%1 %2 (received by the back-end: %3)").arg(request.method, request.path).arg(count);
    }
    return described.join(QStringLiteral(", "));
}

QString AppTestBackend::storedValue(const QString &key) const
{
    return store().values.value(key);
}

QString AppTestBackend::screenshotDir() const
{
    return qEnvironmentVariable("KAVRO_SCREENSHOT_DIR");
}

QString AppTestBackend::accessibleName(QQuickItem *item) const
{
    // A null item gives an empty name without any query.
    QAccessibleInterface *accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

int AppTestBackend::accessibleRole(QQuickItem *item) const
{
    QAccessibleInterface *accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    // NoRole covers both a null item and an item with no accessible interface.
    return accessible ? int(accessible->role()) : int(QAccessible::NoRole);
}

int AppTestBackend::addDemoNotePhoto(qint64 questionId)
{
    // The id that addPhoto returns is narrowed to int for QML.
    return int(questiontools::addPhoto(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), questionId,
                                       questiontools::samplePhoto(640, 480, int(questionId))));
}

int AppTestBackend::cursorShape(QWindow *window) const
{
    // A null window reads as the arrow cursor.
    return window ? window->cursor().shape() : Qt::ArrowCursor;
}

QString AppTestBackend::writeJpeg(const QString &name, int width, int height) const
{
    const QString path = AppPaths::privateTempDir() + u'/' + name;
    QFile file(path);
    // If the file cannot be opened, nothing is written but the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(questiontools::samplePhoto(width, height, 7));
    return path;
}

void AppTestBackend::useFileDialogStandIn()
{
    // The raw pointer is kept for chooseFile(); the picker service owns the dialog through the
    // unique_ptr built in the factory.
    standIn = new FakeImageFileDialog;
    locator().registerLazySingleton<ImagePickerService>([dialog = standIn] {
        return new ImagePickerService(std::make_unique<FakePhotoPicker>(), std::unique_ptr<ImageFileDialog>(dialog));
    });
    locator().get<ImagePickerService>();
}

void AppTestBackend::forgetPictures() const
{
    locator().get<NetworkImageCache>()->clearDiskCache();
}

void AppTestBackend::chooseFile(const QString &path) const
{
    Q_ASSERT(standIn);
    // An empty path resets the optional instead of storing an empty string.
    if (path.isEmpty())
        standIn->chosenPath.reset();
    else
        standIn->chosenPath = path;
}
