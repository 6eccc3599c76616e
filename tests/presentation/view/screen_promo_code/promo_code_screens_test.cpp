// The promo-code list and detail screens on an offscreen window against the stand-in
// platform: typing and applying a code, the cards' rules, the detail opened from the list and
// from the booking screen, and the terms made safe to draw.

#include "presentation/navigation/arguments/promo_code_detail_arguments.h"
#include "presentation/view/screen_promo_code/promo_code_detail_screen.h"
#include "presentation/view/screen_promo_code/promo_code_list_screen.h"
#include "presentation/view/screen_promo_code/promo_terms.h"
#include "presentation/widget/toast_overlay.h"
#include "support/address_screen_fixture.h"
#include "support/log_capture.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>
#include <set>

namespace tindaro {
namespace {

using test::keepResult;
using test::tap;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kEstimate = "/api/v3/private/order/estimate";
constexpr const char* kPromoList = "/api/v3/private/promotion/list";

class PromoCodeScreensTest : public test::AddressScreenTest {
protected:
    void TearDown() override {
        promoCubit.reset();
        AddressScreenTest::TearDown();
    }

    template <typename ScreenT>
    ScreenT* topScreen() {
        auto* top = app->navigator().top();
        return top ? qobject_cast<ScreenT*>(top->controller()) : nullptr;
    }

    /// Opens the list for a priced motorbike ride and waits for its first page.
    PromoCodeListScreen& openList() {
        order = test::pricedOrder(*registry.get<ApiServices>(), 2);
        startDetached(
            keepResult(app->navigator().pushNamed(AppRoutes::kPromoCodeList, *order), &listResult));
        EXPECT_TRUE(test::spinUntil([&] { return topScreen<PromoCodeListScreen>() != nullptr; }));
        auto& list = *topScreen<PromoCodeListScreen>();
        promoCubit = app->navigator().top()->scope().get<PromoCodeCubit>();
        EXPECT_TRUE(test::spinUntil([&] { return list.firstPageShown(); }));
        test::settle(app->window());
        return list;
    }

    /// The estimates asked with a promo code, in order.
    std::vector<std::string> estimatedCodes() const {
        std::vector<std::string> codes;
        for (const auto& request : received(kEstimate)) {
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            // The order was priced without a code before the screen opened.
            if (body.is_object() && body.contains("promo_code") && body["promo_code"].is_string() &&
                !body["promo_code"].get<std::string>().empty()) {
                codes.push_back(body["promo_code"].get<std::string>());
            }
        }
        return codes;
    }

    std::optional<OrderInfo> order;
    std::optional<std::any> listResult;
    std::shared_ptr<PromoCodeCubit> promoCubit;
};

TEST_F(PromoCodeScreensTest, ATypedCodeIsCapitalisedTrimmedAppliedAndTheListClosesWithTheOrder) {
    startApp("en");
    auto& list = openList();
    auto* field = waitForItem(QStringLiteral("promoCodeField"));
    tap(field);
    ASSERT_TRUE(field->hasActiveFocus());

    typeText(QStringLiteral("   "));
    EXPECT_FALSE(list.canApply()) << "blanks only";
    tap(waitForItem(QStringLiteral("promoApplyButton")));
    test::processEvents();
    EXPECT_TRUE(estimatedCodes().empty());

    // The tap on the disabled button fell through to the page, which took the keyboard away.
    tap(field);
    typeText(QStringLiteral("giam20 "));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("   GIAM20 "));
    EXPECT_TRUE(list.canApply());
    tap(waitForItem(QStringLiteral("promoApplyButton")));

    ASSERT_TRUE(test::spinUntil([&] { return listResult.has_value(); }));
    EXPECT_THAT(estimatedCodes(), ::testing::ElementsAre("GIAM20"));
    const auto* updated = std::any_cast<OrderInfo>(&*listResult);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->promoCode, "GIAM20");
    ASSERT_TRUE(updated->estimatedFee);
    EXPECT_GT(updated->estimatedFee->discount, 0);
}

TEST_F(PromoCodeScreensTest, AnInvalidCodeIsFadedAndItsUseLinkDoesNothing) {
    startApp("en");
    auto& list = openList();
    const auto* codes = list.codes();
    ASSERT_NE(codes, nullptr);
    std::optional<PromoCode> invalid;
    for (std::size_t row = 0; row < codes->size(); ++row) {
        const auto* code = codes->at(static_cast<int>(row));
        if (!PromoCodeListModel::isValid(*code)) {
            invalid = *code;
            break;
        }
    }
    ASSERT_TRUE(invalid) << "the stand-in offers codes this order cannot take";
    auto* link = waitForItem(QStringLiteral("useNow_") + QString::fromStdString(invalid->id));
    tap(link);
    test::processEvents();
    EXPECT_TRUE(estimatedCodes().empty());
    EXPECT_FALSE(listResult.has_value());
}

TEST_F(PromoCodeScreensTest, UsingACodeOnItsDetailClosesTheDetailThenAppliesItOnTheList) {
    startApp("en");
    openList();
    tap(waitForItem(QStringLiteral("promoCard_GIAM20")));
    ASSERT_TRUE(test::spinUntil([&] { return topScreen<PromoCodeDetailScreen>() != nullptr; }));
    auto& detail = *topScreen<PromoCodeDetailScreen>();
    ASSERT_TRUE(test::spinUntil([&] { return detail.loaded(); }));
    EXPECT_EQ(detail.buttonLabel(), qtTrId("use_now"));
    EXPECT_TRUE(detail.buttonEnabled());
    EXPECT_TRUE(detail.termsAreHtml());
    tap(waitForItem(QStringLiteral("promoUseButton")));

    ASSERT_TRUE(test::spinUntil([&] { return listResult.has_value(); }));
    EXPECT_THAT(estimatedCodes(), ::testing::ElementsAre("GIAM20"));
}

TEST_F(PromoCodeScreensTest, ALinkInTheTermsGoesToTheDevicesOpenerAndOnlyAWebOrPhoneLinkDoes) {
    startApp("en");
    openList();
    tap(waitForItem(QStringLiteral("promoCard_GIAM20")));
    ASSERT_TRUE(test::spinUntil([&] { return topScreen<PromoCodeDetailScreen>() != nullptr; }));
    auto& detail = *topScreen<PromoCodeDetailScreen>();
    ASSERT_TRUE(test::spinUntil([&] { return detail.loaded(); }));
    auto* terms = waitForItem(QStringLiteral("promoTerms"));
    test::settle(app->window());

    // Where the link is drawn: the terms are asked point by point, and the middle of the
    // link's first line is tapped, as a finger would.
    const auto linkAt = [&](double x, double y) {
        QString link;
        QMetaObject::invokeMethod(terms, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                  Q_ARG(qreal, y));
        return link;
    };
    std::optional<QPointF> linkPoint;
    for (int y = 2; y < terms->height() && !linkPoint; y += 2) {
        std::vector<int> xs;
        for (int x = 0; x < terms->width(); x += 2) {
            if (!linkAt(x, y).isEmpty()) {
                xs.push_back(x);
            }
        }
        if (!xs.empty() && !linkAt((xs.front() + xs.back()) / 2.0, y + 6).isEmpty()) {
            linkPoint = QPointF((xs.front() + xs.back()) / 2.0, y + 6);
        }
    }
    ASSERT_TRUE(linkPoint) << "the code's terms hold a link";
    test::tapAt(app->window(), terms->mapToScene(*linkPoint));
    EXPECT_THAT(host->openedUrls(), ::testing::ElementsAre("https://zorvane.vn/khuyen-mai"));

    // A link that would run something, or read as a file on the device, goes nowhere.
    test::LogCapture log;
    for (const auto* link : {"javascript:alert(1)", "file:///etc/passwd", "khuyen-mai",
                             "intent://scan/#Intent;scheme=zxing;end"}) {
        detail.onLinkTap(QString::fromLatin1(link));
    }
    EXPECT_EQ(host->openedUrls().size(), 1U);
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 4);
    detail.onLinkTap(QStringLiteral("tel:19001234"));
    EXPECT_EQ(host->openedUrls().back(), "tel:19001234");
}

TEST_F(PromoCodeScreensTest, ADetailOfACodeThatDoesNotExistWaitsAndKeepsItsButton) {
    startApp("en");
    std::optional<std::any> result;
    startDetached(keepResult(
        app->navigator().pushNamed(AppRoutes::kPromoCodeDetail, std::string("KHONGCO")), &result));
    ASSERT_TRUE(test::spinUntil([&] { return topScreen<PromoCodeDetailScreen>() != nullptr; }));
    auto& detail = *topScreen<PromoCodeDetailScreen>();
    promoCubit = app->navigator().top()->scope().get<PromoCodeCubit>();
    ASSERT_TRUE(
        test::spinUntil([&] { return std::holds_alternative<UIErrorState>(promoCubit->state()); }));
    EXPECT_FALSE(detail.loaded());
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("promoDetailLoading"))));
    EXPECT_EQ(detail.buttonLabel(), qtTrId("use_later"));
    EXPECT_TRUE(detail.buttonEnabled());
    tap(waitForItem(QStringLiteral("promoUseButton")));
    ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(std::any_cast<std::string>(*result), PromoCodeDetailArguments::kUsed);
}

TEST_F(PromoCodeScreensTest, ScrollingNearTheEndAsksTheNextPageUntilAShortOneAndRetriesAFailure) {
    startApp("en");
    auto& list = openList();
    const auto* codes = list.codes();
    ASSERT_NE(codes, nullptr);
    const auto offsets = [&] {
        std::vector<std::string> asked;
        for (const auto& request : received(kPromoList)) {
            asked.push_back(test::queryValue(request, "offset").value_or("<none>"));
        }
        return asked;
    };
    // To the end at once, or from a little above it as a finger drags the list down.
    const auto scrollToEnd = [&](bool dragged) {
        auto* view = waitForItem(QStringLiteral("promoCodeList"));
        // The cards of a page that has just come are laid out with the next frame; the end
        // read before it would be the previous page's.
        test::settle(app->window());
        const double end =
            std::max(0.0, view->property("contentHeight").toDouble() - view->height());
        std::vector<double> steps{end};
        if (dragged) {
            steps.insert(steps.begin(), std::max(0.0, end - 200));
        }
        for (const double y : steps) {
            view->setProperty("contentY", y);
            test::settle(app->window());
        }
    };
    // One code of the first page has no uses left: it is not shown, yet the next page
    // starts after it.
    const auto firstShown = codes->size();
    ASSERT_EQ(firstShown, 19U);
    EXPECT_THAT(offsets(), ::testing::ElementsAre("0"));

    // The second page comes back with a code missing its required fields: the page fails
    // with the error toast, the codes shown stay, and scrolling asks again.
    server->faults().add({.kind = devserver::Fault::Kind::Status,
                          .status = 200,
                          .body = R"([{"_id": "THIEU", "description": "no times, no uses"}])",
                          .pathPrefix = kPromoList});
    scrollToEnd(false);
    ASSERT_TRUE(test::spinUntil([&] { return promoCubit->runningOperations() == 0; }));
    EXPECT_EQ(codes->size(), firstShown);
    EXPECT_TRUE(std::holds_alternative<UIErrorState>(promoCubit->state()));
    ASSERT_TRUE(test::spinUntil([&] { return app->toasts().showing(); }));
    EXPECT_FALSE(app->toasts().text().isEmpty());
    EXPECT_THAT(offsets(), ::testing::ElementsAre("0", "20"));

    scrollToEnd(true);
    ASSERT_TRUE(
        test::spinUntil([&] { return offsets().size() == 3 && codes->size() > firstShown; }));
    EXPECT_EQ(codes->size(), firstShown + 20);
    EXPECT_TRUE(list.hasMorePages());

    // The stand-in lists 45 running codes: the third page is short, and the last.
    scrollToEnd(true);
    ASSERT_TRUE(test::spinUntil([&] { return !list.hasMorePages(); }));
    EXPECT_THAT(offsets(), ::testing::ElementsAre("0", "20", "20", "40"));
    EXPECT_EQ(codes->size(), 44U) << "every code once, but the one without uses left";
    std::set<std::string> ids;
    for (std::size_t row = 0; row < codes->size(); ++row) {
        ids.insert(codes->at(static_cast<int>(row))->id);
    }
    EXPECT_EQ(ids.size(), codes->size());
    scrollToEnd(true);
    test::processEvents();
    EXPECT_EQ(offsets().size(), 4U) << "no page after a short one";
}

TEST(PromoTermsTest, NothingRunsAndNoOtherAddressIsFetched) {
    struct Case {
        const char* name;
        QString html;
        std::vector<const char*> gone;
        std::vector<const char*> kept;
    };
    const std::vector<Case> cases{
        {"script",
         QStringLiteral("<p>Điều kiện</p><script>alert('x')</script>"),
         {"alert"},
         {"Điều kiện"}},
        {"frame",
         QStringLiteral("<iframe src=\"https://evil.example/x\"></iframe><p>a</p>"),
         {"evil.example"},
         {">a<"}},
        {"picture from elsewhere",
         QStringLiteral("<img src=\"https://evil.example/p.png\"><p>b</p>"),
         {"evil.example"},
         {">b<"}},
        {"picture of the promotion service",
         QStringLiteral("<img src=\"https://static.zorvane.vn/tindaro/p.png\">"),
         {},
         {"static.zorvane.vn/tindaro/p.png"}},
        {"link kept for the opener",
         QStringLiteral("<a href=\"https://zorvane.vn/t\">terms</a>"),
         {},
         {"https://zorvane.vn/t"}},
        {"malformed", QStringLiteral("<p><b>open <i>never closed"), {}, {"never closed"}},
    };
    for (const auto& c : cases) {
        const auto safe = PromoTerms::sanitised(c.html).toStdString();
        for (const auto* text : c.gone) {
            EXPECT_THAT(safe, Not(HasSubstr(text))) << c.name;
        }
        for (const auto* text : c.kept) {
            EXPECT_THAT(safe, HasSubstr(text)) << c.name;
        }
    }
    // A megabyte of terms is cut, not drawn whole.
    const auto huge = PromoTerms::sanitised(QString(1 << 20, u'x'));
    EXPECT_LT(huge.size(), 2 * PromoTerms::kMaxLength);
}

}  // namespace
}  // namespace tindaro
