#pragma once

#include "backend/state/backend_state.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class CallerState;
class LocalBackend;

// One favourite list of a user, with the ids of its questions in the order they were added.
struct FavouriteList
{
    qint64 id = 0;
    QString name;
    QList<qint64> questions;
};

// A photo attached to the note of a question, with its preview made when it was kept, both in
// files of the run (see backend::RunPictures).
struct NotePhoto
{
    qint64 id = 0;
    qint64 questionId = 0;
    backend::PictureBytes jpeg;
    backend::PictureBytes preview;  // empty: none could be made
};

// What one user did to questions besides answering them: favourite lists, custom answers,
// reports and note photos. (Note texts and hidden questions are kept with the session history,
// which the session filter reads.)
struct QuestionToolsUser
{
    std::vector<FavouriteList> lists;
    QMap<qint64, QString> customAnswers;  // sorted letters; absent: none
    QMap<qint64, QString> reports;        // question id -> the report's text
    std::vector<NotePhoto> photos;        // in upload order

    FavouriteList *list(qint64 id);
    QList<qint64> photoIdsOf(qint64 questionId) const;
};

// The question tools' state (BackendState::module<QuestionToolsStore>()). Other route modules
// that show questions (lists, notes, search) read and extend it here.
struct QuestionToolsStore
{
    explicit QuestionToolsStore(const BackendState &state);

    std::map<QString, QuestionToolsUser> users;  // by account id
    qint64 lastListId = 300;
    qint64 lastPhotoId = 7000;

    // What the account keeps, made empty on first use.
    QuestionToolsUser &userOf(const BackendAccount &account) { return users[account.id]; }
    // Makes a new list for the account; the name must be free (see nameTaken).
    FavouriteList &addList(const BackendAccount &account, const QString &name);
    bool nameTaken(const QString &accountId, const QString &name) const;
    void forget(const QString &accountId) { users.erase(accountId); }
};

namespace questiontools {

// What the caller of a signed-in call keeps (see CallerState).
QuestionToolsUser &userOf(const CallerState &caller);

// The longest texts kept, in UTF-16 code units as the client's fields count them: a list name
// (trimmed), a note and a report. Longer ones are refused with 400 "bad_request", as every
// other text these calls cannot take.
inline constexpr qsizetype maxListNameLength = 30;
inline constexpr qsizetype maxNoteLength = 2000;
inline constexpr qsizetype maxReportLength = 2000;

// A list name as it is kept: the text trimmed, when it is neither empty nor too long.
std::optional<QString> listName(const std::optional<QString> &text);

// The image names of a question of the bank, in order; empty for a question without pictures.
QStringList imageNames(qint64 questionId);
// Generated pictures: a small square thumbnail and a large full-size picture (JPEG bytes).
QByteArray questionThumbnail(qint64 questionId, const QString &name);
QByteArray questionPicture(qint64 questionId, const QString &name);
// A smaller copy of a note photo (JPEG bytes); empty when the bytes are no whole JPEG picture.
QByteArray photoPreview(const QByteArray &jpeg);
// The side of the square a note photo's preview covers: the photo is read at that size.
constexpr int previewSide = 240;
// The preview of a note photo read at that size (empty for a null picture).
QByteArray photoPreview(const QImage &picture);
// A JPEG picture of that size, for tests and sample data.
QByteArray samplePhoto(int width, int height, int seed);

// A list as the list calls send it.
QJsonObject listJson(const FavouriteList &list);

// Sets the user's own fields of a question's JSON (customAnswers, customType, isReported,
// hasAttachments, attachmentsTotal, listesFavoris, hasPictures). `user` may be null.
void decorateQuestion(QJsonObject &question, const QString &type, const QuestionToolsUser *user);

// --- Test hooks, by e-mail address of the account ----------------------------------------
std::vector<FavouriteList> lists(LocalBackend &backend, const QString &email);
qint64 addList(LocalBackend &backend, const QString &email, const QString &name, const QList<qint64> &questions = {});
std::optional<QString> customAnswer(LocalBackend &backend, const QString &email, qint64 questionId);
std::optional<QString> report(LocalBackend &backend, const QString &email, qint64 questionId);
QList<qint64> photoIds(LocalBackend &backend, const QString &email, qint64 questionId);
std::optional<QByteArray> photo(LocalBackend &backend, qint64 photoId);
// Kept as an upload is: in files of the run. (0 when they cannot be written.)
qint64 addPhoto(LocalBackend &backend, const QString &email, qint64 questionId, const QByteArray &jpeg);
std::optional<QString> note(LocalBackend &backend, const QString &email, qint64 questionId);
bool isHidden(LocalBackend &backend, const QString &email, qint64 questionId);

}  // namespace questiontools
