#pragma once

#include "core/enums/view_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Base of every controller: an observable with a view state and a disposed flag. After
// dispose() it keeps updating its fields but notifies nobody (late answers of calls).
class BaseController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Base class")
    Q_PROPERTY(ViewStateNs::ViewState state READ state NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isDisposed READ isDisposed NOTIFY changed)

public:
    explicit BaseController(QObject *parent = nullptr);
    ~BaseController() override;

    ViewState state() const { return m_state; }
    bool isBusy() const { return m_state == ViewState::busy; }
    bool isDisposed() const { return m_disposed; }

    void changeState(ViewState state);
    // busy or idle; a busy setter for BusyScope and runAction().
    void setBusy(bool busy);
    // Counts overlapping work: busy from the first start to the last end.
    void countBusy(bool started);
    void notifyListeners();
    Q_INVOKABLE virtual void dispose();

signals:
    // Emitted by notifyListeners(); QML bindings and observers listen to it.
    void changed();

private:
    ViewState m_state = ViewState::idle;
    int m_busyCount = 0;
    bool m_disposed = false;
};

// Points a screen state's `current` controller at `controller` and relays the controller's
// `changed` as the state's own. False when it pointed there already (nothing changed).
template<class State, class Controller>
bool followController(State *state, QPointer<Controller> &current, Controller *controller)
{
    if (current == controller)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, state, nullptr);
    current = controller;
    if (current)
        QObject::connect(current, &BaseController::changed, state, &State::changed);
    return true;
}
