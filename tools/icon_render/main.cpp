// Renders the module's SVG drawings to PNG files at build time.
//
// The screens show every image at a fixed logical size, so the drawings are kept as SVG at that
// size and turned into PNGs scaled for high-density screens here, once, instead of rasterising
// SVG on the device every time a row is painted.
//
// Usage: tindaro-icon-render --scale N --manifest FILE --svg-dir DIR --out-dir DIR
// The manifest has one "<name> <width> <height>" line per image; blank lines and lines starting
// with '#' are skipped. Each <svg-dir>/<name>.svg becomes <out-dir>/<name>.png of
// width*N x height*N pixels.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Icon {
    QString name;
    int width = 0;
    int height = 0;
};

struct Options {
    int scale = 0;
    QString manifest;
    QString svgDir;
    QString outDir;
};

void fail(const QString& message) {
    std::fprintf(stderr, "tindaro-icon-render: %s\n", qPrintable(message));
}

std::optional<Options> parseOptions(const QStringList& args) {
    Options options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& flag = args[i];
        if (i + 1 >= args.size()) {
            fail(QStringLiteral("%1 needs a value").arg(flag));
            return std::nullopt;
        }
        const QString value = args[++i];
        if (flag == QLatin1String("--scale")) {
            bool ok = false;
            options.scale = value.toInt(&ok);
            if (!ok || options.scale < 1) {
                fail(QStringLiteral("--scale must be a whole number of at least 1, not '%1'")
                         .arg(value));
                return std::nullopt;
            }
        } else if (flag == QLatin1String("--manifest")) {
            options.manifest = value;
        } else if (flag == QLatin1String("--svg-dir")) {
            options.svgDir = value;
        } else if (flag == QLatin1String("--out-dir")) {
            options.outDir = value;
        } else {
            fail(QStringLiteral("unknown option %1").arg(flag));
            return std::nullopt;
        }
    }
    if (options.scale == 0 || options.manifest.isEmpty() || options.svgDir.isEmpty() ||
        options.outDir.isEmpty()) {
        fail(QStringLiteral(
            "usage: tindaro-icon-render --scale N --manifest FILE --svg-dir DIR --out-dir DIR"));
        return std::nullopt;
    }
    return options;
}

std::optional<std::vector<Icon>> readManifest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read the manifest %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    std::vector<Icon> icons;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        ++lineNumber;
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields =
            line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        bool widthOk = false;
        bool heightOk = false;
        Icon icon;
        if (fields.size() == 3) {
            icon.name = fields[0];
            icon.width = fields[1].toInt(&widthOk);
            icon.height = fields[2].toInt(&heightOk);
        }
        // A name may hold folders, but never leaves the output folder.
        static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*$"));
        if (!widthOk || !heightOk || icon.width < 1 || icon.height < 1 ||
            !kName.match(icon.name).hasMatch()) {
            fail(QStringLiteral("%1:%2: expected '<name> <width> <height>', got '%3'")
                     .arg(path)
                     .arg(lineNumber)
                     .arg(line));
            return std::nullopt;
        }
        icons.push_back(icon);
    }
    if (icons.empty()) {
        fail(QStringLiteral("the manifest %1 lists no images").arg(path));
        return std::nullopt;
    }
    return icons;
}

// Qt SVG reports what it cannot draw (an unknown element, a bad attribute) as a warning and
// then draws the rest; such a drawing would ship looking different from how it was designed, so
// any message the renderer prints while loading counts as a failure.
QStringList* gLoadMessages = nullptr;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (gLoadMessages != nullptr) {
        gLoadMessages->append(message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// What Qt SVG would skip without a word, or draw differently from machine to machine: text
// depends on the fonts installed, and clipping, masks, filters, patterns and markers are not
// drawn at all, so a drawing using them would ship with parts missing.
std::optional<QString> unsupportedFeature(const QString& svgPath) {
    static const QStringList kElements{
        QStringLiteral("text"),     QStringLiteral("tspan"),  QStringLiteral("textArea"),
        QStringLiteral("clipPath"), QStringLiteral("mask"),   QStringLiteral("filter"),
        QStringLiteral("pattern"),  QStringLiteral("marker"), QStringLiteral("foreignObject")};
    static const QStringList kAttributes{
        QStringLiteral("clip-path"),    QStringLiteral("mask"),       QStringLiteral("filter"),
        QStringLiteral("marker-start"), QStringLiteral("marker-mid"), QStringLiteral("marker-end")};
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read: %1").arg(file.errorString());
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString element = xml.name().toString();
        if (kElements.contains(element)) {
            return QStringLiteral("line %1: <%2> is not allowed; use plain shapes and paths")
                .arg(xml.lineNumber())
                .arg(element);
        }
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QString attributeName = attribute.name().toString();
            if (kAttributes.contains(attributeName)) {
                return QStringLiteral("line %1: the %2 attribute is not allowed")
                    .arg(xml.lineNumber())
                    .arg(attributeName);
            }
        }
    }
    // A malformed file is reported by the renderer, with its own message.
    return std::nullopt;
}

bool render(const Icon& icon, const Options& options) {
    const QString svgPath = QDir(options.svgDir).filePath(icon.name + QLatin1String(".svg"));
    if (!QFileInfo::exists(svgPath)) {
        fail(QStringLiteral("%1: missing; the manifest lists '%2'").arg(svgPath, icon.name));
        return false;
    }

    if (const std::optional<QString> problem = unsupportedFeature(svgPath)) {
        fail(QStringLiteral("%1: %2").arg(svgPath, *problem));
        return false;
    }

    QStringList messages;
    gLoadMessages = &messages;
    QSvgRenderer renderer;
    const bool loaded = renderer.load(svgPath);
    gLoadMessages = nullptr;
    if (!loaded || !renderer.isValid()) {
        fail(QStringLiteral("%1: not a valid SVG drawing %2")
                 .arg(svgPath, messages.join(QLatin1String("; "))));
        return false;
    }
    if (!messages.isEmpty()) {
        fail(QStringLiteral("%1: %2").arg(svgPath, messages.join(QLatin1String("; "))));
        return false;
    }

    // Drawings are made on a view box of the display size; one of another size would be
    // stretched, which is a mistake in either the drawing or the manifest.
    const QRectF viewBox = renderer.viewBoxF();
    if (viewBox.width() != icon.width || viewBox.height() != icon.height) {
        fail(QStringLiteral("%1: view box is %2x%3 but the manifest says %4x%5")
                 .arg(svgPath)
                 .arg(viewBox.width())
                 .arg(viewBox.height())
                 .arg(icon.width)
                 .arg(icon.height));
        return false;
    }

    QImage image(icon.width * options.scale, icon.height * options.scale,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
    }

    const QString pngPath = QDir(options.outDir).filePath(icon.name + QLatin1String(".png"));
    if (!QDir().mkpath(QFileInfo(pngPath).path())) {
        fail(QStringLiteral("cannot create the folder of %1").arg(pngPath));
        return false;
    }
    // Written whole or not at all, so an interrupted build never leaves a cut-off PNG behind
    // that looks up to date.
    QSaveFile out(pngPath);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        fail(QStringLiteral("%1: cannot write: %2").arg(pngPath, out.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Only a core application: SVG rendering into a QImage needs no window system, so the tool
    // runs on build machines with no display and no platform plugin.
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(collectMessage);

    const std::optional<Options> options = parseOptions(QCoreApplication::arguments());
    if (!options) {
        return 2;
    }
    const std::optional<std::vector<Icon>> icons = readManifest(options->manifest);
    if (!icons) {
        return 1;
    }
    if (!QDir().mkpath(options->outDir)) {
        fail(QStringLiteral("cannot create %1").arg(options->outDir));
        return 1;
    }
    bool allRendered = true;
    for (const Icon& icon : *icons) {
        // Go on after a failure so one run names every broken drawing.
        allRendered = render(icon, *options) && allRendered;
    }
    return allRendered ? 0 : 1;
}
