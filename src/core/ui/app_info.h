#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What screens show of the application itself: its version label and whether this build
// offers the IP address setup link.
class AppInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showsIpAddressSetupLink READ showsIpAddressSetupLink CONSTANT)

public:
    using QObject::QObject;

    // "Kavro V" followed by the version read at start-up, e.g. "Kavro V1.0.0".
    Q_INVOKABLE static QString versionLabel();
    // The production build hides the link.
    static bool showsIpAddressSetupLink();
};
