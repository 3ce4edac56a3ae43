#pragma once

#include "core/controllers/base_controller.h"

#include <QPointer>

// Turns a controller busy for its own lifetime and idle again at its end, whether the call it
// guards returned or threw. In a coroutine the scope ends before the caller resumes, so the
// caller already sees the controller idle.
class BusyScope
{
public:
    explicit BusyScope(BaseController *controller) : m_controller(controller)
    {
        m_controller->changeState(ViewState::busy);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    ~BusyScope()
    {
        if (m_controller)
            m_controller->changeState(ViewState::idle);
    }

private:
    QPointer<BaseController> m_controller;
};
