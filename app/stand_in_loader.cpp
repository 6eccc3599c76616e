#include "stand_in_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <stdexcept>

namespace tindaro::app {

namespace {

devserver::MakeStandIn findMakeStandIn() {
    const QDir runnerFolder(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(devserver::kStandInLibrary);
    QStringList tried;
    for (const QString& folder :
         {runnerFolder.path(),
          runnerFolder.filePath(QStringLiteral(TINDARO_STANDIN_FROM_RUNNER))}) {
        // Never unloaded: the stand-ins it makes run its code until the process ends.
        QLibrary library(QDir(folder).filePath(name));
        if (auto make = reinterpret_cast<devserver::MakeStandIn>(
                library.resolve(devserver::kMakeStandInSymbol))) {
            return make;
        }
        tried += library.errorString();
    }
    throw std::runtime_error("cannot load the stand-in platform: " +
                             tried.join(QStringLiteral("; ")).toStdString());
}

}  // namespace

std::unique_ptr<devserver::StandIn> loadStandIn(int port) {
    static const devserver::MakeStandIn make = findMakeStandIn();
    return std::unique_ptr<devserver::StandIn>(make(port));
}

}  // namespace tindaro::app
