#pragma once

// The stand-in platform as a program of its own on a free loopback port, for benchmarks that
// must not count its memory or its threads as the module's.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>
#include <string>

namespace tindaro::bench {

class StandInProcess {
public:
    /// Starts the program at `program` with `arguments` besides its port, and waits until it
    /// listens.
    explicit StandInProcess(const QString& program, const QStringList& arguments = {}) {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.setReadChannel(QProcess::StandardError);
        process_.start(program,
                       QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
        const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
        QString said;
        while (process_.waitForReadyRead(10000) || process_.canReadLine()) {
            said += QString::fromUtf8(process_.readAllStandardError());
            if (const auto match = listening.match(said); match.hasMatch()) {
                baseUrl_ = match.captured(1).toStdString();
                // The program logs a line per request; nobody reads them.
                process_.setStandardErrorFile(QProcess::nullDevice());
                return;
            }
        }
        throw std::runtime_error("the stand-in did not start: " + said.toStdString());
    }
    ~StandInProcess() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    const std::string& baseUrl() const { return baseUrl_; }

private:
    QProcess process_;
    std::string baseUrl_;
};

}  // namespace tindaro::bench
