#pragma once

#include <QGuiApplication>

// The application object of the run. Start-up and everything the event loop runs afterwards
// form one guarded zone: an error that nobody handled is dropped (desktop builds have no crash
// reporter), not allowed to end the process.
class GuardedApplication : public QGuiApplication
{
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Process settings before the root view: names and version, the Material style, French as the
// only language, the Heebo font.
void prepareApplication();
