#include <gtest/gtest.h>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tindaro {
namespace {

// The build renders every drawing at this many device pixels per logical pixel, and at every
// whole scale below it for screens of lower density.
constexpr int kScale = 3;

const char kManifestPath[] = TINDARO_SOURCE_DIR "/res/image/icons.txt";
const char kSvgDir[] = TINDARO_SOURCE_DIR "/res/image/svg";

struct ManifestIcon {
    std::string name;
    int width = 0;
    int height = 0;
};

void PrintTo(const ManifestIcon& icon, std::ostream* os) {
    *os << icon.name << " " << icon.width << "x" << icon.height;
}

struct Manifest {
    std::vector<ManifestIcon> icons;
    std::vector<std::string> badLines;
};

// Read with the standard library rather than Qt: the table is built while the tests are being
// registered, before main has made the application object.
Manifest readManifest() {
    Manifest manifest;
    std::ifstream in(kManifestPath);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::istringstream fields(line);
        ManifestIcon icon;
        std::string extra;
        if (!(fields >> icon.name >> icon.width >> icon.height) || (fields >> extra) ||
            icon.width < 1 || icon.height < 1) {
            manifest.badLines.push_back(line);
            continue;
        }
        manifest.icons.push_back(icon);
    }
    return manifest;
}

const Manifest& manifest() {
    static const Manifest kManifest = readManifest();
    return kManifest;
}

QString resourcePath(const std::string& name) {
    return QStringLiteral(":/tindaro/image/%1.png").arg(QString::fromStdString(name));
}

QString resourcePathAtScale(const std::string& name, int scale) {
    return scale == kScale ? resourcePath(name)
                           : QStringLiteral(":/tindaro/image/%1x/%2.png")
                                 .arg(scale)
                                 .arg(QString::fromStdString(name));
}

QSet<QString> picturesIn(const QString& folder) {
    QSet<QString> names;
    QDirIterator pictures(folder, QDir::Files);
    while (pictures.hasNext()) {
        names.insert(QFileInfo(pictures.next()).completeBaseName());
    }
    return names;
}

// The names in `some` that are not in `others`, sorted, for a message that says what is wrong.
std::string namesOnlyIn(const QSet<QString>& some, const QSet<QString>& others) {
    QStringList names = (some - others).values();
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

// Every drawing in the source tree is listed once, and every listed one is drawn and built into
// the module: the per-image checks below go over the list, so a gap here would go unchecked.
TEST(IconManifestTest, ListsEveryDrawingOnceAndNothingElse) {
    ASSERT_TRUE(QFileInfo::exists(QString::fromUtf8(kManifestPath))) << kManifestPath;
    EXPECT_TRUE(manifest().badLines.empty())
        << "not '<name> <width> <height>': " << manifest().badLines.front();
    ASSERT_FALSE(manifest().icons.empty());

    QSet<QString> listed;
    for (const ManifestIcon& icon : manifest().icons) {
        const QString name = QString::fromStdString(icon.name);
        EXPECT_FALSE(listed.contains(name)) << icon.name << " is listed twice";
        listed.insert(name);
    }

    QSet<QString> drawn;
    for (const QFileInfo& svg :
         QDir(QString::fromUtf8(kSvgDir)).entryInfoList({QStringLiteral("*.svg")}, QDir::Files)) {
        drawn.insert(svg.completeBaseName());
    }
    EXPECT_EQ(namesOnlyIn(drawn, listed), "") << "drawn in res/image/svg but not listed";
    EXPECT_EQ(namesOnlyIn(listed, drawn), "") << "listed but not drawn in res/image/svg";

    const QSet<QString> built = picturesIn(QStringLiteral(":/tindaro/image"));
    EXPECT_EQ(namesOnlyIn(built, listed), "") << "in the module's resources but not listed";
    EXPECT_EQ(namesOnlyIn(listed, built), "") << "listed but not in the module's resources";
    for (int scale = 1; scale < kScale; ++scale) {
        const QSet<QString> smaller = picturesIn(QStringLiteral(":/tindaro/image/%1x").arg(scale));
        EXPECT_EQ(smaller, built) << "the renderings at " << scale << "x differ from the full ones";
    }
}

class IconAssetTest : public testing::TestWithParam<ManifestIcon> {};

TEST_P(IconAssetTest, IsBuiltAtEveryScaleUpToThreeTimesItsDisplaySize) {
    const ManifestIcon& icon = GetParam();
    for (int scale = 1; scale <= kScale; ++scale) {
        const QString path = resourcePathAtScale(icon.name, scale);
        SCOPED_TRACE(path.toStdString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << "missing";
        EXPECT_EQ(image.width(), icon.width * scale);
        EXPECT_EQ(image.height(), icon.height * scale);
        // Drawn over whatever the screen has behind it, so it must keep its transparency.
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

TEST_P(IconAssetTest, IsNotBlank) {
    const ManifestIcon& icon = GetParam();
    const QImage image = QImage(resourcePath(icon.name)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());

    const QRgb first = image.pixel(0, 0);
    qint64 opaque = 0;
    bool varies = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            opaque += qAlpha(pixel) == 255 ? 1 : 0;
            varies = varies || pixel != first;
        }
    }
    // Even the thinnest glyph, a 2 px chevron on 24 px, covers a few percent of its square; one
    // percent is far below any real drawing and far above a stray edge pixel.
    const qint64 pixels = qint64(image.width()) * image.height();
    EXPECT_GE(opaque * 100, pixels) << "almost nothing is drawn: " << opaque << " opaque pixels";
    EXPECT_TRUE(varies) << "one flat colour from edge to edge";
}

std::string iconTestName(const testing::TestParamInfo<ManifestIcon>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Manifest, IconAssetTest, testing::ValuesIn(manifest().icons),
                         iconTestName);

// The renderer stops the build on a drawing that would not come out as drawn, naming the file.
struct RenderCase {
    const char* label;
    const char* svg;  // nullptr: no file at all
    int width;
    int height;
    bool renders;
    /// The name the manifest gives it; a name may hold folders.
    const char* name = "drawing";
    /// Refused for its manifest line rather than for its drawing.
    bool badName = false;
};

void PrintTo(const RenderCase& renderCase, std::ostream* os) {
    *os << renderCase.label;
}

constexpr char kGoodSvg[] =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)svg"
    R"svg(<circle cx="8" cy="8" r="6" fill="#FE5F00"/></svg>)svg";

const RenderCase kRenderCases[] = {
    {"Good", kGoodSvg, 16, 16, true},
    {"Missing", nullptr, 16, 16, false},
    {"CutOff",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16"><circ)svg",
     16, 16, false},
    {"NotXml", "a picture of a circle", 16, 16, false},
    {"ViewBoxOfAnotherSize", kGoodSvg, 24, 24, false},
    {"UnresolvedReference",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)svg"
     R"svg(<circle cx="8" cy="8" r="6" fill="url(#nowhere)"/></svg>)svg",
     16, 16, false},
    {"Text",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)svg"
     R"svg(<text x="4" y="12">1</text></svg>)svg",
     16, 16, false},
    {"Clipping",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)svg"
     R"svg(<clipPath id="c"><rect width="8" height="8"/></clipPath>)svg"
     R"svg(<circle cx="8" cy="8" r="6" clip-path="url(#c)"/></svg>)svg",
     16, 16, false},
    {"InAFolder", kGoodSvg, 16, 16, true, "tindaro/services/drawing"},
    {"ClimbingOutOfTheOutputFolder", kGoodSvg, 16, 16, false, "../drawing", true},
};

class IconRenderToolTest : public testing::TestWithParam<RenderCase> {};

TEST_P(IconRenderToolTest, RendersOnlyADrawingThatComesOutAsDrawn) {
    const RenderCase& renderCase = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString svgDir = dir.filePath(QStringLiteral("svg"));
    const QString outDir = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(svgDir));

    const QString name = QString::fromLatin1(renderCase.name);
    const QString svgPath = QDir(svgDir).filePath(name + QStringLiteral(".svg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(svgPath).path()));
    if (renderCase.svg != nullptr) {
        QFile svg(svgPath);
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(renderCase.svg);
    }
    QFile manifestFile(dir.filePath(QStringLiteral("icons.txt")));
    ASSERT_TRUE(manifestFile.open(QIODevice::WriteOnly));
    manifestFile.write(QStringLiteral("# one drawing\n%1 %2 %3\n")
                           .arg(name)
                           .arg(renderCase.width)
                           .arg(renderCase.height)
                           .toUtf8());
    manifestFile.close();

    QProcess tool;
    tool.start(QStringLiteral(TINDARO_ICON_RENDER_PATH),
               {QStringLiteral("--scale"), QString::number(kScale), QStringLiteral("--manifest"),
                manifestFile.fileName(), QStringLiteral("--svg-dir"), svgDir,
                QStringLiteral("--out-dir"), outDir});
    ASSERT_TRUE(tool.waitForFinished(-1));
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
    const QString pngPath = QDir(outDir).filePath(name + QStringLiteral(".png"));

    if (renderCase.renders) {
        EXPECT_EQ(tool.exitCode(), 0) << errors.toStdString();
        const QImage png(pngPath);
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.size(), QSize(renderCase.width * kScale, renderCase.height * kScale));
        // The centre of the circle is orange and the corner stays transparent.
        EXPECT_EQ(png.pixelColor(png.width() / 2, png.height() / 2), QColor(0xFE, 0x5F, 0x00));
        EXPECT_EQ(png.pixelColor(0, 0).alpha(), 0);
    } else {
        EXPECT_NE(tool.exitCode(), 0);
        const QString blamed = renderCase.badName ? manifestFile.fileName() : svgPath;
        EXPECT_TRUE(errors.contains(blamed))
            << "the message does not name " << blamed.toStdString() << ": " << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pngPath));
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, IconRenderToolTest, testing::ValuesIn(kRenderCases),
                         [](const testing::TestParamInfo<RenderCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace tindaro
