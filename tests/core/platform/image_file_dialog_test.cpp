/*
 * Drives the QML image file dialog inside a real window built from inline QML. The fixture's
 * choose starts chooseImageFile, polls every 10 ms for a visible child named by dialogName, and
 * hands that object to a callback that fills in, accepts or rejects it, while runTask waits for
 * the result. The tests cover the chosen local path, cancelling, French button labels once the
 * toolkit's translations are installed, the folder the dialog opens in, and a factory with no
 * window.
 */
#include "core/platform/image_file_dialog.h"
#include "core/platform/toolkit_translations.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Object name the tests search for among the window's children to find the open dialog.
constexpr auto dialogName = "kavroImageFileDialog";
}

class QuickImageFileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine.loadData("import QtQuick\nWindow { width: 400; height: 400; visible: true }");
        // Exactly one root object is expected, and it must be a QQuickWindow, because the dialog
        // is looked up among that window's children.
        ASSERT_EQ(m_engine.rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
        ASSERT_TRUE(m_window);
    }

    // Starts the dialog, lets `answer` act on it once it is open and returns the outcome.
    std::optional<QString> choose(const std::function<void(QObject *dialog)> &answer)
    {
        // The factory hands over the fixture's window, so the dialog opens inside it.
        QuickImageFileDialog dialog([this] { return m_window; });
        QTimer poll;
        poll.setInterval(10);
        // The timer stops before calling answer, so the callback runs once even if the dialog
        // stays visible for a while.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QObject *open = m_window->findChild<QObject *>(QLatin1StringView(dialogName));
            if (open && open->property("visible").toBool()) {
                poll.stop();
                answer(open);
            }
        });
        poll.start();
        // The poll can only answer the dialog while runTask is waiting, so the task would not end
        // unless the timer fires during that wait.
        return testsupport::runTask(dialog.chooseImageFile());
    }

    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

TEST_F(QuickImageFileDialogTest, GivesTheChosenFilesLocalPath)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    // Creates an empty file so that the chosen path exists.
    QFile(file).open(QIODevice::WriteOnly);
    const auto chosen = choose([&](QObject *dialog) {
        // Off Windows and macOS the dialog is Qt's own, a sibling object that holds the choice.
        for (QObject *child : m_window->findChildren<QObject *>()) {
            // Skips the dialog itself; every other child that has a selectedFile property gets the
            // file's URL.
            if (child != dialog && child->metaObject()->indexOfProperty("selectedFile") >= 0)
                child->setProperty("selectedFile", QUrl::fromLocalFile(file));
        }
        // Accepting after the choice is set makes the task yield that URL's local path.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(chosen, file);
}

TEST_F(QuickImageFileDialogTest, CancelGivesNoneAndTheDialogGoes)
{
    const auto chosen = choose([](QObject *dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
    EXPECT_EQ(chosen, std::nullopt);
    // After a cancel the dialog object must leave the window's children; the check is retried
    // until it does.
    EXPECT_TRUE(testsupport::waitFor(
        [this] { return m_window->findChild<QObject *>(QLatin1StringView(dialogName)) == nullptr; }));
}

TEST_F(QuickImageFileDialogTest, SpeaksFrenchOnceQtsOwnTranslationsAreInstalled)
{
    // The names returned by installToolkitTranslations must include qtbase for the dialog's
    // buttons to be French.
    EXPECT_TRUE(installToolkitTranslations().contains(QStringLiteral("qtbase")))
        << "Qt's French translations are missing (Debian: qt6-translations-l10n)";
    QStringList buttons;
    choose([&](QObject *dialog) {
        for (QObject *child : m_window->findChildren<QObject *>()) {
            // Collects the text of every visible button in the window while the dialog is open.
            if (child->inherits("QQuickAbstractButton") && child->property("visible").toBool())
                buttons.append(child->property("text").toString());
        }
        QMetaObject::invokeMethod(dialog, "reject");
    });
    EXPECT_TRUE(buttons.contains(QStringLiteral("Ouvrir"))) << buttons.join(u", ").toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Annuler"))) << buttons.join(u", ").toStdString();
    // No English label may remain alongside the French ones.
    EXPECT_FALSE(buttons.contains(QStringLiteral("Open")));
}

TEST_F(QuickImageFileDialogTest, OpensInThePicturesFolderElseAtHome)
{
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    // HOME points at an empty temporary folder, and the guard restores the real value when the
    // test ends, even after an early ASSERT return.
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", realHome); });
    // Opens the dialog, reads its currentFolder, cancels it, and returns that folder as a local
    // path.
    const auto folderShown = [this] {
        QUrl folder;
        choose([&](QObject *dialog) {
            folder = dialog->property("currentFolder").toUrl();
            QMetaObject::invokeMethod(dialog, "reject");
        });
        return folder.toLocalFile();
    };
    // With no Pictures folder under the new HOME yet, the dialog opens at home.
    EXPECT_EQ(QDir(folderShown()), QDir(home.path()));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The Pictures location must lie under the new HOME, or creating it would not be tested here.
    ASSERT_TRUE(pictures.startsWith(home.path())) << pictures.toStdString();
    // Once the Pictures folder exists, the dialog opens there instead.
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(QDir(folderShown()), QDir(pictures));
}

TEST(QuickImageFileDialogWithoutWindowTest, GivesNone)
{
    // A factory that returns no window makes chooseImageFile end without a value.
    QuickImageFileDialog dialog([] { return nullptr; });
    EXPECT_EQ(testsupport::runTask(dialog.chooseImageFile()), std::nullopt);
}
