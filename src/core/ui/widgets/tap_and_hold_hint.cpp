#include "core/ui/widgets/tap_and_hold_hint.h"

#include "core/constants/app_constants.h"
#include "core/controllers/question_screen_controller.h"
#include "core/models/failure.h"
#include "core/ui/focus_owner.h"

namespace {

QCoro::Task<void> storeSeen(QPointer<QuestionScreenController> controller)
{
    if (!controller)
        co_return;
    try {
        co_await controller->setGestureAlreadySeenToTrue();
    } catch (const Failure &) {
        // The flag stays unset, so the hint shows again at the next expansion.
    }
}

}  // namespace

void TapAndHoldHintState::setController(QuestionScreenController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void TapAndHoldHintState::cardExpanded()
{
    if (!appConstants().isHandGestureSeen())
        setShown(true);
}

void TapAndHoldHintState::dismiss()
{
    if (!m_showGestureHint)
        return;
    setShown(false);
    storeSeen(m_controller);
}

bool TapAndHoldHintState::handleBack()
{
    if (!m_showGestureHint)
        return false;
    dismiss();
    return true;
}

void TapAndHoldHintState::setShown(bool shown)
{
    if (m_showGestureHint == shown)
        return;
    m_showGestureHint = shown;
    // A key that acts on the screen under the hint (Tab, a card's key) dismisses it as a tap
    // does; Escape and Back close it without going further (handleBack).
    if (shown) {
        connect(FocusOwner::instance(), &FocusOwner::keyComing, this, [this](int key) {
            if (key != Qt::Key_Escape && key != Qt::Key_Back)
                dismiss();
        });
    } else {
        disconnect(FocusOwner::instance(), &FocusOwner::keyComing, this, nullptr);
    }
    emit showGestureHintChanged();
}
