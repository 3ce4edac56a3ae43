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
    QList<QSslCertificate> extraCas;
    const QString extraCaFile = QString::fromUtf8(deployment::extraCaFile);
    if (!extraCaFile.isEmpty()) {
        extraCas = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
        if (extraCas.isEmpty())
            qWarning("No CA certificate could be read from %s", qPrintable(extraCaFile));
    }
    // The system CAs are read here, on the worker, and listed explicitly: left to the on-demand
    // lookup, the whole system bundle would be parsed during the first handshake, on the UI
    // thread.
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
