// Runs qmllint over every QML file under a folder, against the module's generated type
// information, and fails on any warning it gives, except the one Qt 6.4's qmllint gives for
// code that is right (its allowance below says why).
//
//   tindaro_qml_lint_check --qmllint <qmllint> --import <qml-import-dir> [--expect N] <folder>
//
// Prints one entry per refused warning and a summary. Exits 0 when there is none, or with
// --expect when there are exactly N (that is how the checker is tested against views broken on
// purpose).

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <optional>

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

struct Options {
    QString qmllint;
    QString importDir;
    QString folder;
    std::optional<int> expected;
};

std::optional<Options> parse(const QStringList& arguments) {
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--qmllint") && hasValue) {
            options.qmllint = arguments[++i];
        } else if (argument == QLatin1String("--import") && hasValue) {
            options.importDir = arguments[++i];
        } else if (argument == QLatin1String("--expect") && hasValue) {
            bool ok = false;
            options.expected = arguments[++i].toInt(&ok);
            if (!ok) {
                return std::nullopt;
            }
        } else if (options.folder.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.folder = argument;
        } else {
            return std::nullopt;
        }
    }
    if (options.qmllint.isEmpty() || options.importDir.isEmpty() || options.folder.isEmpty()) {
        return std::nullopt;
    }
    return options;
}

/// One QML file's lines, to show what a warning points at.
struct Source {
    QStringList lines;

    explicit Source(const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        }
    }

    QString line(int number) const {
        return number >= 1 && number <= lines.size() ? lines[number - 1] : QString();
    }

    /// The text a warning points at, from its line, column and length.
    QString at(const QJsonObject& warning) const {
        const int column = warning.value(QStringLiteral("column")).toInt();
        const int length = warning.value(QStringLiteral("length")).toInt();
        return line(warning.value(QStringLiteral("line")).toInt()).mid(column - 1, length);
    }
};

/// Why a warning is Qt 6.4's and not the view's; nothing when it is the view's.
std::optional<QString> allowance(const QJsonObject& warning, const Source& source) {
    if (warning.value(QStringLiteral("message")).toString() != QLatin1String("Unqualified access")) {
        return std::nullopt;
    }
    if (source.at(warning) == QLatin1String("StandardKey")) {
        return QStringLiteral(
            "StandardKey: Qt Quick 6.4's type information exports it as the name of a value "
            "type (QKeySequence), and qmllint 6.4 does not look an enumeration up through a "
            "value type's name, though the engine does");
    }
    return std::nullopt;
}

QStringList qmlFiles(const QString& folder) {
    QStringList files;
    QDirIterator found(folder, {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        files.append(found.next());
    }
    files.sort();
    return files;
}

std::optional<QJsonArray> lint(const Options& options, const QStringList& files) {
    QProcess qmllint;
    QStringList arguments{QStringLiteral("--json"), QStringLiteral("-"), QStringLiteral("-I"),
                          options.importDir};
    arguments.append(files);
    qmllint.start(options.qmllint, arguments);
    if (!qmllint.waitForFinished(-1) || qmllint.exitStatus() != QProcess::NormalExit) {
        out() << "qmllint did not run: " << qmllint.errorString() << '\n';
        return std::nullopt;
    }
    QJsonParseError error{};
    const auto report = QJsonDocument::fromJson(qmllint.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError) {
        out() << "qmllint's report is not JSON: " << error.errorString() << '\n'
              << qmllint.readAllStandardError();
        return std::nullopt;
    }
    return report.object().value(QStringLiteral("files")).toArray();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto options = parse(app.arguments());
    if (!options) {
        out() << "usage: tindaro_qml_lint_check --qmllint <qmllint> --import <dir> [--expect N] "
                 "<folder>\n";
        return 2;
    }
    const auto files = qmlFiles(options->folder);
    if (files.isEmpty()) {
        out() << "no QML file under " << options->folder << '\n';
        return 2;
    }
    const auto report = lint(*options, files);
    if (!report) {
        return 2;
    }
    int refused = 0;
    std::map<QString, int> allowed;
    for (const auto& entry : *report) {
        const auto file = entry.toObject();
        const auto path = file.value(QStringLiteral("filename")).toString();
        const Source source(path);
        for (const auto& item : file.value(QStringLiteral("warnings")).toArray()) {
            const auto warning = item.toObject();
            if (warning.value(QStringLiteral("type")).toString() != QLatin1String("warning")) {
                continue;  // qmllint's infos and hints do not fail it either
            }
            if (const auto why = allowance(warning, source)) {
                ++allowed[*why];
                continue;
            }
            ++refused;
            const int line = warning.value(QStringLiteral("line")).toInt();
            out() << path << ':' << line << ':' << warning.value(QStringLiteral("column")).toInt()
                  << ": " << warning.value(QStringLiteral("message")).toString() << '\n'
                  << "    " << source.line(line).trimmed() << '\n';
        }
    }
    for (const auto& [why, count] : allowed) {
        out() << "allowed " << count << " x " << why << '\n';
    }
    out() << "qmllint: " << files.size() << " files, " << refused << " warnings refused\n";
    out().flush();
    if (options->expected) {
        return refused == *options->expected ? 0 : 1;
    }
    return refused == 0 ? 0 : 1;
}
