#pragma once

// The stand-in platform as a program of its own on a free loopback port, for benchmarks that
// must not count its memory or its threads as the module's.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QUrl>
#include <stdexcept>
#include <string>

namespace tindaro::bench {

class StandInProcess {
public:
    /// Starts the program at `program` with `arguments` besides its port, and waits until it
    /// answers: it reads its data after it binds its port, and a benchmark that started
    /// meanwhile would share the processor with that reading.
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
                waitForAnAnswer();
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
    /// Its first answer comes once its data are read: until then, connections wait.
    void waitForAnAnswer() const {
        const QUrl url(QString::fromStdString(baseUrl_));
        QTcpSocket socket;
        socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
        if (!socket.waitForConnected(10000)) {
            throw std::runtime_error("the stand-in takes no connection: " +
                                     socket.errorString().toStdString());
        }
        socket.write("GET /__bench/ready HTTP/1.1\r\nHost: stand-in\r\nConnection: close\r\n\r\n");
        if (!socket.waitForReadyRead(60000)) {
            throw std::runtime_error("the stand-in did not answer");
        }
    }

    QProcess process_;
    std::string baseUrl_;
};

}  // namespace tindaro::bench
