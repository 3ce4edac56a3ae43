// The question screens on realistic sizes: a keyword search over a bank of 20,000 questions
// answered by the local back-end and shown as cards (from the search's start, that is the end
// of the 500 ms typing pause or Enter, to the first frame that shows a card), and a further page
// of 10 questions appended to a list already holding 1,000 (to the frame that shows it).
// Each has a baseline (argument 1): the same work with nothing to draw (a keyword without a
// result) or onto an empty list. Screens draw offscreen (QT_QPA_PLATFORM=offscreen is set when nothing else is).
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/question_search_routes.h"
#include "backend/state/sample_data.h"
#include "core/models/record_list_model.h"
#include "core/service_locator/locator.h"
#include "core/utils/json.h"
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"
#include "features/search_by_keyword/services/search_by_keyword_service.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <benchmark/benchmark.h>

#include "kavro_qml_plugins.h"

namespace {

// The bank's questions repeated under new ids until there are `total`.
QList<BankQuestion> enlargedBank(int total)
{
    const QList<BankQuestion> &sample = QuestionBank::instance().questions;
    QList<BankQuestion> bank;
    bank.reserve(total);
    for (qint64 copy = 0; bank.size() < total; ++copy) {
        for (BankQuestion question : sample) {
            if (bank.size() == total)
                break;
            if (question.isTextPage())
                continue;
            question.id += copy * 100000;
            question.casCliniqueId.reset();
            bank.append(question);
        }
    }
    return bank;
}

// A list view of question cards over a questions model, as the question screens lay it out.
const QByteArray cardListQml = R"(
import QtQuick
import Kavro.Core
ListView {
    width: 375; height: 812
    spacing: 12
    delegate: Item {
        id: row
        required property var modelData
        width: ListView.view.width
        height: card.implicitHeight
        Rectangle {
            id: card
            x: 12; width: row.width - 24
            implicitHeight: column.implicitHeight + 24
            radius: 12; color: "white"; border.color: "#D0DBE7"
            Column {
                id: column
                x: 12; y: 12; width: parent.width - 24; spacing: 6
                Text {
                    width: parent.width; text: row.modelData.module + " · " + row.modelData.course; color: "#3C646D"
                }
                TextHighlight { width: parent.width; plainText: row.modelData.text; highlights: [searchKeyword] }
            }
        }
    }
}
)";

struct Screen
{
    QQuickView view;

    explicit Screen(ListModelBase *model, const QString &keyword)
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.rootContext()->setContextProperty(QStringLiteral("searchKeyword"), keyword);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(375, 812);
        view.setSource(QUrl(QStringLiteral("data:text/plain,") + QString::fromUtf8(cardListQml.toPercentEncoding())));
        if (view.status() != QQuickView::Ready)
            qFatal("the card list does not load");
        view.rootObject()->setProperty("model", QVariant::fromValue(model));
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("the card list is not shown");
    }

    // Waits for the next frame drawn after `condition` holds.
    void waitForFrame(const std::function<bool()> &condition)
    {
        bool drawn = false;
        const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] { drawn = condition(); });
        view.update();
        if (!QTest::qWaitFor(
                [&] {
                    if (!drawn)
                        view.update();
                    return drawn;
                },
                testsupport::benchmarkStepLimitMs()))
            qFatal("no frame drawn");
        QObject::disconnect(connection);
    }
};

struct Environment
{
    LocalBackend backend{testsupport::backendOptions()};
    std::optional<testsupport::SignedInServices> services;

    Environment()
    {
        backend.start();
        testsupport::resetAppConstants(backend.baseUrl());
        services.emplace();
        locator().registerLazySingleton<SearchByKeywordService>([] { return new SearchByKeywordService; });
        services->signIn(backend, QString::fromLatin1(sample::demoEmail));
    }
};

void BM_SearchOf20000QuestionsToTheFirstCardDrawn(benchmark::State &state)
{
    Environment environment;
    questionsearch::setSearchableQuestions(environment.backend, enlargedBank(20000));
    SearchByKeywordController controller;
    // The baseline: the same round trip for a keyword that matches nothing (no card to draw).
    const bool baseline = state.range(0) == 1;
    const QString keyword = baseline ? QStringLiteral("zzqqzz") : QStringLiteral("insuffisance cardiaque");
    Screen screen(controller.questions(), keyword);
    qsizetype results = 0;
    for (auto _ : state) {
        controller.questions()->clear();
        screen.waitForFrame([] { return true; });
        QElapsedTimer clock;
        clock.start();
        auto search = controller.getQuestions(keyword, false, false);
        screen.waitForFrame([&] { return baseline ? !controller.isBusy() : controller.questions()->count() > 0; });
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        results = controller.questions()->count();
    }
    state.counters["results"] = double(results);
}
BENCHMARK(BM_SearchOf20000QuestionsToTheFirstCardDrawn)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

QList<QuestionModel> questions(qint64 firstId, int count)
{
    QList<QuestionModel> list;
    const QList<BankQuestion> bank = enlargedBank(count);
    for (int i = 0; i < count; ++i) {
        const BankQuestion &q = bank[i];
        QJsonObject o{{"id", firstId + i},
                      {"module", q.module},
                      {"hasPictures", false},
                      {"year", q.year},
                      {"catchingUp", false},
                      {"course", q.course},
                      {"text", q.text},
                      {"correctAnswers", q.correctAnswers},
                      {"customAnswers", ""},
                      {"hasNote", false},
                      {"isReported", false},
                      {"note", ""},
                      {"hasAttachments", false},
                      {"isHidden", false},
                      {"attachmentsTotal", 0},
                      {"isCasClinique", false},
                      {"casCliniqueId", 0},
                      {"orderCasClinique", 0},
                      {"casCliniqueTotalQuestion", 0},
                      {"type", q.type},
                      {"customType", q.type},
                      {"listesFavoris", QJsonArray()}};
        for (auto it = q.propositions.constBegin(); it != q.propositions.constEnd(); ++it)
            o.insert(QStringLiteral("proposition") + it.key(), *it);
        list.append(QuestionModel::fromJson(o));
    }
    return list;
}

void BM_AppendAPageToAListOf1000(benchmark::State &state)
{
    RecordListModel<QuestionModel> model;
    // The baseline appends the same page to an empty list.
    const QList<QuestionModel> held = state.range(0) == 1 ? QList<QuestionModel>() : questions(1, 1000);
    const QList<QuestionModel> page = questions(5001, 10);
    Screen screen(&model, QString());
    auto *list = screen.view.rootObject();
    for (auto _ : state) {
        model.reset(held);
        list->setProperty("contentY", 1e9);  // the user is at the end of the list
        screen.waitForFrame([] { return true; });
        QElapsedTimer clock;
        clock.start();
        model.append(page);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        screen.waitForFrame([&] { return model.count() == held.size() + 10; });
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_AppendAPageToAListOf1000)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
