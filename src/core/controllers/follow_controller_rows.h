#pragma once

#include "core/controllers/base_controller.h"

#include <QObject>
#include <QPointer>

// followController, and relays the count changes of the controller's rows (`rows`, a list model
// that others may change too, such as a store's): a content state that says "empty" follows them.
template<class State, class Controller, class Rows>
bool followControllerAndRows(State *state, QPointer<Controller> &current, Controller *controller,
                             Rows *(Controller::*rows)() const)
{
    if (current == controller)
        return false;
    if (current)
        QObject::disconnect((current->*rows)(), nullptr, state, nullptr);
    followController(state, current, controller);
    if (current)
        QObject::connect((current->*rows)(), &Rows::countChanged, state, &State::changed);
    return true;
}
