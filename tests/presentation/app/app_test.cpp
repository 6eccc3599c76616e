#include "presentation/app/app.h"
#include "presentation/app/app_fonts.h"
#include "presentation/app/app_theme.h"
#include "support/async.h"
#include "support/window_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFontInfo>
#include <QProcess>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QtMath>
#include <vector>

namespace tindaro {
namespace {

// Every view of the module compiles: a typo in a QML file fails here, not on a user's phone.
TEST(AppViewsTest, EveryQmlFileCompiles) {
    App::registerQmlTypes();
    QQmlEngine engine;
    int files = 0;
    QDirIterator views(QStringLiteral(":/qt/qml/Tindaro"), {QStringLiteral("*.qml")});
    while (views.hasNext()) {
        const auto file = views.next();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
        EXPECT_EQ(component.status(), QQmlComponent::Ready)
            << file.toStdString() << ": " << component.errorString().toStdString();
        ++files;
    }
    EXPECT_GE(files, 10);
}

// The views are compiled when the module is built, so a start compiles none of them. Qt
// writes every QML file it compiles at run time into its disk cache; the runner's cache is
// forced on and pointed at an empty folder, and the folder stays empty.
TEST(AppViewsTest, TheRunnerDrawsItsFirstFrameWithoutCompilingAView) {
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QML_DISK_CACHE_PATH"), cache.path());
    // Overrides QML_DISABLE_DISK_CACHE, under which the folder would stay empty in any case.
    environment.insert(QStringLiteral("QML_FORCE_DISK_CACHE"), QStringLiteral("1"));
    runner.setProcessEnvironment(environment);
    runner.start(
        QStringLiteral(TINDARO_APP_PATH),
        {QStringLiteral("--standin-port"), QStringLiteral("0"), QStringLiteral("--first-frame")});
    ASSERT_TRUE(runner.waitForFinished(30000)) << "the runner did not end";
    const auto output = runner.readAll().toStdString();
    ASSERT_EQ(runner.exitCode(), 0) << output;
    // The window and the home screen were loaded: they are what the first frame draws.
    ASSERT_NE(output.find("first frame after"), std::string::npos) << output;
    const auto written = QDir(cache.path()).entryList(QDir::Files);
    EXPECT_TRUE(written.isEmpty())
        << written.size()
        << " views compiled at run time: " << written.join(QStringLiteral(", ")).toStdString();
}

TEST(AppFontsTest, TheScreensFamilyNamesGiveTheModulesTypeface) {
    AppFonts::install();
    EXPECT_TRUE(AppFonts::loadedFamilies().contains(QStringLiteral("Be Vietnam Pro")));
    const AppTheme theme;
    for (const auto& font : {theme.medium(14), theme.semiBold(14), theme.bold(14)}) {
        SCOPED_TRACE(font.family().toStdString());
        EXPECT_TRUE(QFontInfo(font).family().startsWith(QStringLiteral("Be Vietnam Pro")));
    }
    EXPECT_EQ(QFontInfo(theme.bold(14)).styleName(), QStringLiteral("Bold"));
    EXPECT_EQ(QFontInfo(theme.semiBold(14)).styleName(), QStringLiteral("SemiBold"));
    EXPECT_EQ(QFontInfo(theme.medium(14)).styleName(), QStringLiteral("Medium"));
}

TEST(AppThemeTest, SwatchShadesAndFallback) {
    const AppTheme theme;
    EXPECT_EQ(theme.swatch(50), QColor(0xF1, 0xF8, 0xFF));
    EXPECT_EQ(theme.swatch(600), QColor(0x07, 0x25, 0x53));
    EXPECT_EQ(theme.swatch(900), QColor(0x02, 0x12, 0x37));
    EXPECT_EQ(theme.swatch(450), QColor(0x14, 0x22, 0x46));
    EXPECT_EQ(theme.primary, QColor(0xFE, 0x5F, 0x00));
}

class AppWindowTest : public test::AppTest {};

TEST_F(AppWindowTest, OpensTheHomeScreenInOneTitledWindowAndDrawsIt) {
    startApp();
    EXPECT_EQ(app->window()->title(), QStringLiteral("Zorvane"));
    ASSERT_EQ(app->navigator().routes().size(), 1U);
    EXPECT_EQ(app->navigator().routes()[0]->name(), "/");
    EXPECT_NE(app->viewOf(app->navigator().routes()[0].get()), nullptr);
    EXPECT_EQ(requested.size(), 1U);
    const auto image = app->window()->grabWindow();
    EXPECT_EQ(image.size(), app->window()->size());
    // The page is drawn: its title is there in the translated text.
    EXPECT_EQ(waitForItem(QStringLiteral("homeTitle"))->property("text").toString(),
              qtTrId("home_tag_line_1"));
}

// Qt multiplies an image's sourceSize by the screen's pixel ratio before it asks for the
// picture, so a view asks for the size it shows: asking for more would decode and draw
// three times the pixels on an ordinary screen, and nine times on a dense one.
TEST_F(AppWindowTest, TheHomeScreensImagesAskForTheSizeTheyAreShownAt) {
    startApp();
    ASSERT_NE(waitForItem(QStringLiteral("homeTitle")), nullptr);
    std::vector<QQuickItem*> items{app->window()->contentItem()};
    int images = 0;
    while (!items.empty()) {
        auto* item = items.back();
        items.pop_back();
        const auto children = item->childItems();
        items.insert(items.end(), children.begin(), children.end());
        if (!item->inherits("QQuickImage") || !item->isVisible()) {
            continue;
        }
        const auto asked = item->property("sourceSize").toSize();
        const QSize shown(qCeil(item->width()), qCeil(item->height()));
        EXPECT_LE(asked.width(), shown.width())
            << item->property("source").toString().toStdString();
        EXPECT_LE(asked.height(), shown.height())
            << item->property("source").toString().toStdString();
        ++images;
    }
    EXPECT_GE(images, 3);
}

}  // namespace
}  // namespace tindaro
