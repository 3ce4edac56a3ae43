#include "core/navigation/navigation_router.h"

#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/question_images_full_screen_arguments.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

using Factory = std::function<QObject *()>;

QHash<QString, Factory> &controllerFactories()
{
    static QHash<QString, Factory> factories;
    return factories;
}

QHash<QString, std::function<bool(const QVariantMap &)>> &argumentChecks()
{
    static QHash<QString, std::function<bool(const QVariantMap &)>> checks;
    return checks;
}

// Reads a route's required argument record; none when the arguments do not hold one.
using RecordReader = std::optional<QVariant> (*)(const QVariantMap &);

template<class Record>
std::optional<QVariant> readRecord(const QVariantMap &arguments)
{
    const std::optional<Record> record = Record::fromVariantMap(arguments);
    return record ? std::optional<QVariant>(QVariant::fromValue(*record)) : std::nullopt;
}

struct Row
{
    const char *name;
    const char *page;  // resource path of the screen's QML file
    PageKind kind;
    // Routes reached with a code from an e-mail link show their page at once.
    bool immediateWithCode = false;
    const char *controller = "";
    // Set for a route that requires an argument record.
    RecordReader requiredRecord = nullptr;
};

// Screens live in their feature's QML module: ":/Kavro/Features/<Feature>/views/<Screen>.qml".
// A row whose file is not in the resources yet yields the "No route defined for" page.
constexpr std::array rows{
    Row{"splash", ":/Kavro/Features/Splash/views/SplashView.qml", PageKind::Plain, false,
        "SplashController"},
    Row{"introScreen", ":/Kavro/Features/IntroScreen/views/IntroScreenView.qml", PageKind::Plain},
    Row{"ipAddressSetup", ":/Kavro/Features/IpAddressSetup/views/IpAddressSetupView.qml",
        PageKind::Plain, false, "IpAdressSetupController"},
    Row{"login", ":/Kavro/Features/Authentication/views/LoginView.qml", PageKind::Fade},
    Row{"registration", ":/Kavro/Features/Authentication/views/RegistrationView.qml",
        PageKind::Fade},
    Row{"emailVerification", ":/Kavro/Features/Authentication/views/EmailVerificationView.qml",
        PageKind::Plain, true},
    Row{"changePassword", ":/Kavro/Features/Authentication/views/ChangePasswordView.qml",
        PageKind::Plain, true},
    Row{"home", ":/Kavro/Features/Home/views/HomeView.qml", PageKind::NoTransition, false,
        "HomeController"},
    Row{"myLists", ":/Kavro/Features/MyLists/views/MyListsView.qml", PageKind::Plain, false,
        "MyListsController"},
    Row{"listQuestions", ":/Kavro/Features/MyLists/views/ListQuestionsView.qml", PageKind::Plain,
        false, "ListQuestionsController"},
    Row{"previousSessions", ":/Kavro/Features/PreviousSessions/views/PreviousSessionsView.qml",
        PageKind::Plain, false, "PreviousSessionsController"},
    Row{"newSessionModuleSelect",
        ":/Kavro/Features/NewSession/views/NewSessionModuleSelectView.qml", PageKind::Plain},
    Row{"newSessionCourseSelect",
        ":/Kavro/Features/NewSession/views/NewSessionCourseSelectView.qml", PageKind::IosStyle},
    Row{"newSessionCourseFilter",
        ":/Kavro/Features/NewSession/views/NewSessionCourseFilterView.qml", PageKind::IosStyle},
    Row{"newSessionStarted", ":/Kavro/Features/NewSession/views/NewSessionStartedView.qml",
        PageKind::Plain},
    Row{"sessionStatisticsView", ":/Kavro/Features/NewSession/views/SessionStatisticsView.qml",
        PageKind::Plain},
    Row{"attachmentFullScreen",
        ":/Kavro/Core/ui/widgets/question_expansion_tile/views/AttachmentsFullScreenView.qml",
        PageKind::Plain, false, "", &readRecord<AttachmentsFullScreenArguments>},
    Row{"newSessionAttachmentFullScreen",
        ":/Kavro/Features/NewSession/views/NewSessionAttachmentsFullScreenView.qml",
        PageKind::Plain, false, "", &readRecord<AttachmentsFullScreenArguments>},
    Row{"myNotes", ":/Kavro/Features/MyNotes/views/MyNotesView.qml", PageKind::Plain, false,
        "MyNotesController"},
    Row{"searchByKeyword", ":/Kavro/Features/SearchByKeyword/views/SearchByKeywordView.qml",
        PageKind::Plain, false, "SearchByKeywordController"},
    Row{"myProfileMain", ":/Kavro/Features/MyProfile/views/MyProfileMainView.qml",
        PageKind::Plain},
    Row{"myProfileAbout", ":/Kavro/Features/MyProfile/views/MyProfileAboutView.qml",
        PageKind::IosStyle},
    Row{"myProfileSettings", ":/Kavro/Features/MyProfile/views/MyProfileSettingsView.qml",
        PageKind::IosStyle},
    Row{"myProfileModifyInfos", ":/Kavro/Features/MyProfile/views/MyProfileModifyInfoView.qml",
        PageKind::IosStyle},
    Row{"myProfileChangePassword",
        ":/Kavro/Features/MyProfile/views/MyProfileChangePasswordView.qml", PageKind::IosStyle,
        true},
    Row{"myProfileDeleteAccount",
        ":/Kavro/Features/MyProfile/views/MyProfileDeleteAccountView.qml", PageKind::IosStyle},
    Row{"myAccount", ":/Kavro/Features/MyAccount/views/MyAccountView.qml", PageKind::Plain, false,
        "MyAccountController"},
    Row{"questionImagesFullScreen",
        ":/Kavro/Core/ui/widgets/question_expansion_tile/views/QuestionImagesFullScreenView.qml",
        PageKind::Plain, false, "", &readRecord<QuestionImagesFullScreenArguments>},
};

QUrl resourceUrl(const QString &path)
{
    return QUrl(QStringLiteral("qrc") + path);
}

bool carriesCode(const QVariantMap &arguments)
{
    const QVariant code = arguments.value(QStringLiteral("code"));
    return code.isValid() && !code.isNull();
}

}  // namespace

QObject *RouteDefinition::createController() const
{
    if (controllerClass.isEmpty())
        return nullptr;
    const auto factory = controllerFactories().constFind(controllerClass);
    return factory == controllerFactories().constEnd() ? nullptr : (*factory)();
}

std::optional<RouteDefinition> NavigationRouter::tableRoute(const QString &name,
                                                            const QVariantMap &arguments)
{
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&name](const Row &r) { return name == QLatin1String(r.name); });
    if (row == rows.end())
        return std::nullopt;
    RouteDefinition route;
    route.name = name;
    route.page = resourceUrl(QString::fromLatin1(row->page));
    route.kind = row->immediateWithCode && carriesCode(arguments) ? PageKind::NoTransition
                                                                 : row->kind;
    route.controllerClass = QString::fromLatin1(row->controller);
    route.isDefined = true;
    if (row->requiredRecord) {
        const std::optional<QVariant> record = row->requiredRecord(arguments);
        route.argumentsAccepted = record.has_value();
        route.screenArguments = record.value_or(QVariant());
    } else {
        const auto check = argumentChecks().constFind(name);
        if (check != argumentChecks().constEnd())
            route.argumentsAccepted = (*check)(arguments);
        if (!arguments.isEmpty())
            route.screenArguments = arguments;
    }
    return route;
}

RouteDefinition NavigationRouter::generateRoute(const QString &name, const QVariantMap &arguments)
{
    std::optional<RouteDefinition> route = tableRoute(name, arguments);
    if (route && QFile::exists(QLatin1Char(':') + route->page.path()))
        return *route;
    RouteDefinition fallback;
    fallback.name = name;
    fallback.page = undefinedRoutePage();
    fallback.argumentsAccepted = !route || route->argumentsAccepted;
    return fallback;
}

QStringList NavigationRouter::routeNames()
{
    QStringList names;
    for (const Row &row : rows)
        names.append(QString::fromLatin1(row.name));
    return names;
}

QUrl NavigationRouter::undefinedRoutePage()
{
    return resourceUrl(QStringLiteral(":/Kavro/Core/navigation/UndefinedRouteView.qml"));
}

void NavigationRouter::registerControllerFactory(const QString &controllerClass,
                                                 std::function<QObject *()> factory)
{
    controllerFactories().insert(controllerClass, std::move(factory));
}

void NavigationRouter::registerArgumentsCheck(const QString &routeName,
                                              std::function<bool(const QVariantMap &)> check)
{
    argumentChecks().insert(routeName, std::move(check));
}

void NavigationRouter::clearControllers()
{
    controllerFactories().clear();
}
