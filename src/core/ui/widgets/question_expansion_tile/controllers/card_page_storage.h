#pragma once

#include "core/models/question_model.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PageStorage;

// What a question card files in its route's page storage under its key, so that a card made
// again on that route (its row scrolled out of view and back, its player page shown again)
// comes back as it was left: its copies of the question's user fields (taken from the question
// when the card is first made, then changed by the card's sheets after each stored change), the
// favourite lists that hold its question, its image names, whether it was open and its answers
// shown, and where its image strip and the photo strip of its notes sheet were scrolled (the
// photo strip's place only for a host that keeps it for the card made again). The
// record is the card's one truth: whatever shows the card reads it.
struct PageStorageData
{
    QString note;
    bool hasNote = false;
    bool hasAttachments = false;
    bool isReported = false;
    bool isHidden = false;
    QString customAnswers;
    QString customQuestionType;
    bool areQuestionImagesAlreadyLoaded = false;
    QStringList questionImages;
    // The image names are being asked for by a card of this key (which may have gone since):
    // their answer lands here, and no other request is made meanwhile.
    bool isLoadingImageNames = false;
    QList<ListesFavoris> listesFavoris;
    bool expanded = false;
    bool showAnswers = false;
    qreal imageStripOffset = 0;
    qreal photoStripOffset = 0;

    // The record of a card first made for the question: its user fields as the question has them.
    static PageStorageData fromQuestion(const QuestionModel &question);

    bool operator==(const PageStorageData &) const = default;
};

Q_DECLARE_METATYPE(PageStorageData)

// One card's record in a page storage: what the card reads when it is made, and what its
// actions change, also once the card has gone (a late answer still lands). Copies of it name
// the same record; all do nothing once the route (and its storage) has gone.
class CardRecord
{
public:
    CardRecord() = default;
    CardRecord(PageStorage *storage, QString key);

    // The page-storage key of a question's card.
    static QString keyOf(qint64 questionId);

    PageStorage *storage() const { return m_storage; }
    const QString &key() const { return m_key; }
    std::optional<PageStorageData> read() const;
    void write(const PageStorageData &data) const;
    // Changes the filed record (nothing when none is filed or the storage has gone).
    void change(const std::function<void(PageStorageData &)> &change) const;

private:
    QPointer<PageStorage> m_storage;
    QString m_key;
};
