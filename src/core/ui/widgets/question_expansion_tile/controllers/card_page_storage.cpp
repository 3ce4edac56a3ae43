/*
 * Fills a card's stored record from a question, and reads, writes and changes that record in a
 * page storage under its key. Each access checks the storage pointer first, so once the storage
 * has gone a read finds no record and writes are ignored.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/card_page_storage.h"

#include "core/navigation/page_storage.h"

PageStorageData PageStorageData::fromQuestion(const QuestionModel &question)
{
    // Fields not copied keep their defaults: closed, answers hidden, no image names loaded, both
    // strips at offset 0.
    PageStorageData record;
    record.customAnswers = question.customAnswers();
    record.customQuestionType = question.customType();
    record.note = question.note();
    record.hasNote = question.hasNote();
    record.hasAttachments = question.hasAttachments();
    record.isReported = question.isReported();
    record.isHidden = question.isHidden();
    record.listesFavoris = question.listesFavoris();
    return record;
}

CardRecord::CardRecord(PageStorage *storage, QString key) : m_storage(storage), m_key(std::move(key)) {}

QString CardRecord::keyOf(qint64 questionId)
{
    // Question 42 gives the key "question/42".
    return QStringLiteral("question/") + QString::number(questionId);
}

std::optional<PageStorageData> CardRecord::read() const
{
    return m_storage ? m_storage->read<PageStorageData>(m_key) : std::nullopt;
}

void CardRecord::write(const PageStorageData &data) const
{
    if (m_storage)
        m_storage->write(m_key, data);
}

// A read, a change of the copy, then a write back of the whole record.
void CardRecord::change(const std::function<void(PageStorageData &)> &change) const
{
    std::optional<PageStorageData> data = read();
    // With no filed record nothing is written, so a change never creates a record.
    if (!data)
        return;
    change(*data);
    write(*data);
}
