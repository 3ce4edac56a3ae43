/*
 * Shows UnauthorizedUserDialog.qml in a 375 by 812 ApplicationWindow built from inline QML, with
 * the screen-size settings matching that window. The dialog's button acts through an
 * UnauthorizedUserService registered in the locator over the fixture's NavigationService. SetUp
 * opens the dialog and waits until it reports opened. Tests then read its texts and sizes, send
 * keys and clicks, and check where navigation ends up. TearDown destroys the window before
 * resetting the locator and the app constants.
 */
#include "core/constants/app_constants.h"
#include "core/extensions/size_config_extension.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/fonts.h"
#include "core/services/unauthorized_user_service.h"
#include "kavro_qml_plugins.h"
#include "support/route_hooks_for_tests.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog on a phone-sized window; only its button's action is backed by a real service. Its
// texts are in the application's font, Heebo, whatever fonts the machine has: the sizes measured
// are those of that font.
class UnauthorizedUserDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static makes the fonts load once per process. The ASSERT still checks the stored
        // result in every test.
        static const bool fontsLoaded = loadApplicationFonts();
        ASSERT_TRUE(fontsLoaded);
        appConstants().resetToDefaults();
        testsupport::useApplicationRouteHooks();
        // The configured screen size equals the window size, so sizes derived from the screen
        // match the window's proportions.
        SizeConfigExtension::instance()->setScreenWidth(375);
        SizeConfigExtension::instance()->setScreenHeight(812);
        // The lambda captures this, so the service uses the fixture's navigation. Its three other
        // dependencies are null, since only the button's navigation is exercised.
        locator().registerLazySingleton<UnauthorizedUserService>(
            [this] { return new UnauthorizedUserService(&navigation, nullptr, nullptr, nullptr); });
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            ApplicationWindow {
                width: 375
                height: 812
                visible: true
                font.family: "Heebo"
                property var dialog: Qt.createComponent(
                    "qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml").createObject(contentItem)
            })",
                          QUrl());
        // qobject_cast gives null if the root object is not a QQuickWindow. The ASSERT then
        // reports the component's errors.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        dialog = window->property("dialog").value<QObject *>();
        ASSERT_TRUE(dialog);
        QMetaObject::invokeMethod(dialog, "open");
        // Opening a popup is not immediate, so the test waits for "opened" rather than reading it
        // right away.
        ASSERT_TRUE(testsupport::waitFor([this] { return dialog->property("opened").toBool(); }));
    }

    void TearDown() override
    {
        // The window, and the dialog with it, goes first, so the dialog is gone before the locator
        // drops the service it calls.
        window.reset();
        locator().reset();
        appConstants().resetToDefaults();
    }

    QStringList texts() const
    {
        QStringList out;
        const auto content = dialog->property("contentItem").value<QQuickItem *>();
        for (QObject *child : content->findChildren<QObject *>()) {
            if (child->inherits("QQuickText"))
                out.append(child->property("text").toString());
        }
        return out;
    }

    QQuickItem *returnButton() const { return dialog->findChild<QQuickItem *>(QStringLiteral("returnButton")); }

    NavigationService navigation{nullptr};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject *dialog = nullptr;
};

TEST_F(UnauthorizedUserDialogTest, ShowsItsTextsInABoxOfTheWindowsProportions)
{
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Déconnecté"),
                                    QStringLiteral("Vous avez été déconnecté car vous êtes connecté depuis "
                                                   "un autre appareil.")}));
    const auto content = dialog->property("contentItem").value<QQuickItem *>();
    // Expected box: 375 × 0.8 = 300 wide and 812 × 0.6 = 487.2 high.
    EXPECT_DOUBLE_EQ(content->width(), 375 * 0.8);
    EXPECT_DOUBLE_EQ(content->height(), 812 * 0.6);
    ASSERT_TRUE(returnButton());
    EXPECT_EQ(returnButton()->property("text").toString(), QStringLiteral("Retour"));
    EXPECT_DOUBLE_EQ(returnButton()->width(), 100);
    EXPECT_DOUBLE_EQ(returnButton()->height(), 48);
}

TEST_F(UnauthorizedUserDialogTest, NeitherTheBackKeyNorATapOutsideCloseIt)
{
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Back);
    // A press at (3, 3), by the window's top-left corner, stands for a tap outside the dialog's
    // box.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(3, 3));
    // A popup starts closing at once: no longer "opened" from the first frame of its exit.
    testsupport::drainEvents();
    // Events are drained first so a closing that had started would already show here.
    EXPECT_TRUE(dialog->property("opened").toBool());
    EXPECT_TRUE(dialog->property("visible").toBool());
}

TEST_F(UnauthorizedUserDialogTest, RetourLeavesOnlyTheIntroScreen)
{
    // A route, an open overlay and a dead token are set up first, so the click must clear all
    // three.
    navigation.pushNamed(QStringLiteral("home"));
    navigation.openOverlay(QStringLiteral("qrc:/Sheet.qml"));
    appConstants().setIsTokenDead(true);

    // mouseClick takes window coordinates, so the button's centre is mapped to the scene first.
    const QPointF centre = returnButton()->mapToScene(
        QPointF(returnButton()->width() / 2, returnButton()->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());

    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
    EXPECT_FALSE(appConstants().isTokenDead());
}

}  // namespace
