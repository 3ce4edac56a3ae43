#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class NavigationService;
class NewSessionController;
class PageStorage;

// Base of the wizard steps' states: the application-wide session controller and the navigator
// from the locator, and whether the step's route is still open. A state is made with its page,
// while its route is the topmost one, and lives as long as the page; once a navigation has
// removed the route, the step counts as closed even while its page plays its exit transition,
// so a late answer changes nothing, shows no toast and opens no route. Its `changed` signal
// also relays every change of the controller.
class NewSessionViewState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

signals:
    void changed();
    // The search field, or whatever holds the keyboard focus, lets go of it.
    void keyboardDismissed();

public:
    // A closed step counts as gone for the actions it started (core/controllers/owner_action.h).
    bool isDisposed() const { return !isOpen(); }

protected:
    explicit NewSessionViewState(QObject *parent = nullptr);

    bool isOpen() const;
    // The page storage of the step's route (null once the route has left).
    PageStorage *routePageStorage() const;

    NewSessionController *const m_controller;
    NavigationService *const m_navigation;

private:
    const int m_routeId;
};
