#include "core/network/tls_configuration.h"

#include "deployment_settings.h"

#include <QSslCertificate>
#include <QtConcurrent>
#include <QtDebug>

namespace network {

namespace {
QSslConfiguration buildConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString extraCaFile = QString::fromUtf8(deployment::extraCaFile);
    if (extraCaFile.isEmpty())
        return configuration;
    const QList<QSslCertificate> extraCas = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (extraCas.isEmpty())
        qWarning("No CA certificate could be read from %s", qPrintable(extraCaFile));
    // Setting CAs explicitly turns off the on-demand lookup of the system store, so the system
    // CAs are listed too.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraCas);
    return configuration;
}
}  // namespace

QFuture<QSslConfiguration> tlsConfiguration()
{
    static const QFuture<QSslConfiguration> configuration = QtConcurrent::run(buildConfiguration);
    return configuration;
}

}  // namespace network
