#include "core/network/tls_configuration.h"

#include "deployment_settings.h"

#include <QSet>
#include <QSslCertificate>
#include <QtConcurrent>
#include <QtDebug>

#include <atomic>

namespace network {

namespace {
std::atomic_bool systemCasLeftOut = false;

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
    // thread. The system store lists each CA twice (its own file and the bundle): each is given
    // once, so that every new connection's certificate store is built from half as many.
    QList<QSslCertificate> cas;
    QSet<QSslCertificate> seen;
    const QList<QSslCertificate> systemCas = systemCasLeftOut ? QList<QSslCertificate>()
                                                              : QSslConfiguration::systemCaCertificates();
    for (const QSslCertificate &ca : systemCas + extraCas) {
        if (!seen.contains(ca)) {
            seen.insert(ca);
            cas.append(ca);
        }
    }
    configuration.setCaCertificates(cas);
    return configuration;
}

std::atomic_bool requested = false;
}  // namespace

QFuture<QSslConfiguration> tlsConfiguration()
{
    static const QFuture<QSslConfiguration> configuration = [] {
        requested = true;
        return QtConcurrent::run(buildConfiguration);
    }();
    return configuration;
}

bool isTlsConfigurationRequested()
{
    return requested;
}

void leaveOutSystemCasForTesting(bool leftOut)
{
    systemCasLeftOut = leftOut;
}

}  // namespace network
