#pragma once

#include "backend/local_backend.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QuestionExpansionTileService;

// The question tools against the local back-end, signed in as the demo user, with the file
// dialog and the photo picker answered by the test.
class QuestionToolsTest : public BackendTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QuestionExpansionTileService &service() const;
    testsupport::SignedInServices &services() const { return *m_services; }

    // Requests of that method and path (below "/v1", as sent) since the last reset.
    std::vector<LoggedRequest> requestsTo(const std::string &method, const std::string &path) const;
    int countOf(const std::string &method, const std::string &path) const
    {
        return int(requestsTo(method, path).size());
    }
    // A file in the test's private folder holding these bytes.
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    static QString demo();

private:
    std::unique_ptr<testsupport::SignedInServices> m_services;
};
