#pragma once

#include "core/platform/url_launcher.h"

#include <QList>
#include <QStringList>

// URL launcher for tests: addresses of the listed schemes can be opened; keeps what was
// asked and opened.
class RecordingUrlLauncher : public UrlLauncher
{
public:
    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url) override;

    QStringList launchableSchemes{QStringLiteral("https")};
    // The system says it can open them, then fails to (no web browser behind the handler).
    bool launchFails = false;
    QList<QUrl> asked;
    QList<QUrl> launched;
};
