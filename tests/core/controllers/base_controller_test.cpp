#include "core/controllers/base_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(BaseController, NotifiesUntilDisposedThenOnlyUpdatesState)
{
    BaseController controller;
    QSignalSpy spy(&controller, &BaseController::changed);

    controller.changeState(ViewState::busy);
    EXPECT_EQ(controller.state(), ViewState::busy);
    EXPECT_EQ(spy.count(), 1);

    controller.dispose();
    EXPECT_TRUE(controller.isDisposed());
    controller.changeState(ViewState::idle);
    controller.notifyListeners();
    EXPECT_EQ(controller.state(), ViewState::idle);
    EXPECT_EQ(spy.count(), 1);
}
