#pragma once

#include <QList>

namespace testsupport {

// The ids of the sample bank's first `count` questions that a card shows (the text pages of
// clinical cases left out), in the bank's order.
QList<qint64> cardQuestionIds(int count);

}  // namespace testsupport
