#include "question_tools_fixture.h"

#include "backend/state/sample_data.h"
#include "core/service_locator/locator.h"
#include "core/utils/app_paths.h"
#include "core/ui/widgets/question_expansion_tile/services/question_expansion_tile_service.h"
#include "features/new_session/engine/session_engine_feature.h"

#include <QFile>

void QuestionToolsTest::SetUp()
{
    BackendTest::SetUp();
    m_services = std::make_unique<testsupport::SignedInServices>();
    // The cards are also tried inside a running session.
    sessionEngineFeature.registerServices();
    sessionEngineFeature.registerSharedControllers();
    m_services->signIn(backend(), demo());
    backend().clearRequests();
}

void QuestionToolsTest::TearDown()
{
    m_services.reset();
    BackendTest::TearDown();
}

QuestionExpansionTileService &QuestionToolsTest::service() const
{
    return *locator().get<QuestionExpansionTileService>();
}

std::vector<LoggedRequest> QuestionToolsTest::requestsTo(const std::string &method, const std::string &path) const
{
    std::vector<LoggedRequest> out;
    for (const LoggedRequest &request : backend().requests()) {
        if (request.method == method && request.path() == "/v1" + path)
            out.push_back(request);
    }
    return out;
}

QString QuestionToolsTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = AppPaths::privateTempDir() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file");
    return path;
}

QString QuestionToolsTest::demo()
{
    return QString::fromLatin1(sample::demoEmail);
}
