/*
 * Tests the provider that serves the module's pictures by file name. It covers how a requested
 * size is fitted, which stored rendering a request is drawn from, which ids are refused, that
 * every name the sources use resolves, and that the first frame loads no image-format plugin. The
 * size and rendering tests call requestImage on a fresh provider with ic_search.png and read both
 * the returned image and the original size reported through the pointer argument. The last two
 * tests read the source tree and run the application binary as a child process.
 */
#include "presentation/app/asset_image_provider.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace tindaro {
namespace {

// ic_search is drawn at 24 × 24 and stored at three times that size.
constexpr QSize kSearchStored(72, 72);

// One sizing case: the size asked for and the size the served image must have.
struct SizeRow {
    const char* name;
    QSize requested;
    QSize expected;
};

class AssetImageSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(AssetImageSizes, AreReadFittedIntoTheRequestedSizeWithTheirProportions) {
    const auto& row = GetParam();
    AssetImageProvider provider;
    QSize original;
    const QImage image =
        provider.requestImage(QStringLiteral("ic_search.png"), &original, row.requested);
    // The reported original is always the full 72 × 72 rendering, whatever size was requested or
    // served.
    EXPECT_EQ(original, kSearchStored) << "the size reported is the picture's own";
    EXPECT_EQ(image.size(), row.expected);
}

// A side of zero or less leaves that side unbounded, and the square picture keeps its 1:1 shape.
// (36, 0) gives 36 × 36, (-1, 18) gives 18 × 18, and the narrow box (12, 48) is bounded by its
// width to 12 × 12. A request of 144 × 144 still gives 72 × 72. The last argument names each
// instance after its row.
INSTANTIATE_TEST_SUITE_P(Requests, AssetImageSizes,
                         ::testing::Values(SizeRow{"none", QSize(), kSearchStored},
                                           SizeRow{"exact", QSize(72, 72), kSearchStored},
                                           SizeRow{"smaller", QSize(24, 24), QSize(24, 24)},
                                           SizeRow{"width_only", QSize(36, 0), QSize(36, 36)},
                                           SizeRow{"height_only", QSize(-1, 18), QSize(18, 18)},
                                           SizeRow{"narrow_box", QSize(12, 48), QSize(12, 12)},
                                           SizeRow{"larger_is_not_scaled_up", QSize(144, 144),
                                                   kSearchStored}),
                         [](const auto& info) { return std::string(info.param.name); });

// One rendering case: the size asked for and the resource file whose pixels the answer must match.
struct RenderingRow {
    const char* name;
    QSize requested;
    /// The rendering the picture comes from: the full one, or one of a lower scale folder.
    const char* source;
};

class AssetImageRenderings : public ::testing::TestWithParam<RenderingRow> {};

// A screen of lower density gets the rendering made for it, not the full one scaled down: the
// pixels are the smaller rendering's own (scaled down only when no rendering fits exactly).
TEST_P(AssetImageRenderings, ComeFromTheSmallestRenderingThatCoversTheRequest) {
    const auto& row = GetParam();
    AssetImageProvider provider;
    QSize original;
    const QImage served =
        provider.requestImage(QStringLiteral("ic_search.png"), &original, row.requested);
    EXPECT_EQ(original, kSearchStored);
    // Loads the named rendering straight from the resources to build the expected pixels.
    QImage expected(QString::fromLatin1(row.source));
    ASSERT_FALSE(expected.isNull()) << row.source;
    // When the request differs from that rendering's own size, the expectation becomes that
    // rendering scaled by QImageReader. For example, 20 × 20 is scaled from the 24 × 24 one-x
    // file, so this also fixes how the provider scales.
    if (expected.size() != row.requested) {
        QImageReader reader(QString::fromLatin1(row.source));
        reader.setScaledSize(row.requested);
        expected = reader.read();
    }
    ASSERT_EQ(served.size(), row.requested);
    // Both images are converted to one pixel format, so only their pixels are compared and not how
    // each was stored.
    EXPECT_EQ(served.convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}

// The renderings are 24 × 24 in 1x, 48 × 48 in 2x and 72 × 72 in full. Each request takes the
// smallest rendering at least as large as itself: 20 and 24 take 1x, 30 and 48 take 2x, and 60 and
// 72 take the full file.
INSTANTIATE_TEST_SUITE_P(
    Requests, AssetImageRenderings,
    ::testing::Values(
        RenderingRow{"one_x", QSize(24, 24), ":/tindaro/image/1x/ic_search.png"},
        RenderingRow{"below_one_x", QSize(20, 20), ":/tindaro/image/1x/ic_search.png"},
        RenderingRow{"between_one_and_two_x", QSize(30, 30), ":/tindaro/image/2x/ic_search.png"},
        RenderingRow{"two_x", QSize(48, 48), ":/tindaro/image/2x/ic_search.png"},
        RenderingRow{"between_two_and_three_x", QSize(60, 60), ":/tindaro/image/ic_search.png"},
        RenderingRow{"three_x", QSize(72, 72), ":/tindaro/image/ic_search.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// fittedSize scales the first size into the second, keeping its proportions. 1080 × 480 into 540 ×
// 540 halves to 540 × 240. A zero width leaves only the height as a bound, and 120 / 480 is a
// quarter, giving 270 × 120. The thin 3 × 1000 keeps one pixel per side, and an invalid original
// stays invalid.
TEST(AssetImageSizes, FitKeepsProportionsOfAWidePicture) {
    EXPECT_EQ(AssetImageProvider::fittedSize(QSize(1080, 480), QSize(540, 540)), QSize(540, 240));
    EXPECT_EQ(AssetImageProvider::fittedSize(QSize(1080, 480), QSize(0, 120)), QSize(270, 120));
    EXPECT_EQ(AssetImageProvider::fittedSize(QSize(3, 1000), QSize(1, 1)), QSize(1, 1))
        << "never a side of zero";
    EXPECT_EQ(AssetImageProvider::fittedSize(QSize(), QSize(10, 10)), QSize());
}

// Refused ids: an unknown file, a path leaving the folder, a missing or different extension, a
// subfolder, an empty stem, a space, and an empty id. Each must give a null image and exactly one
// logged error line.
TEST(AssetImageProviderTest, ServesOnlyThePicturesFolder) {
    AssetImageProvider provider;
    for (const auto* id : {"ic_no_such_picture.png", "../fonts/BeVietnamPro-Bold.ttf", "ic_search",
                           "ic_search.svg", "sub/ic_search.png", ".png", "ic search.png", ""}) {
        SCOPED_TRACE(id);
        // A fresh capture for each id, so the error count belongs to that id alone.
        test::LogCapture log;
        QSize size;
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(id), &size, QSize()).isNull());
        EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1);
    }
}

// Every picture a view or controller names through the provider exists, and none is named
// by its resource path, which would bypass the provider.
TEST(AssetImageProviderTest, EveryPictureTheSourcesNameIsServed) {
    static const QRegularExpression kProvided(
        QStringLiteral(R"(image://tindaro/([A-Za-z0-9_]+\.png))"));
    AssetImageProvider provider;
    int names = 0;
    // Walks every QML file, C++ source and header under src in the configured source directory,
    // subfolders included.
    QDirIterator files(QStringLiteral(TINDARO_SOURCE_DIR "/src"),
                       {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains(QStringLiteral("qrc:/tindaro/image/")))
            << file.fileName().toStdString();
        for (const auto& match : kProvided.globalMatch(text)) {
            SCOPED_TRACE(file.fileName().toStdString());
            QSize size;
            EXPECT_FALSE(provider.requestImage(match.captured(1), &size, QSize()).isNull())
                << match.captured(1).toStdString();
            ++names;
        }
    }
    // A lower bound, so a broken pattern or an empty walk, both of which match nothing, cannot
    // pass.
    EXPECT_GE(names, 30);
}

// The module's pictures come through the provider, so drawing the home screen loads no
// image-format plugin: the dynamic loader, asked to report every file it opens, names none.
TEST(AssetImageProviderTest, TheFirstFrameLoadsNoImageFormatPlugin) {
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    auto environment = QProcessEnvironment::systemEnvironment();
    // LD_DEBUG=files makes the glibc dynamic loader print each shared object it opens, as
    // file=/... lines, into the merged output read below.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    runner.setProcessEnvironment(environment);
    runner.start(QStringLiteral(TINDARO_APP_PATH),
                 {QStringLiteral("--no-standin"), QStringLiteral("--first-frame")});
    ASSERT_TRUE(runner.waitForFinished(30000)) << "the runner did not end";
    const auto output = runner.readAll().toStdString();
    ASSERT_EQ(runner.exitCode(), 0) << output;
    ASSERT_NE(output.find("first frame after"), std::string::npos) << output;
    // Shows the loader report was on; without it the plugin check below would pass whatever was
    // loaded.
    ASSERT_NE(output.find("file=/"), std::string::npos) << "the loader reported nothing";
    // Image-format plugins load from an imageformats folder, so any reported path containing it
    // means one was opened.
    EXPECT_EQ(output.find("/imageformats/"), std::string::npos)
        << "an image-format plugin was loaded before the first frame";
}

}  // namespace
}  // namespace tindaro
