#pragma once

#include "features/new_session/engine/utils/async_mutex.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class LocalStorageService;

// The data that let the last session left on this device be resumed: three keys of the
// secure store and four JSON files in the private temporary folder.
//
// A save replaces all of them as one unit. The four texts are first written beside their
// files under a fresh generation name ("<file>.<generation>.pending"); a commit record naming
// that generation and holding the three key values is then written atomically; only then are
// the pending files moved over the real ones, the keys written and the record removed.
// Whatever interrupts a save, the next operation of this service completes the committed save
// (the record's generation) and discards any other pending file, so the keys and the files
// always describe one and the same save. Operations run one at a time, in call order.
class ResumeSessionService
{
public:
    // The four texts of one save, already encoded as JSON arrays.
    struct Files
    {
        QByteArray userInteractions;
        QByteArray userAnswers;
        QByteArray durationReadingCasCliniquesTexts;
        QByteArray questionsAnswered;
    };

    explicit ResumeSessionService(LocalStorageService *storage);

    // Key values; nullopt when absent. A stored value that is not a decimal integer gives the
    // Failure "Une erreur est survenue".
    QCoro::Task<std::optional<qint64>> getResumableSessionID();
    QCoro::Task<std::optional<int>> getResumeSessionLastPage();
    // true for "1", false for any other text.
    QCoro::Task<std::optional<bool>> getResumeSessionIsLastQuestionAnswered();

    // Paths of the four files (the folder is looked up afresh on each call).
    static QString userInteractionsFile();
    static QString userAnswersFile();
    static QString durationReadingCasCliniquesTextsFile();
    static QString questionsAnsweredFile();

    QCoro::Task<bool> isFileExists(QString file);
    // The whole content; Failure "File not found" when it cannot be opened or read.
    QCoro::Task<QByteArray> readDataFromLocalFile(QString file);

    // Replaces the resume data by one save. A failed file write before the commit throws the
    // Failure "Une erreur est survenue" and leaves the previous save whole. Once committed, a
    // failure (a key write, say) is not reported: the next operation of this service puts the
    // save in place before it does anything else.
    QCoro::Task<void> saveResumeData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered, Files files);

private:
    // Completes a committed save and discards uncommitted pending files (class comment).
    // On a failure the record stays, for the next operation to try again.
    QCoro::Task<void> settlePendingSave();
    QCoro::Task<std::optional<QString>> readKey(QString key);

    LocalStorageService *m_storage;
    AsyncMutex m_mutex;
};
