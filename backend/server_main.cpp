// kavro_backend_server: the local back-end with its sample data, for running the application
// by hand. Stops cleanly on SIGINT or SIGTERM. The sample accounts' sign-ins are kept across its
// runs (KeptSignIns), in sign-ins.json beside the settings unless told otherwise; the pictures
// uploaded during a run are kept in a folder of that run, removed when it stops.
#include "backend/local_backend.h"
#include "backend/server_settings.h"
#include "backend/state/sample_data.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <malloc.h>
#include <iostream>
#include <pthread.h>

int main(int argc, char **argv)
{
    // Blocked before any thread starts, so that every thread inherits the mask and the main
    // thread alone takes the stop signals in sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Blocks of a megabyte or more (pictures' bytes, their copies, the decoder's coefficients)
    // are mapped for themselves and given back when freed. By default the allocator raises that
    // threshold to the largest block freed, up to 32 MB, and keeps the large blocks freed since in
    // the arena of each thread that held them: with the picture checks run on many workers, a
    // flood of large uploads then left 230 MB more resident at its peak (1.48 GB instead of 1.25).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavro_backend_server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kavro local HTTPS back-end with sample data"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("Deployment settings (JSON)."),
                                            QStringLiteral("file"));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (default 50443; 0: a free one)."),
                                        QStringLiteral("port"), QStringLiteral("50443"));
    const QCommandLineOption mailOption(QStringLiteral("mail-dir"),
                                        QStringLiteral(
                                            "Where code e-mails are written (default: mail/ beside the settings)."),
                                        QStringLiteral("dir"));
    const QCommandLineOption signInOption(
        QStringLiteral("sign-in-file"),
        QStringLiteral("Where the sample accounts' sign-ins are kept across runs (default: sign-ins.json beside "
                       "the settings)."),
        QStringLiteral("file"));
    parser.addOptions({settingsOption, portOption, mailOption, signInOption});
    parser.process(app);

    if (!parser.isSet(settingsOption)) {
        std::cerr << "kavro_backend_server: --settings <deployment.json> is required\n";
        return 2;
    }
    bool portIsNumber = false;
    const int port = parser.value(portOption).toInt(&portIsNumber);
    if (!portIsNumber || port < 0 || port > 65535) {
        std::cerr << "kavro_backend_server: --port needs a number from 0 to 65535\n";
        return 2;
    }
    const QString settingsPath = parser.value(settingsOption);
    const QString mailDir = QDir(parser.isSet(mailOption)
                                     ? parser.value(mailOption)
                                     : QFileInfo(settingsPath).dir().filePath(QStringLiteral("mail")))
                                .absolutePath();
    const QString signInFile = parser.isSet(signInOption)
                                   ? parser.value(signInOption)
                                   : QFileInfo(settingsPath).dir().filePath(QStringLiteral("sign-ins.json"));
    try {
        const ServerSettings settings = readServerSettings(settingsPath);
        LocalBackend::Options options;
        options.certFile = settings.certFile;
        options.keyFile = settings.keyFile;
        options.aesKey = settings.aesKey;
        options.iv = settings.iv;
        options.port = port;
        options.mailDir = mailDir;
        options.sampleData = true;
        options.signInFile = signInFile;
        LocalBackend backend(options);
        backend.start();
        std::cout << "Kavro local back-end listening on " << backend.baseUrl().toStdString() << "\n"
                  << "Codes sent by e-mail are written to " << mailDir.toStdString() << "/\n"
                  << "Uploaded pictures are kept in " << backend.context().pictures().folder().toStdString()
                  << "/ until it stops\n"
                  << "Demo account: " << sample::demoEmail << " (password: demoPassword in the deployment settings)\n"
                  << std::flush;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::cout << "Stopping (" << (signal == SIGINT ? "SIGINT" : "SIGTERM") << ")\n" << std::flush;
        backend.stop();
    } catch (const std::exception &error) {
        std::cerr << "kavro_backend_server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
