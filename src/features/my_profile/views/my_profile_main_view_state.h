#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NavigationService;

// The profile page: the user's picture, name and address as the application holds them, and
// its five entries. The page is drawn again when the editing screen closes.
class MyProfileMainViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fullName READ fullName NOTIFY refreshed)
    Q_PROPERTY(QString displayedEmail READ displayedEmail NOTIFY refreshed)
    Q_PROPERTY(QString pictureAddress READ pictureAddress CONSTANT)

public:
    explicit MyProfileMainViewState(QObject *parent = nullptr);

    // Each name trimmed with its first letter upper-cased, joined by one blank.
    QString fullName() const;
    // Trimmed and lower-cased.
    QString displayedEmail() const;
    QString pictureAddress() const;

    static QString formatFullName(const QString &firstName, const QString &lastName);
    static QString formatEmail(const QString &email);

    Q_INVOKABLE void openModifyInfos();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openChangePassword();
    Q_INVOKABLE void openDeleteAccount();
    Q_INVOKABLE void openAbout();

signals:
    void refreshed();

private:
    QCoro::Task<void> modifyInfos();

    NavigationService *m_navigation;
};
