#pragma once

#include <QList>

#include <memory>

class QuestionBank;

namespace testsupport {

// The ids of the sample bank's first `count` questions that a card shows (the text pages of
// clinical cases left out), in the bank's order.
QList<qint64> cardQuestionIds(int count);

// The sample bank repeated `copies` times, each copy's questions and clinical cases under new
// ids (the courses, years and sources unchanged).
std::shared_ptr<const QuestionBank> repeatedSampleBank(int copies);

}  // namespace testsupport
