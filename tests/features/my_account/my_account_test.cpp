#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "core/utils/json.h"
#include "features/my_account/controllers/my_account_controller.h"
#include "features/my_account/models/account_info_model.h"
#include "features/my_account/services/my_account_service.h"
#include "features/my_account/views/my_account_view_state.h"
#include "support/backend_fixture.h"
#include "support/manual_clock.h"
#include "support/recording_url_launcher.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

class MyAccountTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        services.emplace();
        locator().registerLazySingleton<MyAccountService>([] { return new MyAccountService; });
        services->signIn(backend(), demoEmail);
        services->navigation().pushNamed(QStringLiteral("home"));
        services->navigation().pushNamed(QStringLiteral("myAccount"));
        openNewPage();
    }

    void TearDown() override
    {
        viewState.reset();
        controller.reset();
        services.reset();
        ToastService::instance()->hide();
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
        BackendTest::TearDown();
    }

    // A new controller, as each opening of the route makes, with its page's state.
    void openNewPage()
    {
        viewState.reset();
        controller = std::make_unique<MyAccountController>();
        viewState = std::make_unique<MyAccountViewState>();
        viewState->setController(controller.get());
    }

    // What the page does when it opens: one load, awaited to its end.
    void openPage()
    {
        viewState->load();
        EXPECT_TRUE(controller->isLoading());
        ASSERT_TRUE(testsupport::waitFor([this] { return !controller->isLoading(); }));
    }

    testsupport::ManualClock clock;  // the toasts stay
    std::optional<testsupport::SignedInServices> services;
    std::unique_ptr<MyAccountController> controller;
    std::unique_ptr<MyAccountViewState> viewState;
};

struct AccountStateCase
{
    const char *state;
    QString label;
    bool fullAccess;
    bool supportButton;
};

TEST_F(MyAccountTest, StateChoosesTheLabelAndTheSupportButton)
{
    const AccountStateCase cases[] = {
        {"Valide", QStringLiteral("Accès complet"), true, false},
        {"Evaluation", QStringLiteral("Accès réduit"), false, true},
        {"Suspendu", QString(), false, false},
    };
    for (const AccountStateCase &c : cases) {
        SCOPED_TRACE(c.state);
        openNewPage();
        backend().setAccountState(demoEmail, QString::fromLatin1(c.state));
        openPage();
        EXPECT_FALSE(viewState->hasLoadingError());
        EXPECT_EQ(controller->accessLabel(), c.label);
        EXPECT_EQ(viewState->hasFullAccess(), c.fullAccess);
        EXPECT_EQ(viewState->canCallSupport(), c.supportButton);
        EXPECT_EQ(controller->phoneNumber(), QStringLiteral("+213 555 00 00 00"));
        const ApplicationInfo app = backend().context().state()->application;
        EXPECT_EQ(controller->description(), c.supportButton ? app.reducedAccessDescription : app.fullAccessDescription);
    }
}

TEST_F(MyAccountTest, FailuresShowThePanelWithTheirMessage)
{
    struct Case
    {
        const char *label;
        std::function<void(LocalBackend &)> arrange;
        QString message;
    };
    const auto answer = [](std::string body) {
        return [body](LocalBackend &b) { b.setFault("GET", "/moncompte", Fault{.status = 200, .body = body}); };
    };
    const Case cases[] = {
        {"serverError", [](LocalBackend &b) { b.setFault("GET", "/moncompte", Fault::errorKey(500, "internal_error")); },
         Failures::generic},
        {"withoutPhoneNumber", answer(R"({"description":"d","state":"Valide","expirationDate":null})"),
         Failures::generic},
        {"phoneNumberAsNumber",
         answer(R"({"description":"d","state":"Valide","phoneNumber":213,"expirationDate":null})"), Failures::generic},
        {"unreachable", [](LocalBackend &b) { b.setFault("GET", "/moncompte", Fault{.dropConnection = true}); },
         Failures::noConnection},
        {"signedInElsewhere", [](LocalBackend &b) { b.signIn(demoEmail); }, Failures::otherDevice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        openNewPage();
        c.arrange(backend());
        openPage();
        EXPECT_TRUE(viewState->hasLoadingError());
        EXPECT_EQ(viewState->loadingErrorMessage(), c.message);
        EXPECT_EQ(controller->accessLabel(), QString());
        backend().clearFaults();
    }
}

TEST_F(MyAccountTest, PullingThePanelDownLoadsAgain)
{
    backend().setFault("GET", "/moncompte", Fault{.status = 500, .body = "{}", .times = 1});
    openPage();
    ASSERT_TRUE(viewState->hasLoadingError());
    openPage();
    EXPECT_FALSE(viewState->hasLoadingError());
    EXPECT_EQ(controller->accessLabel(), QStringLiteral("Accès complet"));
}

TEST_F(MyAccountTest, TheDesktopShowsTheSupportNumberInADialog)
{
    openPage();
    QSignalSpy opened(&services->navigation(), &NavigationService::overlayOpened);
    viewState->callSupport();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][1].toUrl(), QUrl(MyAccountViewState::phoneNumberDialogUrl));
    EXPECT_EQ(opened[0][2].toMap().value(QStringLiteral("message")).toString(),
              QStringLiteral("Veuillez appeler ce numéro : +213 555 00 00 00"));
    EXPECT_TRUE(services->urlLauncher().asked.isEmpty());
}

TEST_F(MyAccountTest, PhonesDialTheNumberWithoutBlanks)
{
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    openPage();
    for (const bool dialable : {true, false}) {
        SCOPED_TRACE(dialable);
        services->urlLauncher().launchableSchemes = dialable ? QStringList{"tel"} : QStringList{};
        services->urlLauncher().launched.clear();
        ToastService::instance()->hide();
        const qsizetype asked = services->urlLauncher().asked.size();
        viewState->callSupport();
        ASSERT_TRUE(testsupport::waitFor([&] {
            return services->urlLauncher().asked.size() == asked + 1
                   && services->urlLauncher().launched.size() == (dialable ? 1 : 0)
                   && ToastService::instance()->isVisible() == !dialable;
        }));
        EXPECT_EQ(services->urlLauncher().asked.last(), QUrl(QStringLiteral("tel://+213555000000")));
        EXPECT_EQ(services->urlLauncher().launched.size(), dialable ? 1 : 0);
        EXPECT_EQ(ToastService::instance()->isVisible(), !dialable);
        if (!dialable) {
            EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
        }
    }
}

TEST(AccountInfoModel, ReadsAndWritesItsFourKeys)
{
    const QByteArray text = R"({"description":"Accès","state":"Evaluation","phoneNumber":"0550","expirationDate":null})";
    const AccountInfoModel model = AccountInfoModel::fromJson(json::parseObject(text));
    EXPECT_EQ(model.state, QStringLiteral("Evaluation"));
    EXPECT_EQ(model.expirationDate, std::nullopt);
    EXPECT_EQ(model.toJson(), text);
}

}  // namespace
