/*
 * Records every URL asked about or launched, launchable or not, and answers by its scheme.
 */
#include "support/recording_url_launcher.h"

QCoro::Task<bool> RecordingUrlLauncher::canLaunch(QUrl url)
{
    asked.append(url);
    co_return launchableSchemes.contains(url.scheme());
}

QCoro::Task<bool> RecordingUrlLauncher::launch(QUrl url)
{
    launched.append(url);
    // Succeeds only for a listed scheme while launchFails is off.
    co_return !launchFails && launchableSchemes.contains(url.scheme());
}
