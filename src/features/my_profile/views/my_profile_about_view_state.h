#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UrlLauncher;

// The about page's two links, opened outside the application once the system says it can.
class MyProfileAboutViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MyProfileAboutViewState(QObject *parent = nullptr);
    MyProfileAboutViewState(UrlLauncher *launcher, QObject *parent = nullptr);

    // The deployment's privacy-policy and terms-of-service pages.
    static QString privacyPolicyAddress();
    static QString termsOfServiceAddress();

    // true: the privacy policy; false: the terms of service. The toast "Une erreur est
    // survenue" when the system has nothing to open it with, or fails to open it.
    Q_INVOKABLE void launchURL(bool privacyPolicy);

private:
    QCoro::Task<void> launch(QString address);

    UrlLauncher *m_launcher;
};
