#include "core/ui/widgets/screen_load_state.h"

#include "core/controllers/owner_action.h"

#include <QTimer>

ScreenLoadState::ScreenLoadState(QObject *parent) : QObject(parent) {}

void ScreenLoadState::loadLater(LoadStep step)
{
    QTimer::singleShot(0, this, [this, step = std::move(step)] { loadNow(step); });
}

void ScreenLoadState::loadNow(const LoadStep &step)
{
    if (!canLoad() || !m_route.isOpen())
        return;
    m_failure.reset();
    m_isLoaded = false;
    loadStarting();
    // The call starts first, so that the screen's controller is already busy when the cleared
    // error is announced: the screen goes from the error panel straight to its spinner.
    QCoro::Task<void> load = step();
    emit changed();
    runAction(this, std::move(load))
        .onSuccess([this] {
            if (!m_route.isOpen())
                return;
            m_isLoaded = true;
            emit changed();
        })
        .onFailure([this](const Failure &failure) {
            if (!m_route.isOpen())
                return;
            m_failure = failure;
            emit changed();
        })
        .start();
}
