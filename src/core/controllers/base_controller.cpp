/*
 * Keeps a controller's view state and disposed flag, and tells listeners of each state change
 * until the controller is disposed.
 */
#include "core/controllers/base_controller.h"

BaseController::BaseController(QObject *parent) : QObject(parent) {}

BaseController::~BaseController()
{
    m_disposed = true;
}

void BaseController::changeState(ViewState state)
{
    m_state = state;
    notifyListeners();
}

void BaseController::setBusy(bool busy)
{
    changeState(busy ? ViewState::busy : ViewState::idle);
}

void BaseController::countBusy(bool started)
{
    // Post-increment catches the first start (0 to 1), pre-decrement the last end (1 to 0); two
    // starts and one end stay busy.
    if (started ? m_busyCount++ == 0 : --m_busyCount == 0)
        setBusy(started);
}

void BaseController::notifyListeners()
{
    if (!m_disposed)
        emit changed();
}

void BaseController::dispose()
{
    m_disposed = true;
}
