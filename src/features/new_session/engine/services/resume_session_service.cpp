/*
 * Stores the resume data of a running session as four files plus three local-storage keys, and
 * keeps them consistent across interruptions. A save writes each file as a pending file under a
 * fresh generation, then writes a commit record. Settling moves the committed generation's pending
 * files over the live ones, drops stray pending files, and copies the record's values into the
 * keys. Every public read, and the save, holds m_mutex, and each read settles any committed save
 * first, so it sees the newest committed data. File work runs on a worker, and FileError becomes
 * Failure::storage.
 */
#include "features/new_session/engine/services/resume_session_service.h"

#include "features/new_session/engine/models/resume_commit_record.h"

#include "core/models/failure.h"
#include "core/services/local_storage_service.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"
#include "core/utils/json.h"
#include "core/utils/worker.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <array>
#include <filesystem>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString sessionIdKey = u"resumableSessionID"_s;
const QString lastPageKey = u"resumeSessionLastPage"_s;
const QString isLastQuestionAnsweredKey = u"resumeSessionIsLastQuestionAnswered"_s;

constexpr auto userInteractionsName = "/kavro_resume_session_user_interactions.json"_L1;
constexpr auto userAnswersName = "/kavro_resume_session_user_answers.json"_L1;
constexpr auto readingTimesName = "/kavro_resume_session_duration_reading_cas_cliniques_texts.json"_L1;
constexpr auto questionsAnsweredName = "/kavro_resume_session_questions_answered.json"_L1;
constexpr auto commitRecordName = "/kavro_resume_session_commit.json"_L1;
// Matches the pending files of every generation. The commit record's name has no ".pending" and is
// never matched.
constexpr auto pendingPattern = "kavro_resume_session_*.pending"_L1;

std::array<QString, 4> resumeFiles()
{
    return {ResumeSessionService::userInteractionsFile(), ResumeSessionService::userAnswersFile(),
            ResumeSessionService::durationReadingCasCliniquesTextsFile(),
            ResumeSessionService::questionsAnsweredFile()};
}

QString pendingFile(const QString &file, const QString &generation)
{
    // For example, a file "x.json" with generation "abc" gives "x.json.abc.pending".
    return file + u'.' + generation + u".pending"_s;
}

// Worker side. Each step is durable before the next starts (AtomicFile commits to disk).

void moveOver(const QString &from, const QString &to)
{
    std::error_code error;
    // Uses the error_code overload, so a failed move becomes a FileError instead of a filesystem
    // exception. An existing target file is replaced.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    if (error)
        throw FileError(u"cannot move %1: %2"_s.arg(from, QString::fromStdString(error.message())));
}

void removePendingFilesExcept(const QString &keptGeneration)
{
    const QDir folder(AppPaths::privateTempDir());
    const QString keptSuffix = u'.' + keptGeneration + u".pending"_s;
    for (const QString &name : folder.entryList({pendingPattern}, QDir::Files)) {
        // An empty generation removes every pending file. Otherwise only files without the kept
        // suffix are removed.
        if (keptGeneration.isEmpty() || !name.endsWith(keptSuffix))
            AtomicFile::removeNow(folder.filePath(name));
    }
}

// Moves the committed generation's pending files into place (those already moved are gone)
// and drops every other pending file. Gives the record, if there is one.
std::optional<ResumeCommitRecord> completeFilesOfCommittedSave()
{
    const QString recordPath = AppPaths::privateTempFile(commitRecordName);
    // No record means no save reached its commit point, so every pending file is a leftover.
    if (!QFileInfo::exists(recordPath)) {
        removePendingFilesExcept({});
        return std::nullopt;
    }
    ResumeCommitRecord record;
    try {
        record = ResumeCommitRecord::fromJson(json::parseObject(AtomicFile::readNow(recordPath)));
    } catch (const JsonFormatError &) {
        // Never written by us (records are replaced atomically): nothing in it can be trusted.
        AtomicFile::removeNow(recordPath);
        removePendingFilesExcept({});
        return std::nullopt;
    }
    // Files already moved are absent, so a settle interrupted halfway resumes where it stopped.
    // For example, if two of four were moved, the other two are moved now.
    for (const QString &file : resumeFiles()) {
        const QString pending = pendingFile(file, record.generation);
        if (QFileInfo::exists(pending))
            moveOver(pending, file);
    }
    removePendingFilesExcept(record.generation);
    return record;
}

void stageAndCommit(const ResumeSessionService::Files &files, const ResumeCommitRecord &record)
{
    const std::array<QString, 4> paths = resumeFiles();
    // Kept in the same order as paths, so each text lands in its own file.
    const std::array<const QByteArray *, 4> texts = {&files.userInteractions, &files.userAnswers,
                                                     &files.durationReadingCasCliniquesTexts, &files.questionsAnswered};
    for (std::size_t i = 0; i < paths.size(); ++i)
        AtomicFile::writeNow(pendingFile(paths[i], record.generation), *texts[i]);
    // The commit point: once the record is on disk the save is complete whatever happens.
    AtomicFile::writeNow(AppPaths::privateTempFile(commitRecordName), record.toJson());
}

std::optional<qint64> parseDecimal(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    // A key holding non-numeric text, such as "x", is treated as unreadable, not as absent.
    if (!ok)
        throw Failure::unreadableAnswer();
    return value;
}

}  // namespace

ResumeSessionService::ResumeSessionService(LocalStorageService *storage) : m_storage(storage) {}

QString ResumeSessionService::userInteractionsFile()
{
    return AppPaths::privateTempFile(userInteractionsName);
}

QString ResumeSessionService::userAnswersFile()
{
    return AppPaths::privateTempFile(userAnswersName);
}

QString ResumeSessionService::durationReadingCasCliniquesTextsFile()
{
    return AppPaths::privateTempFile(readingTimesName);
}

QString ResumeSessionService::questionsAnsweredFile()
{
    return AppPaths::privateTempFile(questionsAnsweredName);
}

QCoro::Task<void> ResumeSessionService::settlePendingSave()
{
    std::optional<ResumeCommitRecord> record;
    try {
        // The file work runs on a worker. Only FileError is mapped to Failure::storage here.
        record = co_await runOnWorker(&completeFilesOfCommittedSave);
    } catch (const FileError &) {
        throw Failure::storage();
    }
    if (!record)
        co_return;
    // The keys are written before the record is removed, so an interruption in between only
    // repeats these writes on the next settle.
    co_await m_storage->addData(sessionIdKey, record->sessionId);
    co_await m_storage->addData(lastPageKey, record->lastPage);
    co_await m_storage->addData(isLastQuestionAnsweredKey, record->isLastQuestionAnswered);
    try {
        co_await AtomicFile::remove(AppPaths::privateTempFile(commitRecordName));
    } catch (const FileError &) {
        // The record stays: the next operation writes the same keys again.
    }
}

QCoro::Task<std::optional<QString>> ResumeSessionService::readKey(QString key)
{
    // Held across the settle and the read, so no save can commit between them.
    const AsyncMutex::Guard guard = co_await m_mutex.lock();
    co_await settlePendingSave();
    co_return co_await m_storage->readData(key);
}

QCoro::Task<std::optional<qint64>> ResumeSessionService::getResumableSessionID()
{
    co_return parseDecimal(co_await readKey(sessionIdKey));
}

QCoro::Task<std::optional<int>> ResumeSessionService::getResumeSessionLastPage()
{
    const std::optional<qint64> page = parseDecimal(co_await readKey(lastPageKey));
    // A stored page outside 0 to the int maximum, such as "-1", is unreadable rather than clamped.
    if (page && (*page < 0 || *page > std::numeric_limits<int>::max()))
        throw Failure::unreadableAnswer();
    co_return page ? std::optional<int>(int(*page)) : std::nullopt;
}

QCoro::Task<std::optional<bool>> ResumeSessionService::getResumeSessionIsLastQuestionAnswered()
{
    const std::optional<QString> text = co_await readKey(isLastQuestionAnsweredKey);
    // Only the exact text "1" is true; any other stored text gives false.
    co_return text ? std::optional<bool>(*text == u"1"_s) : std::nullopt;
}

QCoro::Task<bool> ResumeSessionService::isFileExists(QString file)
{
    const AsyncMutex::Guard guard = co_await m_mutex.lock();
    co_await settlePendingSave();
    co_return co_await AtomicFile::exists(file);
}

QCoro::Task<QByteArray> ResumeSessionService::readDataFromLocalFile(QString file)
{
    const AsyncMutex::Guard guard = co_await m_mutex.lock();
    co_await settlePendingSave();
    try {
        co_return co_await AtomicFile::read(file);
    } catch (const FileError &) {
        // Any read error, not only a missing file, gets the message "File not found".
        throw Failure::storage(u"File not found"_s);
    }
}

QCoro::Task<void> ResumeSessionService::saveResumeData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered,
                                                       Files files)
{
    const AsyncMutex::Guard guard = co_await m_mutex.lock();
    // An earlier save left unsettled needs no settling first: committing this one supersedes
    // it, and until then its record still names its own files.
    const ResumeCommitRecord record{QUuid::createUuid().toString(QUuid::Id128), QString::number(sessionId),
                                    QString::number(lastPage), isLastQuestionAnswered ? u"1"_s : u"0"_s};
    auto stage = [files = std::move(files), record]() { stageAndCommit(files, record); };
    try {
        co_await runOnWorker(std::move(stage));
    } catch (const FileError &) {
        throw Failure::storage();
    }
    try {
        // settlePendingSave does not take m_mutex itself, so calling it here, with the lock
        // already held, does not block.
        co_await settlePendingSave();
    } catch (const Failure &) {
        // Committed: the next operation of this service puts it in place.
    }
}
