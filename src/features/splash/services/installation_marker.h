#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The installation marker "kavro_app_installed.txt" (content "true") in the application's
// private folder. A desktop installation keeps the secure store across uninstalls; a missing
// marker tells the splash that this is a new installation. File access runs off the UI thread.
class InstallationMarker
{
public:
    explicit InstallationMarker(QString folder);

    QString filePath() const { return m_filePath; }
    QCoro::Task<bool> exists() const;
    // Creates or replaces the marker; false when it could not be written.
    QCoro::Task<bool> write() const;

private:
    QString m_filePath;
};
