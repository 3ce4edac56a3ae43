/*
 * Keeps each user's question tools in QuestionToolsStore: favourite lists, custom answers, reports
 * and note photos. It draws the sample pictures of questions from seeds and adds a user's tools to
 * a question's JSON. Each questiontools helper that takes a LocalBackend locks the state through
 * backend.context().state() and finds the account by e-mail, throwing std::invalid_argument when
 * none matches. addPhoto keeps its pictures through RunPictures before it takes that lock.
 */
#include "backend/state/question_tools_state.h"

#include "backend/backend_context.h"
#include "backend/data/jpeg_pictures.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

// A linear search; the pointer becomes invalid when the vector next grows.
FavouriteList *QuestionToolsUser::list(qint64 id)
{
    const auto it = std::find_if(lists.begin(), lists.end(), [id](const FavouriteList &l) { return l.id == id; });
    return it == lists.end() ? nullptr : &*it;
}

QList<qint64> QuestionToolsUser::photoIdsOf(qint64 questionId) const
{
    QList<qint64> ids;
    for (const NotePhoto &photo : photos) {
        if (photo.questionId == questionId)
            ids.append(photo.id);
    }
    return ids;
}

// Without sample data the store starts empty. With it, the demo account gets two lists, and only
// the first holds questions (1001 and 1004).
QuestionToolsStore::QuestionToolsStore(const BackendState &state)
{
    if (!state.sampleData)
        return;
    for (const BackendAccount &account : state.accounts) {
        if (account.email != QLatin1StringView(sample::demoEmail))
            continue;
        addList(account, u"Cardiologie à revoir"_s).questions = {1001, 1004};
        addList(account, u"Examen blanc"_s);
    }
}

FavouriteList &QuestionToolsStore::addList(const BackendAccount &account, const QString &name)
{
    std::vector<FavouriteList> &lists = userOf(account).lists;
    // lastListId is shared by every user, so list ids are unique across the whole store.
    lists.push_back(FavouriteList{++lastListId, name, {}});
    return lists.back();
}

bool QuestionToolsStore::nameTaken(const QString &accountId, const QString &name) const
{
    // find is used instead of userOf, so a mere check creates no user.
    const auto user = users.find(accountId);
    if (user == users.end())
        return false;
    // The comparison ignores case: "Examen Blanc" counts as taken when "Examen blanc" exists.
    return std::any_of(user->second.lists.cbegin(), user->second.lists.cend(),
                       [&name](const FavouriteList &l) { return l.name.compare(name, Qt::CaseInsensitive) == 0; });
}

namespace questiontools {

QuestionToolsUser &userOf(const CallerState &caller)
{
    return caller->module<QuestionToolsStore>().userOf(caller.account());
}

std::optional<QString> listName(const std::optional<QString> &text)
{
    // A missing name reads as empty, and the length is checked after trimming: "  Cardio  " gives
    // "Cardio", while only spaces gives nothing.
    const QString name = text.value_or(QString()).trimmed();
    if (name.isEmpty() || name.size() > maxListNameLength)
        return std::nullopt;
    return name;
}

namespace {

// Image names of a sample question: every fourth question has one to three pictures. One name
// holds a space and an accent, as the real back-end's names may.
QStringList namesFor(qint64 questionId)
{
    // For example, 4 gets one name, 8 gets two, 12 gets the schema and the radio, and 24 gets all
    // three.
    if (questionId % 4 != 0)
        return {};
    QStringList names{u"schema_%1.jpg"_s.arg(questionId)};
    if (questionId % 8 == 0)
        names.append(u"coupe histologique %1.jpg"_s.arg(questionId));
    if (questionId % 12 == 0)
        names.append(u"radio_thorax_%1.jpg"_s.arg(questionId));
    return names;
}

// A picture of shapes in colours drawn from the seed (no text: the server has no fonts).
QImage drawn(int width, int height, uint seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // The seed picks the hue (seed mod 360), and the background fades to a darker shade of it
    // across the diagonal.
    const QColor base = QColor::fromHsv(int(seed % 360), 90, 230);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, base);
    gradient.setColorAt(1, base.darker(160));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        // The unsigned arithmetic wraps around, so each disc gets a size and position that come
        // only from the seed and its index.
        const uint s = seed * 2654435761u + uint(i) * 40503u;
        painter.setBrush(QColor::fromHsv(int((seed + uint(i) * 47) % 360), 160, 200, 180));
        painter.setPen(Qt::NoPen);
        // The radius is 8, 12, 16 or 20 percent of the shorter side.
        const int r = int(std::min(width, height) * (0.08 + 0.04 * (s % 4)));
        // The centre always lies inside the picture, because both coordinates are reduced modulo
        // the width and the height.
        painter.drawEllipse(QPoint(int(s % uint(width)), int((s / 7) % uint(height))), r, r);
    }
    return image;
}

// Generated pictures are kept: the same address always gives the same bytes.
QByteArray cachedPicture(const QString &key, int width, int height, uint seed)
{
    // The mutex guards a cache shared by every caller; entries are never removed.
    static QMutex mutex;
    static QHash<QString, QByteArray> pictures;
    QMutexLocker lock(&mutex);
    auto it = pictures.constFind(key);
    if (it == pictures.constEnd())
        it = pictures.insert(key, jpegpictures::encoded(drawn(width, height, seed), 80));
    return *it;
}

}  // namespace

QStringList imageNames(qint64 questionId)
{
    return namesFor(questionId);
}

QByteArray questionThumbnail(qint64 questionId, const QString &name)
{
    // The "t/" and "f/" prefixes keep a thumbnail and a full picture of the same name apart. Both
    // use the same seed, so they show the same drawing at two sizes.
    return cachedPicture(u"t/%1/%2"_s.arg(questionId).arg(name), 160, 160, uint(qHash(name)) ^ uint(questionId));
}

QByteArray questionPicture(qint64 questionId, const QString &name)
{
    return cachedPicture(u"f/%1/%2"_s.arg(questionId).arg(name), 1200, 900, uint(qHash(name)) ^ uint(questionId));
}

QByteArray photoPreview(const QByteArray &jpeg)
{
    return photoPreview(jpegpictures::read(jpeg, previewSide));
}

QByteArray photoPreview(const QImage &picture)
{
    // A null picture gives empty bytes.
    return picture.isNull() ? QByteArray() : jpegpictures::encoded(picture, 70);
}

QByteArray samplePhoto(int width, int height, int seed)
{
    // Not cached: each call draws and encodes anew.
    return jpegpictures::encoded(drawn(width, height, uint(seed)), 85);
}

QJsonObject listJson(const FavouriteList &list)
{
    QJsonArray questions;
    for (const qint64 id : list.questions)
        questions.append(id);
    return {{u"id"_s, list.id},
            {u"name"_s, list.name},
            {u"questionTotal"_s, list.questions.size()},
            {u"questions"_s, questions}};
}

void decorateQuestion(QJsonObject &question, const QString &type, const QuestionToolsUser *user)
{
    const qint64 id = question.value("id"_L1).toInteger();
    // hasPictures is set even without a user.
    question.insert(u"hasPictures"_s, !namesFor(id).isEmpty());
    if (!user)
        return;
    const QString custom = user->customAnswers.value(id);
    question.insert(u"customAnswers"_s, custom);
    // With no custom answer, the question's own type is kept. A one-character answer is
    // "ChoixSimple", and a longer one is "ChoixMultiple"; for example, "AC" gives "ChoixMultiple".
    question.insert(u"customType"_s,
                    custom.isEmpty() ? type : (custom.size() == 1 ? u"ChoixSimple"_s : u"ChoixMultiple"_s));
    question.insert(u"isReported"_s, user->reports.contains(id));
    const qsizetype photos = user->photoIdsOf(id).size();
    question.insert(u"hasAttachments"_s, photos > 0);
    question.insert(u"attachmentsTotal"_s, photos);
    QJsonArray favourites;
    // Lists the user's lists that hold the question, in the order of the lists.
    for (const FavouriteList &list : user->lists) {
        if (list.questions.contains(id))
            favourites.append(QJsonObject{{u"id"_s, list.id}, {u"name"_s, list.name}});
    }
    question.insert(u"listesFavoris"_s, favourites);
}

namespace {

const BackendAccount &accountOf(BackendState &state, const QString &email)
{
    const BackendAccount *account = state.findByEmail(email);
    if (!account)
        throw std::invalid_argument("no account for that e-mail address");
    return *account;
}

QuestionToolsUser &userOf(BackendState &state, const QString &email)
{
    // userOf creates an empty user for an account that has none.
    return state.module<QuestionToolsStore>().userOf(accountOf(state, email));
}

}  // namespace

std::vector<FavouriteList> lists(LocalBackend &backend, const QString &email)
{
    // The lock lives until the end of the full expression, so the copy of the lists is taken under
    // it.
    return userOf(*backend.context().state(), email).lists;
}

qint64 addList(LocalBackend &backend, const QString &email, const QString &name, const QList<qint64> &questions)
{
    // One lock covers both creating the list and filling its questions.
    auto locked = backend.context().state();
    FavouriteList &list = locked->module<QuestionToolsStore>().addList(accountOf(*locked, email), name);
    list.questions = questions;
    return list.id;
}

std::optional<QString> customAnswer(LocalBackend &backend, const QString &email, qint64 questionId)
{
    const QuestionToolsUser &user = userOf(*backend.context().state(), email);
    const auto it = user.customAnswers.constFind(questionId);
    return it == user.customAnswers.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> report(LocalBackend &backend, const QString &email, qint64 questionId)
{
    const QuestionToolsUser &user = userOf(*backend.context().state(), email);
    const auto it = user.reports.constFind(questionId);
    return it == user.reports.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QList<qint64> photoIds(LocalBackend &backend, const QString &email, qint64 questionId)
{
    return userOf(*backend.context().state(), email).photoIdsOf(questionId);
}

std::optional<QByteArray> photo(LocalBackend &backend, qint64 photoId)
{
    auto locked = backend.context().state();
    // Photo ids are unique across the store, so every user is searched.
    for (const auto &[id, user] : locked->module<QuestionToolsStore>().users) {
        for (const NotePhoto &p : user.photos) {
            if (p.id == photoId)
                return p.jpeg.read();
        }
    }
    return std::nullopt;
}

qint64 addPhoto(LocalBackend &backend, const QString &email, qint64 questionId, const QByteArray &jpeg)
{
    backend::RunPictures &pictures = backend.context().pictures();
    const std::optional<backend::PictureBytes> photo = pictures.keep(jpeg);
    const std::optional<backend::PictureBytes> preview = pictures.keep(photoPreview(jpeg));
    // When either picture cannot be kept, no photo is recorded and 0 is returned.
    if (!photo || !preview)
        return 0;
    auto locked = backend.context().state();
    QuestionToolsStore &store = locked->module<QuestionToolsStore>();
    QuestionToolsUser &user = store.userOf(accountOf(*locked, email));
    // The id is incremented first, so it is the new photo's id.
    user.photos.push_back(NotePhoto{++store.lastPhotoId, questionId, *photo, *preview});
    return store.lastPhotoId;
}

std::optional<QString> note(LocalBackend &backend, const QString &email, qint64 questionId)
{
    auto locked = backend.context().state();
    // Notes and hidden questions belong to the session routes' history, not to this store.
    const QuestionHistory &history = locked->module<SessionStore>().historyOf(accountOf(*locked, email));
    const auto it = history.notes.constFind(questionId);
    return it == history.notes.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

bool isHidden(LocalBackend &backend, const QString &email, qint64 questionId)
{
    auto locked = backend.context().state();
    return locked->module<SessionStore>().historyOf(accountOf(*locked, email)).hidden.contains(questionId);
}

}  // namespace questiontools
