#pragma once

#include "core/ui/widgets/screen_load_state.h"
#include "features/home/enums/home_content.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HomeController;
class UrlLauncher;

// The state of the home screen: what it shows (the spinner, the error panel of the last load,
// with the reset link after an unexpected failure, the update screen, the incomplete-profile
// screen or the hub), the greeting, and the screen's actions (the load, the reset link, the
// tiles, the banner's way to the account, the profile to complete, the update). Made with its
// page while its route is the topmost one.
class HomeViewState : public ScreenLoadState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(bool isError READ hasLoadingError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ loadingErrorMessage NOTIFY changed)
    Q_PROPERTY(bool isErrorUnexpected READ isLoadingErrorUnexpected NOTIFY changed)
    Q_PROPERTY(HomeContentNs::HomeContent content READ content NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)

public:
    // Takes the URL launcher from the locator.
    explicit HomeViewState(QObject *parent = nullptr);
    explicit HomeViewState(UrlLauncher *urlLauncher, QObject *parent = nullptr);

    HomeController *controller() const { return m_controller; }
    void setController(HomeController *controller);
    HomeContent content() const;
    // "Bonjour " + the trimmed first name with its first letter upper-cased + "!".
    QString greeting() const;
    // Today in the French long form, "13 décembre 2026".
    QString todayText() const;

    // Starts a load; a Failure shows the error panel.
    Q_INVOKABLE void load();
    // The error panel's reset link: the wipe, then the intro screen as the only route.
    Q_INVOKABLE void reset();
    // Opens a feature route from a tile or the header.
    Q_INVOKABLE void openFeature(const QString &routeName);
    // The banner's "MON COMPTE".
    Q_INVOKABLE void openMyAccount();
    // The incomplete-profile screen's button: the hub replaces it once the profile is saved.
    Q_INVOKABLE void completeProfile();
    // The update screen's "Mettre à jour": the product's web page on the desktop.
    Q_INVOKABLE void launchUpdate();

protected:
    bool canLoad() const override { return !m_controller.isNull(); }

private:
    UrlLauncher *m_urlLauncher;
    QPointer<HomeController> m_controller;
};
