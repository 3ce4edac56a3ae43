/*
 * Opens the QML file dialog over a Qt Quick window and awaits the user's choice as a coroutine.
 * chooseImageFile finds a window and its QML engine, and creates the dialog with its start folder.
 * It routes the accepted and rejected signals through a DialogOutcome, queues the dialog's
 * opening, and reads selectedFile once finished fires.
 */
#include "core/platform/image_file_dialog.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>

#include <QPointer>
#include <QScopeGuard>

namespace {
Q_LOGGING_CATEGORY(lcFileDialog, "kavro.filedialog")

const QUrl dialogComponent(QStringLiteral("qrc:/Kavro/Core/platform/ImageFileDialog.qml"));

// Receives the dialog's outcome (its class is private to Qt, hence the string-based connections).
class DialogOutcome : public QObject
{
    Q_OBJECT

public:
    explicit DialogOutcome(QObject *dialog)
    {
        connect(dialog, SIGNAL(accepted()), this, SLOT(accept()));
        connect(dialog, SIGNAL(rejected()), this, SLOT(reject()));
    }

    bool accepted = false;

Q_SIGNALS:
    void finished();

private Q_SLOTS:
    void accept()
    {
        accepted = true;
        emit finished();
    }
    void reject() { emit finished(); }
};
}  // namespace

QuickImageFileDialog::QuickImageFileDialog(WindowProvider window) : m_window(std::move(window)) {}

// Takes the focused Quick window first, otherwise the first top-level Quick window. It gives null
// when there is none, which makes chooseImageFile return none.
QQuickWindow *QuickImageFileDialog::applicationWindow()
{
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
            return quickWindow;
    }
    return nullptr;
}

QString QuickImageFileDialog::picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QCoro::Task<std::optional<QString>> QuickImageFileDialog::chooseImageFile()
{
    QQuickWindow *window = m_window();
    // The dialog component needs the engine that loaded the window's QML; a window not created by
    // QML has none.
    QQmlEngine *engine = window ? qmlEngine(window) : nullptr;
    if (!engine) {
        qCWarning(lcFileDialog) << "no application window to open the file dialog over";
        co_return std::nullopt;
    }
    QQmlComponent component(engine, dialogComponent);
    // A child of the window, so that it goes with it; otherwise deleted when done here.
    const QPointer<QObject> dialog = component.createWithInitialProperties(
        {{QStringLiteral("parentWindow"), QVariant::fromValue(window)},
         {QStringLiteral("currentFolder"), QUrl::fromLocalFile(picturesFolder())}});
    if (!dialog) {
        qCWarning(lcFileDialog) << component.errorString();
        co_return std::nullopt;
    }
    dialog->setParent(window);
    // The QPointer covers a dialog already deleted along with its window. Deletion is deferred
    // because the dialog may still be inside its signal emission.
    const auto cleanup = qScopeGuard([dialog] {
        if (dialog)
            dialog->deleteLater();
    });
    DialogOutcome outcome(dialog);
    // Opened from the event loop, once the wait for its outcome is in place.
    QMetaObject::invokeMethod(dialog, "open", Qt::QueuedConnection);
    // The awaitable exists before the event loop runs the queued open, so finished cannot be
    // missed.
    auto finished = qCoro(&outcome, &DialogOutcome::finished);
    co_await finished;
    // A window closed during the wait deletes the dialog with it, so a null dialog counts as a
    // cancel.
    if (!outcome.accepted || !dialog)
        co_return std::nullopt;
    // A selection that is not a local file URL gives an empty path.
    co_return dialog->property("selectedFile").toUrl().toLocalFile();
}

#include "image_file_dialog.moc"
