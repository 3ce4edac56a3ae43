#include "card_test_backend.h"

#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/models/question_model.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "support/quick/app_quick_test_setup.h"
#include "support/quick/app_test_backend.h"

#include <QJSEngine>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

QString demo()
{
    return QString::fromLatin1(sample::demoEmail);
}

LocalBackend &testBackend()
{
    return AppQuickTestSetup::backend();
}

}  // namespace

CardTestBackend *CardTestBackend::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = new CardTestBackend;
    QJSEngine::setObjectOwnership(instance, QJSEngine::JavaScriptOwnership);
    return instance;
}

QVariant CardTestBackend::question(qint64 id, const QString &note) const
{
    const BankQuestion *q = QuestionBank::instance().find(id);
    if (!q)
        return {};
    QJsonObject o{
        {u"id"_s, q->id},
        {u"module"_s, q->module},
        {u"hasPictures"_s, false},
        {u"year"_s, q->year},
        {u"catchingUp"_s, q->catchingUp},
        {u"course"_s, q->course},
        {u"text"_s, q->text},
        {u"correctAnswers"_s, q->correctAnswers},
        {u"customAnswers"_s, QString()},
        {u"hasNote"_s, false},
        {u"isReported"_s, false},
        {u"note"_s, QString()},
        {u"hasAttachments"_s, false},
        {u"isHidden"_s, questiontools::isHidden(testBackend(), demo(), id)},
        {u"attachmentsTotal"_s, 0},
        {u"isCasClinique"_s, false},
        {u"casCliniqueId"_s, 0},
        {u"orderCasClinique"_s, 0},
        {u"casCliniqueTotalQuestion"_s, 0},
        {u"type"_s, q->type},
        {u"customType"_s, q->type},
        {u"listesFavoris"_s, QJsonArray()},
    };
    if (const std::optional<QString> text = questiontools::note(testBackend(), demo(), id)) {
        o.insert(u"hasNote"_s, true);
        o.insert(u"note"_s, *text);
    }
    if (!note.isEmpty()) {
        o.insert(u"hasNote"_s, true);
        o.insert(u"note"_s, note);
    }
    for (auto it = q->propositions.cbegin(); it != q->propositions.cend(); ++it)
        o.insert(u"proposition"_s + it.key(), *it);
    {
        auto locked = testBackend().context().state();
        const auto &users = locked->module<QuestionToolsStore>().users;
        const BackendAccount *account = locked->findByEmail(demo());
        const auto user = users.find(account->id);
        questiontools::decorateQuestion(o, q->type, user == users.end() ? nullptr : &user->second);
    }
    return QVariant::fromValue(QuestionModel::fromJson(o));
}

bool CardTestBackend::isHidden(qint64 questionId) const
{
    return questiontools::isHidden(testBackend(), demo(), questionId);
}

QString CardTestBackend::report(qint64 questionId) const
{
    return questiontools::report(testBackend(), demo(), questionId).value_or(QString());
}

QVariant CardTestBackend::customAnswer(qint64 questionId) const
{
    const std::optional<QString> answer = questiontools::customAnswer(testBackend(), demo(), questionId);
    return answer ? QVariant(*answer) : QVariant::fromValue(nullptr);
}

QVariant CardTestBackend::note(qint64 questionId) const
{
    const std::optional<QString> text = questiontools::note(testBackend(), demo(), questionId);
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

QVariantList CardTestBackend::photoIds(qint64 questionId) const
{
    QVariantList out;
    for (const qint64 id : questiontools::photoIds(testBackend(), demo(), questionId))
        out.append(id);
    return out;
}

int CardTestBackend::addPhoto(qint64 questionId) const
{
    return AppTestBackend::addDemoNotePhoto(questionId);
}

QStringList CardTestBackend::listsHolding(qint64 questionId) const
{
    QStringList names;
    for (const FavouriteList &list : questiontools::lists(testBackend(), demo())) {
        if (list.questions.contains(questionId))
            names.append(list.name);
    }
    return names;
}

QStringList CardTestBackend::listNames() const
{
    QStringList names;
    for (const FavouriteList &list : questiontools::lists(testBackend(), demo()))
        names.append(list.name);
    return names;
}

int CardTestBackend::getCount(const QString &path) const
{
    int count = 0;
    const std::string wanted = "/v1" + path.toStdString();
    for (const LoggedRequest &request : testBackend().requests())
        count += request.method == "GET" && request.path() == wanted;
    return count;
}

void CardTestBackend::reportImageProgress(const QString &address, qint64 received, qint64 total) const
{
    emit locator().get<NetworkImageCache>()->downloadProgress(address, received, total);
}

void CardTestBackend::forgetImages() const
{
    locator().get<NetworkImageCache>()->clearDiskCache();
}
